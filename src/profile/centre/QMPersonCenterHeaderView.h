#pragma once
// The top of the personal centre: the cover with the avatar, nickname and sex mark over it,
// the public user number, the talent badge with its text, the edit button and four counters
// (follows, fans, album photos, dubbings). Logged out it asks to log in ("请登录") and shows
// zeros; logged in it first shows what the user store holds, then the loaded profile. It sends
// nothing and opens nothing: every tap and every finished cover load goes to a callback the
// personal centre sets; a tap without a callback does nothing.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMIconImageView;
class QMOtherPersonHomePagePersonModel;
class QMTransitonAnimationImageView;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;

struct QMCenterHeaderIds {
    static constexpr UIViewId<QMIconImageView> avatar{"centerHeader.iconImageView"};
    static constexpr UIViewId<UILabel> nickname{"centerHeader.nicknameLabel"};
    static constexpr UIViewId<UIImageView> sex{"centerHeader.sexImageView"};
    static constexpr UIViewId<UIButton> editButton{"centerHeader.editInfoButton"};
    static constexpr UIViewId<UILabel> userNumber{"centerHeader.dubbingIDLabel"};
    static constexpr UIViewId<UIImageView> starIcon{"centerHeader.starIconImageView"};
    static constexpr UIViewId<UIImageView> starDesc{"centerHeader.starDescImageView"};
    static constexpr UIViewId<UILabel> star{"centerHeader.dubbingStarLabel"};
    static constexpr UIViewId<UILabel> follows{"centerHeader.followsNumLabel"};
    static constexpr UIViewId<UILabel> fans{"centerHeader.fansNumLabel"};
    static constexpr UIViewId<UILabel> albums{"centerHeader.albumNumLabel"};
    static constexpr UIViewId<UILabel> works{"centerHeader.dubbingNumLabel"};
};

class QMPersonCenterHeaderView : public UIView {
public:
    static std::shared_ptr<QMPersonCenterHeaderView> create(CGRect frame);
    explicit QMPersonCenterHeaderView(CGRect frame);
    // Height of the cover part for a screen `width` points wide, and of the whole header.
    static CGFloat coverHeightForWidth(CGFloat width);
    static CGFloat heightForWidth(CGFloat width);

    std::shared_ptr<QMTransitonAnimationImageView> coverImageView;
    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> nicknameLabel;
    std::shared_ptr<UIImageView> sexImageView;
    CGFloat sexImageWidthConstraint = 14;
    std::shared_ptr<UILabel> dubbingIDLabel;
    std::shared_ptr<UIImageView> starIconImageView, starDescImageView;
    std::shared_ptr<UILabel> dubbingStarLabel;
    std::shared_ptr<UIButton> editInfoButton;
    std::shared_ptr<UIView> followsView, fansView, albumView, dubbingView;
    std::shared_ptr<UILabel> followsNumLabel, fansNumLabel, albumNumLabel, dubbingNumLabel;
    std::shared_ptr<UILabel> preMyFollowsLabel, preMyFansLabel, preMyAlbumLabel, preMyDubbingLabel;
    std::shared_ptr<UIView> bottomSeperatorView;

    std::function<void(const std::shared_ptr<Object>& sender)> touchEditInfoButtonBlock;
    std::function<void(const std::shared_ptr<Object>& sender)> touchFollowsButtonBlock;
    std::function<void(const std::shared_ptr<Object>& sender)> touchFansButtonBlock;
    std::function<void(const std::shared_ptr<Object>& sender)> touchAlbumButtonBlock;
    std::function<void(const std::shared_ptr<Object>& sender)> touchDubbingButtonBlock;
    std::function<void(const std::shared_ptr<Object>& sender)> touchDubbingStarButtonBlock;
    std::function<void(const std::shared_ptr<UIImage>& image)> touchIconImageBlock;
    std::function<void()> touchNicknameBlock;
    std::function<void(const std::shared_ptr<UIImage>& image)> coverImageCompletedBlock;

    void resetHeaderViewWithLogin(bool login);
    // Fills the header from the profile; nil changes nothing.
    void updateDataInfo(const std::shared_ptr<QMOtherPersonHomePagePersonModel>& profile);
    void setNickname(const std::string& nickname);
    void setAvatarImage(const std::shared_ptr<UIImage>& image);
    void setCoverImage(const std::shared_ptr<UIImage>& image);
    void setAvatarImageUrl(const std::string& url);
    void setCoverImageUrl(const std::string& url);
    // A counter: the plain number up to 9999, above it "%.2f万" of n / 10000 with only the 万
    // in the smaller font.
    static NSAttributedString attriStringFromNumber(long number);

    void onEditInfoButton(const std::shared_ptr<Object>& sender);
    void onTapFollowsGesture();
    void onTapFansGesture();
    void onTapAlbumGesture();
    void onTapDubbingGesture();
    void onTapDubbingStarGesture();

    void layoutSubviews() override;

private:
    void buildLayout();
    void awakeFromNib();
    void loadCover(const std::string& url);
};
