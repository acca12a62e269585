#include "src/home/hot/QMHomeHotDubbingTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/WebImage.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/FLUITapGestureRecognizer.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/home/api/QMHotDubModel.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/model/QMHomeShowRecommendModel.h"

#include <cstdio>

namespace {
std::shared_ptr<UILabel> hotCellLabel(const UIFontPtr& font, const UIColor& colour) {
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setTextColor(colour);
    return label;
}
}  // namespace

std::shared_ptr<QMHomeHotDubbingTableViewCell> QMHomeHotDubbingTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMHomeHotDubbingTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->setUp();
    return cell;
}

void QMHomeHotDubbingTableViewCell::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    headImage = std::make_shared<UIImageView>();
    headImage->layer().cornerRadius = 17;
    headImage->setClipsToBounds(true);
    authImage = std::make_shared<UIImageView>();
    userName = hotCellLabel(css->fontOfH3, css->color_3);
    vipImageView = std::make_shared<UIImageView>(UIImage::imageNamed("my_icon_vip"));
    vipImageView->setHidden(true);
    vipLabel = hotCellLabel(css->fontOfH3, UIColor::whiteColor());
    vipLabel->setText("VIP");
    vipLabel->setTextAlignment(NSTextAlignment::Center);
    vipLabel->setBackgroundColor(css->color_11);
    vipLabel->layer().cornerRadius = 4;
    vipLabel->setClipsToBounds(true);
    concernButton = std::make_shared<UIButton>();
    concernButton->setImage(UIImage::imageNamed("home_btn_follow"), UIControlStateNormal);
    concernButton->setImage(UIImage::imageNamed("home_btn_followed"), UIControlStateDisabled);
    concernButton->setHidden(true);
    concernButton->addAction(guarded(this, [](auto& cell) { cell.concernButtonClickAction(); }), UIControlEventTouchUpInside);
    expandButton = std::make_shared<UIButton>();
    expandButton->setImage(UIImage::imageNamed("home_btn_more"), UIControlStateNormal);
    expandButton->addAction(guarded(this, [](auto& cell) { cell.expandButtonClickAction(); }), UIControlEventTouchUpInside);
    videoTitle = hotCellLabel(css->fontOfH2, css->colorOfDarkerText);

    backView = std::make_shared<UIView>();
    backView->setClipsToBounds(true);
    videoImage = std::make_shared<UIImageView>();
    videoImage->contentMode = UIViewContentMode::ScaleAspectFill;
    videoImage->setClipsToBounds(true);
    videoPlayImage = std::make_shared<UIImageView>(UIImage::imageNamed("hot_icon_play_big"));
    backView->addSubview(videoImage);
    backView->addSubview(videoPlayImage);

    videoViews = hotCellLabel(css->fontOfH4, css->color_5);
    viewsIcon_ = std::make_shared<UIImageView>(UIImage::imageNamed("hot_icon_play"));
    praiseAndCommentView = std::make_shared<UIView>();
    videoSupport = hotCellLabel(css->fontOfH4, css->color_5);
    videoComment = hotCellLabel(css->fontOfH4, css->color_5);
    supportIcon_ = std::make_shared<UIImageView>(UIImage::imageNamed("hot_icon_like"));
    commentIcon_ = std::make_shared<UIImageView>(UIImage::imageNamed("hot_icon_comment"));
    for (const auto& v : std::vector<std::shared_ptr<UIView>>{supportIcon_, videoSupport, commentIcon_, videoComment})
        praiseAndCommentView->addSubview(v);
    tapView = std::make_shared<UIView>();
    shareImage = std::make_shared<UIImageView>(UIImage::imageNamed("hot_icon_share"));
    shareTitle = hotCellLabel(css->fontOfH4, css->color_5);
    shareTitle->setText("分享");
    videoShare = hotCellLabel(css->fontOfH4, css->color_5);
    tapView->addSubview(shareImage);
    tapView->addSubview(shareTitle);

    for (const auto& v : std::vector<std::shared_ptr<UIView>>{headImage, authImage, userName, vipImageView, vipLabel, concernButton,
                                                              expandButton, videoTitle, backView, viewsIcon_, videoViews, praiseAndCommentView, tapView})
        content->addSubview(v);

    // The advert menu: a dimming layer over the row with a box of two entries.
    dismissView = std::make_shared<UIView>();
    dismissView->setBackgroundColor(UIColor::colorWithWhite(0, 0.2));
    dismissView->setHidden(true);
    selectionView = std::make_shared<UIView>();
    selectionView->setBackgroundColor(UIColor::whiteColor());
    selectionView->layer().borderWidth = 0.5;
    selectionView->layer().borderColor = css->color_7;
    selectionView->layer().shadowColor = css->color_5;
    selectionView->layer().shadowOpacity = 0.3f;
    selectionView->layer().shadowOffset = {0, 5};
    firstSelectionView = std::make_shared<UIView>();
    firstSelectionLabel = hotCellLabel(css->fontOfH3, css->color_4);
    firstSelectionLabel->setText("不感兴趣");
    selectionSeparator = std::make_shared<UIView>();
    selectionSeparator->setBackgroundColor(css->color_7);
    secondSelectionLabel = hotCellLabel(css->fontOfH3, css->color_4);
    secondSelectionLabel->setText("减少此类推荐");
    firstSelectionView->addSubview(firstSelectionLabel);
    selectionView->addSubview(firstSelectionView);
    selectionView->addSubview(selectionSeparator);
    selectionView->addSubview(secondSelectionLabel);
    dismissView->addSubview(selectionView);
    content->addSubview(dismissView);
    dismissView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.dismissAction(); })));
    firstSelectionView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.notInterestAction(); })));

    // One tap on the avatar and one on the name, acting on the work the cell shows.
    for (const auto& target : std::vector<std::shared_ptr<UIView>>{headImage, userName}) {
        target->userInteractionEnabled = true;
        target->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
            guarded(this, [](auto& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.didPersonalTap(); })));
    }
}

void QMHomeHotDubbingTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    const CGFloat pictureHeight = w / 1.777777777;
    headImage->setFrame({12, 8, 34, 34});
    authImage->setFrame({36, 32, 12, 12});
    userName->setFrame({54, 8, w - 170, 18});
    vipImageView->setFrame({54, 28, 14, 14});
    vipLabel->setFrame({72, 28, 30, 14});
    videoTitle->setFrame({54, 26, w - 140, 20});
    concernButton->setFrame({w - 72, 12, 60, 26});
    expandButton->setFrame({w - 44, 12, 32, 26});
    backView->setFrame({0, 50, w, pictureHeight});
    videoImage->setFrame(backView->bounds());
    videoPlayImage->setFrame({(w - 50) / 2, (pictureHeight - 50) / 2, 50, 50});
    const CGFloat strip = 50 + pictureHeight;
    // Each count follows its 16-point icon.
    viewsIcon_->setFrame({12, strip + 14, 16, 16});
    videoViews->setFrame({32, strip + 12, 80, 20});
    praiseAndCommentView->setFrame({112, strip, 150, 45});
    supportIcon_->setFrame({0, 14, 16, 16});
    videoSupport->setFrame({20, 12, 50, 20});
    commentIcon_->setFrame({75, 14, 16, 16});
    videoComment->setFrame({95, 12, 50, 20});
    tapView->setFrame({w - 80, strip, 80, 45});
    shareImage->setFrame({10, 14, 18, 18});
    shareTitle->setFrame({32, 12, 40, 20});
    dismissView->setFrame(bounds());
    selectionView->setFrame({w - 162, 40, 150, 81});
    firstSelectionView->setFrame({0, 0, 150, 40});
    firstSelectionLabel->setFrame({12, 10, 126, 20});
    selectionSeparator->setFrame({0, 40, 150, 0.5});
    secondSelectionLabel->setFrame({12, 50, 126, 20});
}

std::string QMHomeHotDubbingTableViewCell::showString(long n) {
    char buffer[32];
    if (n > 9999) std::snprintf(buffer, sizeof buffer, "%.2f万", static_cast<double>(n) / 10000);
    else std::snprintf(buffer, sizeof buffer, "%ld", n);
    return buffer;
}

void QMHomeHotDubbingTableViewCell::videoViewWithModel(const std::shared_ptr<QMHotDubModel>& row,
                                                       const std::shared_ptr<UIViewController>& controller) {
    model = row;
    if (!row) return;
    if (row->isWork()) {
        expandButton->setHidden(true);
        praiseAndCommentView->setHidden(false);
        authImage->setHidden(false);
        selectionStyle = UITableViewCellSelectionStyle::None;
        updateVideoViewWithModel(row->showModel, controller);
    } else if (row->isAdvert()) {
        expandButton->setHidden(false);
        praiseAndCommentView->setHidden(true);
        authImage->setHidden(true);
        concernButton->setHidden(true);
        vipLabel->setHidden(true);
        selectionStyle = UITableViewCellSelectionStyle::Default;
        updateAdsWithModel(row->adsModel, controller);
    }
}

void QMHomeHotDubbingTableViewCell::updateVideoViewWithModel(const std::shared_ptr<QMHomeShowRecommendModel>& work,
                                                             const std::shared_ptr<UIViewController>& controller) {
    if (!work) return;
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_WebCache::setImageWithURL(headImage, work->avatar, UIImage::imageNamed("default_avatar"));
    tapView->setBackgroundColor(UIColor::clearColor());
    userName->setText(work->nickname);
    videoTitle->setText(work->courseTitle);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(videoImage, work->pic, CGSizeZero);
    videoViews->setText(showString(work->views));
    videoSupport->setText(showString(work->supports));
    videoComment->setText(showString(work->comments));
    if (!work->dav.empty()) {
        authImage->setImage(UIImage::imageNamed("my_icon_authenticate_mid"));
        authImage->setHidden(false);
    } else if (work->talentStatus == 2) {
        authImage->setImage(UIImage::imageNamed("my_icon_master_mid"));
        authImage->setHidden(false);
    } else {
        authImage->setHidden(true);
    }
    const bool vip = work->isVIP == 1;
    vipImageView->setHidden(!vip);
    userName->setTextColor(vip ? css->color_10 : css->color_3);
    vipLabel->setHidden(!work->showsVIPBadge());
    const bool following = work->isFollowing.value_or(0) != 0;
    concernButton->setHidden(following);
    concernButton->setEnabled(!following);
    videoPlayImage->setHidden(false);
    viewControll = controller;
}

void QMHomeHotDubbingTableViewCell::updateAdsWithModel(const std::shared_ptr<QMAdvertModel>& advert,
                                                       const std::shared_ptr<UIViewController>& controller) {
    if (!advert) return;
    UIImageView_QMDefaultPlaceholder::qm_setHeaderImageWithCircle(headImage, advert->logoUrlString);
    tapView->setBackgroundColor(UIColor::clearColor());
    userName->setText(advert->name);
    videoTitle->setText(advert->title);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(videoImage, advert->pic, videoImage->bounds().size);
    videoViews->setText(showString(advert->viewCount.value_or(0)));
    videoPlayImage->setHidden(false);
    viewControll = controller;
}

void QMHomeHotDubbingTableViewCell::stopAnimation() {
    videoPlayImage->layer().removeAllAnimations();
    videoPlayImage->setImage(UIImage::imageNamed("hot_icon_play_big"));
}

void QMHomeHotDubbingTableViewCell::expandButtonClickAction() { dismissView->setHidden(false); }

void QMHomeHotDubbingTableViewCell::concernButtonClickAction() {
    if (concernBlock && model && model->showModel) concernBlock(model->showModel->uid);
}

void QMHomeHotDubbingTableViewCell::dismissAction() { dismissView->setHidden(true); }

void QMHomeHotDubbingTableViewCell::notInterestAction() {
    dismissView->setHidden(true);
    if (notInterestBlock && model && model->adsModel) notInterestBlock(model->adsModel->advertId);
}

void QMHomeHotDubbingTableViewCell::didPersonalTap() {
    if (!model || !model->isWork() || !model->showModel) return;
    MobClick::event("home_hot_dubbing_avatar");
    auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(model->showModel->uid);
    auto controller = viewControll.lock();
    if (!person || !controller || !controller->navigationController()) return;
    person->hidesBottomBarWhenPushed = true;
    controller->navigationController()->pushViewController(person, true);
}
