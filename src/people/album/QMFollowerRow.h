#pragma once
// Building blocks the app carries and no screen uses: a key-value-coded user record
// (FollowerModel on Mymodel), the follower row that shows it with a follow button
// (aboveTableViewCell), and a test pager of twenty numbered pictures on the line layout
// (QMPhotoViewController). Taps on the row are announced with two notifications nobody
// observes ("Notice_FansCellTaped", "Notice_followBtnTap").
#include "platform/core/JsonFwd.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/SwipeableTableViewCell.h"
#include "src/foundation/model/Mymodel.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;
class UIImageView;
class UILabel;

inline constexpr const char* kNoticeFansCellTaped = "Notice_FansCellTaped";
inline constexpr const char* kNoticeFollowBtnTap = "Notice_followBtnTap";

class FollowerModel : public Mymodel {
public:
    std::string uid, nickname, avatar, signature, school, area, sex, is_follow, is_following, fans, shows, follows,
        school_str, num, ids, visitor_uid, info, update_time, photo_id, photo, isavatar, iscover, path, thumb_path,
        big_photo, sort;
    long long identity = 0;
    bool iscoverphoto = false, isavatarphoto = false;
    Json dictionaryValue() const override;

protected:
    bool setValueForKey(const std::string& key, const Json& value) override;
};

struct aboveTableViewCellIds {
    static constexpr UIViewId<UIImageView> avatar{"followerRow.avatar"};
    static constexpr UIViewId<UILabel> dubbingCount{"followerRow.dubbingCount"};
    static constexpr UIViewId<UILabel> fanCount{"followerRow.fanCount"};
    static constexpr UIViewId<UIButton> followButton{"followerRow.followButton"};
    static constexpr UIViewId<UILabel> name{"followerRow.name"};
    static constexpr UIViewId<UIImageView> sexMark{"followerRow.sexMark"};
};

class aboveTableViewCell : public SwipeableTableViewCell {
public:
    static std::shared_ptr<aboveTableViewCell> create(const std::string& reuseIdentifier = "aboveTableViewCell");
    explicit aboveTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> avatar;
    std::shared_ptr<UILabel> fans, dubs;
    std::shared_ptr<UIButton> attentionBtn;
    std::shared_ptr<UIView> lows;
    std::shared_ptr<UILabel> name;
    std::shared_ptr<UIImageView> sex;
    std::shared_ptr<FollowerModel> model;
    long index = 0;
    long _tags = 0;   // 0 on a fan list, else another user list
    std::function<void()> avatarBlok;

    void reloadData();
    void tap();
    void click(const std::shared_ptr<Object>& button);
    void avatarTap();
    // The text's bounding box in the system font of 13 pt within 158 × 10000.
    static CGRect getRectwithtext(const std::string& text);

private:
    void awakeFromNib();
};

struct QMPhotoViewControllerIds {
    static constexpr UIViewId<UICollectionView> pages{"testPager.pages"};
};

// The test pager: twenty numbered pictures ("1" … "20") on the line layout, 100 × 400 each.
class QMPhotoViewController : public UIViewController, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    std::shared_ptr<UICollectionView> collectionView;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
};
