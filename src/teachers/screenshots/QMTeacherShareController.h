#pragma once
// After a lesson call and its rating: the student picks one of the screenshots of the call (or
// the band picture of the call's length) in a carousel and shares the call's page to a social
// channel, with a level text built from the call's length and the student's nickname. The
// chosen picture is uploaded and registered with the call before the share.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMEndpoint.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMCommonShareContent;
class UIButton;
class UIImageView;
class UILabel;
class UIPageControl;
class UIScrollView;

struct QMTeacherShareIds {
    static constexpr UIViewId<UIScrollView> scroll{"teacherShare.scrollView"};
    static constexpr UIViewId<UICollectionView> pictures{"teacherShare.collectionView"};
    static constexpr UIViewId<UIPageControl> dots{"teacherShare.pageControl"};
    static constexpr UIViewId<UILabel> counter{"teacherShare.picrtureLabel"};
    static constexpr UIViewId<UILabel> level{"teacherShare.levelLabel"};
    // The channels, each a button with its name beneath.
    static constexpr UIViewId<UIButton> momentsButton{"teacherShare.friendBtn"};
    static constexpr UIViewId<UILabel> momentsLabel{"teacherShare.friendLabel"};
    static constexpr UIViewId<UIButton> weChatButton{"teacherShare.weChatBtn"};
    static constexpr UIViewId<UILabel> weChatLabel{"teacherShare.weChatLabel"};
    static constexpr UIViewId<UIButton> weiboButton{"teacherShare.weiboBtn"};
    static constexpr UIViewId<UILabel> weiboLabel{"teacherShare.weiboLabel"};
    static constexpr UIViewId<UIButton> qqZoneButton{"teacherShare.qqZoneBtn"};
    static constexpr UIViewId<UILabel> qqZoneLabel{"teacherShare.qqZoneLabel"};
    static constexpr UIViewId<UIButton> qqButton{"teacherShare.qqBtn"};
    static constexpr UIViewId<UILabel> qqLabel{"teacherShare.qqLabel"};
};

class QMTeacherShareController : public QMCommonViewController,
                                 public UICollectionViewDataSource,
                                 public UICollectionViewDelegateFlowLayout {
public:
    QMTeacherShareController();
    void viewDidLoad() override;

    // Inputs, set by the opener.
    std::shared_ptr<QMCommonShareContent> shareContent;
    long long totalTime = 0;   // the call's length in seconds
    std::string cid;
    std::string nickName;

    // The band picture and level text of a call's length (none below 0).
    static std::optional<std::string> bandPictureForTime(long long seconds);
    static std::string levelTextForTime(long long seconds, const std::string& nickName);

    std::vector<std::string> screenShotsArray;
    std::vector<int> isShowArray;
    std::vector<int> seletedArray;
    std::shared_ptr<UIImageView> shareImageView;
    long lastCount = 0;
    long tag = 0;
    double imageWidth = 0;
    std::shared_ptr<QMStyleSheet> css;

    std::shared_ptr<UIScrollView> scrollView;
    std::shared_ptr<UILabel> firstLabel, secondLabel;
    std::shared_ptr<UIView> contrainerView;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UIPageControl> pageControl;
    std::shared_ptr<UILabel> picrtureLabel;
    std::shared_ptr<UIView> shareBackView;
    std::shared_ptr<UILabel> levelLabel;
    std::shared_ptr<UIImageView> niubiImageView;
    std::shared_ptr<UIView> bottomView;
    std::shared_ptr<UIImageView> yuanImage;
    std::shared_ptr<UILabel> shareLabel;
    std::shared_ptr<UIButton> friendBtn, weChatBtn, weiboBtn, qqZoneBtn, qqBtn;
    std::shared_ptr<UILabel> friendLabel, weChatLabel, weiboLabel, qqZoneLabel, qqLabel;

    void getImages();
    void setupView();
    void setupMasory();
    void viewDidLayoutSubviews() override;
    void layoutContent(CGFloat visible);
    void clickToClose();

    // ---- the share step ----
    void clickToShare(const std::shared_ptr<UIButton>& button);
    void uploadNewImage(const std::string& key, bool isForgineTeacher, long buttonTag);
    void shareTo(long buttonTag);

    // ---- carousel ----
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                               const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
};
