#pragma once
// The table header of the person page: the cover picture, the circular avatar, follow and fan
// counts, the nickname with a sex icon, the public user number, the talent or verified mark,
// the membership badge, and at the bottom the page's tab strip ("作品", "资料", "相册").
// It only shows the profile; every tap leaves through a callback the page sets.
//
// Height: max(W × 8 / 15, 200) + 45 for a screen W points wide; the last 45 points hold the
// tab strip.
#include "platform/core/Types.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMCMTabControlView;
class QMIconImageView;
class QMOtherPersonHomePagePersonModel;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;

struct QMPersonHomeHeaderIds {
    static constexpr UIViewId<QMIconImageView> avatar{"personHeader.avatar"};
    static constexpr UIViewId<UILabel> followCount{"personHeader.followCount"};
    static constexpr UIViewId<UILabel> fanCount{"personHeader.fanCount"};
    static constexpr UIViewId<UIImageView> sexMark{"personHeader.sexMark"};
    static constexpr UIViewId<UILabel> dubbingID{"personHeader.dubbingID"};
    static constexpr UIViewId<UIImageView> talentIcon{"personHeader.talentIcon"};
    static constexpr UIViewId<UIImageView> talentSmallIcon{"personHeader.talentSmallIcon"};
    static constexpr UIViewId<UILabel> talentTitle{"personHeader.talentTitle"};
    static constexpr UIViewId<UIImageView> vipMark{"personHeader.vipMark"};
    static constexpr UIViewId<QMCMTabControlView> tabControlView{"personHeader.tabControlView"};
};

class QMPersonHomePageHeaderView : public UIView {
public:
    // The header as its layout makes it, finished (border, hidden badge, tab strip, taps).
    static std::shared_ptr<QMPersonHomePageHeaderView> create(CGRect frame);
    explicit QMPersonHomePageHeaderView(CGRect frame);
    static CGFloat heightForWidth(CGFloat width);

    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UIView> contentView, followView;
    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> followNumLabel, fansNumLabel, followCaptionLabel, fansCaptionLabel;
    std::shared_ptr<UIButton> followListButton, fansListButton;
    std::shared_ptr<UILabel> nicknameLabel;
    std::shared_ptr<UIImageView> sexImageView;
    // Horizontal offset of the nickname from the centre: 0 when no sex icon is shown.
    CGFloat nicknameCenterXOffsetConstraint = 0;
    std::shared_ptr<UILabel> dubbingIDLabel;
    std::shared_ptr<UIImageView> starIconImageView;
    std::shared_ptr<UILabel> dubbingStarLabel;
    std::shared_ptr<UIImageView> starSmallImageView;
    // Horizontal offset of the user-number line: -40 while a mark is shown, else 0.
    CGFloat dubbingNumCenterXConstraint = 0;
    std::shared_ptr<UIImageView> rankImageView;
    std::shared_ptr<UIView> tabBgView;

    std::shared_ptr<QMOtherPersonHomePagePersonModel> personModel;
    std::shared_ptr<QMCMTabControlView> tabControlView;
    std::function<void(NSInteger selectedIndex, NSInteger prevSelectedIndex)> tabControlDidChangeSelectedIndex;
    std::function<void(const std::shared_ptr<Object>& sender)> touchFollowListButtonBlock;
    std::function<void(const std::shared_ptr<Object>& sender)> touchFansListButtonBlock;
    std::function<void(const std::shared_ptr<UIImage>& image)> touchIconImageBlock;
    std::function<void()> touchStarDescBlock;

    // Shows the profile; nil changes nothing.
    void updateHeaderInfo(const std::shared_ptr<QMOtherPersonHomePagePersonModel>& model);
    // Selects a tab without running tabControlDidChangeSelectedIndex.
    void setTabControlViewSelectedIndex(NSInteger index);
    void onFollowListButton(const std::shared_ptr<Object>& sender);
    void onFansListButton(const std::shared_ptr<Object>& sender);
    // Above 9999 "%.2f万" of the count / 10000, else the plain integer.
    static std::string attriStringFromNumber(long number);

    void layoutSubviews() override;

private:
    void buildLayout();
    void awakeFromNib();
    bool markShown_ = false;
};
