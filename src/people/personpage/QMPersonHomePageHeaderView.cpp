#include "src/people/personpage/QMPersonHomePageHeaderView.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"

#include <algorithm>

namespace {

constexpr CGFloat kHeaderTabHeight = 45;
constexpr CGFloat kHeaderAvatarSide = 70;

std::shared_ptr<UILabel> headerLabel(const UIFontPtr& font, const UIColor& color) {
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

}  // namespace

CGFloat QMPersonHomePageHeaderView::heightForWidth(CGFloat width) {
    return std::max<CGFloat>(width * 8 / 15, 200) + kHeaderTabHeight;
}

std::shared_ptr<QMPersonHomePageHeaderView> QMPersonHomePageHeaderView::create(CGRect frame) {
    auto header = std::make_shared<QMPersonHomePageHeaderView>(frame);
    header->awakeFromNib();
    return header;
}

QMPersonHomePageHeaderView::QMPersonHomePageHeaderView(CGRect frame) : UIView(frame) { buildLayout(); }

// The arrangement of the header's elements (the layout resource's part).
void QMPersonHomePageHeaderView::buildLayout() {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(css->colorOfBackground);
    setClipsToBounds(true);
    coverImageView = std::make_shared<UIImageView>(UIImage::imageNamed("my_img_background"));
    coverImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    coverImageView->setClipsToBounds(true);
    addSubview(coverImageView);
    contentView = std::make_shared<UIView>();
    addSubview(contentView);
    followView = std::make_shared<UIView>();
    contentView->addSubview(followView);

    iconImageView = QMIconImageView::create({0, 0, kHeaderAvatarSide, kHeaderAvatarSide}, QMIconImageView::Circle);
    contentView->addSubview(iconImageView);
    markView(*iconImageView, QMPersonHomeHeaderIds::avatar);

    const UIColor white = UIColor::whiteColor();
    followNumLabel = headerLabel(UIFont::boldSystemFontOfSize(17), white);
    fansNumLabel = headerLabel(UIFont::boldSystemFontOfSize(17), white);
    markView(*followNumLabel, QMPersonHomeHeaderIds::followCount);
    markView(*fansNumLabel, QMPersonHomeHeaderIds::fanCount);
    followCaptionLabel = headerLabel(css->fontOfH4, white);
    followCaptionLabel->setText("关注");
    fansCaptionLabel = headerLabel(css->fontOfH4, white);
    fansCaptionLabel->setText("粉丝");
    for (const auto& label : {followNumLabel, fansNumLabel, followCaptionLabel, fansCaptionLabel}) followView->addSubview(label);
    followListButton = std::make_shared<UIButton>();
    fansListButton = std::make_shared<UIButton>();
    followView->addSubview(followListButton);
    followView->addSubview(fansListButton);

    nicknameLabel = headerLabel(UIFont::boldSystemFontOfSize(17), white);
    contentView->addSubview(nicknameLabel);
    sexImageView = std::make_shared<UIImageView>();
    contentView->addSubview(sexImageView);
    markView(*sexImageView, QMPersonHomeHeaderIds::sexMark);
    dubbingIDLabel = headerLabel(css->fontOfH4, white);
    contentView->addSubview(dubbingIDLabel);
    markView(*dubbingIDLabel, QMPersonHomeHeaderIds::dubbingID);
    starIconImageView = std::make_shared<UIImageView>(UIImage::imageNamed("my_icon_talent_big"));
    contentView->addSubview(starIconImageView);
    markView(*starIconImageView, QMPersonHomeHeaderIds::talentIcon);
    starSmallImageView = std::make_shared<UIImageView>(UIImage::imageNamed("my_icon_talent_small"));
    contentView->addSubview(starSmallImageView);
    markView(*starSmallImageView, QMPersonHomeHeaderIds::talentSmallIcon);
    dubbingStarLabel = headerLabel(css->fontOfH4, white);
    dubbingStarLabel->setTextAlignment(NSTextAlignment::Left);
    dubbingStarLabel->setText("配音达人");
    contentView->addSubview(dubbingStarLabel);
    markView(*dubbingStarLabel, QMPersonHomeHeaderIds::talentTitle);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{starIconImageView, starSmallImageView, dubbingStarLabel})
        v->setHidden(true);
    rankImageView = std::make_shared<UIImageView>(UIImage::imageNamed("my_icon_vip"));
    contentView->addSubview(rankImageView);
    markView(*rankImageView, QMPersonHomeHeaderIds::vipMark);

    tabBgView = std::make_shared<UIView>();
    tabBgView->setBackgroundColor(UIColor::whiteColor());
    addSubview(tabBgView);
}

void QMPersonHomePageHeaderView::awakeFromNib() {
    iconImageView->setBorderWidth(2);
    iconImageView->setBorderColor(UIColor::whiteColor());
    rankImageView->setHidden(true);

    const CGFloat w = UIScreen::mainScreen()->bounds().size.width;
    tabControlView = QMCMTabControlView::createWithSectionTitles({"作品", "资料", "相册"}, tabBgView->bounds());
    markView(*tabControlView, QMPersonHomeHeaderIds::tabControlView);
    tabControlView->setHorizonEgdeSpace(w * 2 / 15);
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& header, NSInteger selected, NSInteger previous) {
        if (header.tabControlDidChangeSelectedIndex) header.tabControlDidChangeSelectedIndex(selected, previous);
    });
    tabBgView->addSubview(tabControlView);

    followListButton->addTarget(self<QMPersonHomePageHeaderView>(), &QMPersonHomePageHeaderView::onFollowListButton,
                                UIControlEventTouchUpInside);
    fansListButton->addTarget(self<QMPersonHomePageHeaderView>(), &QMPersonHomePageHeaderView::onFansListButton,
                              UIControlEventTouchUpInside);

    iconImageView->userInteractionEnabled = true;
    iconImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& header, const std::shared_ptr<UIGestureRecognizer>&) {
            if (header.touchIconImageBlock) header.touchIconImageBlock(header.iconImageView->currentImage());
        })));
    dubbingStarLabel->userInteractionEnabled = true;
    dubbingStarLabel->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& header, const std::shared_ptr<UIGestureRecognizer>&) {
            if (header.touchStarDescBlock) header.touchStarDescBlock();
        })));
}

void QMPersonHomePageHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    const CGFloat top = std::max<CGFloat>(bounds().size.height - kHeaderTabHeight, 0);
    coverImageView->setFrame({0, 0, w, top});
    contentView->setFrame({0, 0, w, top});
    followView->setFrame({0, 0, w, top});
    tabBgView->setFrame({0, top, w, kHeaderTabHeight});
    if (tabControlView) tabControlView->setFrame(tabBgView->bounds());

    const CGFloat cx = w / 2;
    const CGFloat avatarTop = std::max<CGFloat>(top - 136, 40);
    iconImageView->setFrame({cx - kHeaderAvatarSide / 2, avatarTop, kHeaderAvatarSide, kHeaderAvatarSide});
    const CGFloat countsY = avatarTop + 14;
    followNumLabel->setFrame({cx - 135, countsY, 80, 22});
    followCaptionLabel->setFrame({cx - 135, countsY + 22, 80, 18});
    fansNumLabel->setFrame({cx + 55, countsY, 80, 22});
    fansCaptionLabel->setFrame({cx + 55, countsY + 22, 80, 18});
    followListButton->setFrame({cx - 135, countsY, 80, 40});
    fansListButton->setFrame({cx + 55, countsY, 80, 40});
    rankImageView->setFrame({cx + kHeaderAvatarSide / 2 - 18, avatarTop + kHeaderAvatarSide - 18, 18, 18});
    starIconImageView->setFrame({cx - kHeaderAvatarSide / 2 - 2, avatarTop + kHeaderAvatarSide - 20, 20, 20});

    const CGFloat nameY = avatarTop + kHeaderAvatarSide + 10;
    const CGFloat nameWidth = std::min<CGFloat>(nicknameLabel->sizeThatFits({w - 80, 22}).width, w - 80);
    const CGFloat nameX = cx + nicknameCenterXOffsetConstraint - nameWidth / 2;
    nicknameLabel->setFrame({nameX, nameY, nameWidth, 22});
    sexImageView->setFrame({nameX + nameWidth + 4, nameY + 4, 14, 14});

    const CGFloat idY = nameY + 26;
    dubbingIDLabel->setFrame({cx + dubbingNumCenterXConstraint - 60, idY, 120, 18});
    starSmallImageView->setFrame({cx + 22, idY + 2, 14, 14});
    dubbingStarLabel->setFrame({cx + 40, idY, std::max<CGFloat>(w / 2 - 50, 0), 18});
}

std::string QMPersonHomePageHeaderView::attriStringFromNumber(long number) {
    if (number > 9999) return format("%.2f万", static_cast<double>(number) / 10000.0);
    return format("%ld", number);
}

void QMPersonHomePageHeaderView::updateHeaderInfo(const std::shared_ptr<QMOtherPersonHomePagePersonModel>& model) {
    if (!model) return;
    personModel = model;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(coverImageView, model->cover, UIImage::imageNamed("my_img_background"),
                                                         [](auto&&...) {});
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(iconImageView, model->avatar,
                                                                                     {kHeaderAvatarSide, kHeaderAvatarSide});
    followNumLabel->setText(attriStringFromNumber(model->follows));
    fansNumLabel->setText(attriStringFromNumber(model->fans));
    nicknameLabel->setText(model->nickname);
    if (model->sex == 1) {
        sexImageView->setImage(UIImage::imageNamed("my_icon_male"));
        nicknameCenterXOffsetConstraint = -9;
    } else if (model->sex == 2) {
        sexImageView->setImage(UIImage::imageNamed("my_icon_female"));
        nicknameCenterXOffsetConstraint = -9;
    } else {
        sexImageView->setImage(nullptr);
        nicknameCenterXOffsetConstraint = 0;
    }
    dubbingIDLabel->setText(format("ID：%ld", model->dubbingNumber));

    auto css = QMStyleSheet::currentStyleSheet();
    if (!model->dav.empty()) {
        markShown_ = true;
        dubbingStarLabel->setText(model->dav);
        dubbingStarLabel->setTextColor(css->color_11);
        dubbingStarLabel->userInteractionEnabled = false;
        starIconImageView->setImage(UIImage::imageNamed("my_icon_authenticate_big"));
        starSmallImageView->setImage(UIImage::imageNamed("my_icon_authenticate_small"));
    } else {
        markShown_ = model->talent_status == 2;
    }
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{starIconImageView, starSmallImageView, dubbingStarLabel})
        v->setHidden(!markShown_);
    dubbingNumCenterXConstraint = markShown_ ? -40 : 0;
    nicknameLabel->setTextColor(UIColor::whiteColor());
    rankImageView->setHidden(model->isVIP != 1);
    setNeedsLayout();
}

void QMPersonHomePageHeaderView::setTabControlViewSelectedIndex(NSInteger index) {
    tabControlView->setTabControlViewSelectedIndex(index);
}

void QMPersonHomePageHeaderView::onFollowListButton(const std::shared_ptr<Object>& sender) {
    if (touchFollowListButtonBlock) touchFollowListButtonBlock(sender);
}

void QMPersonHomePageHeaderView::onFansListButton(const std::shared_ptr<Object>& sender) {
    if (touchFansListButtonBlock) touchFansListButtonBlock(sender);
}
