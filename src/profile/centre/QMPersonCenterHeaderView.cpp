#include "src/profile/centre/QMPersonCenterHeaderView.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMTransitonAnimationImageView.h"
#include "src/net/QMLoginUser.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"

#include <algorithm>

using namespace UIImageView_QMDefaultPlaceholder;

namespace {
constexpr CGFloat kAvatarSide = 70;
constexpr CGFloat kBelowCover = 110;   // user number row, counters and the bottom gap

std::shared_ptr<UILabel> centredLabel() {
    auto label = std::make_shared<UILabel>();
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}
}  // namespace

CGFloat QMPersonCenterHeaderView::coverHeightForWidth(CGFloat width) { return std::max<CGFloat>(width * 0.5333333333333333, 200); }
CGFloat QMPersonCenterHeaderView::heightForWidth(CGFloat width) { return coverHeightForWidth(width) + kBelowCover; }

std::shared_ptr<QMPersonCenterHeaderView> QMPersonCenterHeaderView::create(CGRect frame) {
    auto header = std::make_shared<QMPersonCenterHeaderView>(frame);
    header->awakeFromNib();
    return header;
}

QMPersonCenterHeaderView::QMPersonCenterHeaderView(CGRect frame) : UIView(frame) { buildLayout(); }

// The arrangement of the header's elements.
void QMPersonCenterHeaderView::buildLayout() {
    setBackgroundColor(UIColor::whiteColor());
    setClipsToBounds(true);
    coverImageView = std::make_shared<QMTransitonAnimationImageView>();
    coverImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    coverImageView->setClipsToBounds(true);
    addSubview(coverImageView);
    iconImageView = QMIconImageView::create({0, 0, kAvatarSide, kAvatarSide}, QMIconImageView::Circle);
    markView(*iconImageView, QMCenterHeaderIds::avatar);
    addSubview(iconImageView);
    nicknameLabel = centredLabel();
    markView(*nicknameLabel, QMCenterHeaderIds::nickname);
    addSubview(nicknameLabel);
    sexImageView = std::make_shared<UIImageView>();
    markView(*sexImageView, QMCenterHeaderIds::sex);
    addSubview(sexImageView);
    editInfoButton = std::make_shared<UIButton>();
    markView(*editInfoButton, QMCenterHeaderIds::editButton);
    addSubview(editInfoButton);
    dubbingIDLabel = centredLabel();
    markView(*dubbingIDLabel, QMCenterHeaderIds::userNumber);
    addSubview(dubbingIDLabel);
    starIconImageView = std::make_shared<UIImageView>();
    markView(*starIconImageView, QMCenterHeaderIds::starIcon);
    addSubview(starIconImageView);
    starDescImageView = std::make_shared<UIImageView>();
    markView(*starDescImageView, QMCenterHeaderIds::starDesc);
    addSubview(starDescImageView);
    dubbingStarLabel = std::make_shared<UILabel>();
    markView(*dubbingStarLabel, QMCenterHeaderIds::star);
    addSubview(dubbingStarLabel);
    const char* captions[] = {"关注", "粉丝", "相册", "作品"};
    const UIViewId<UILabel> counterIds[] = {QMCenterHeaderIds::follows, QMCenterHeaderIds::fans, QMCenterHeaderIds::albums,
                                            QMCenterHeaderIds::works};
    std::shared_ptr<UIView>* areas[] = {&followsView, &fansView, &albumView, &dubbingView};
    std::shared_ptr<UILabel>* numbers[] = {&followsNumLabel, &fansNumLabel, &albumNumLabel, &dubbingNumLabel};
    std::shared_ptr<UILabel>* labels[] = {&preMyFollowsLabel, &preMyFansLabel, &preMyAlbumLabel, &preMyDubbingLabel};
    for (int i = 0; i < 4; ++i) {
        *areas[i] = std::make_shared<UIView>();
        *numbers[i] = centredLabel();
        *labels[i] = centredLabel();
        markView(**numbers[i], counterIds[i]);
        (*labels[i])->setText(captions[i]);
        (*areas[i])->addSubview(*numbers[i]);
        (*areas[i])->addSubview(*labels[i]);
        addSubview(*areas[i]);
    }
    bottomSeperatorView = std::make_shared<UIView>();
    addSubview(bottomSeperatorView);
}

void QMPersonCenterHeaderView::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    coverImageView->transitonAnimation = true;
    iconImageView->setIconStyle(QMIconImageView::Circle);
    iconImageView->setBorderWidth(2);
    iconImageView->setBorderColor(UIColor::whiteColor());
    dubbingIDLabel->setTextColor(css->color_5);
    dubbingIDLabel->setFont(css->fontOfH4);
    nicknameLabel->setFont(css->fontOfH1);
    for (const auto& label : {followsNumLabel, fansNumLabel, albumNumLabel, dubbingNumLabel}) {
        label->setTextColor(css->color_3);
        label->setFont(css->fontOfH1);
    }
    for (const auto& label : {preMyFollowsLabel, preMyFansLabel, preMyAlbumLabel, preMyDubbingLabel}) {
        label->setTextColor(css->color_5);
        label->setFont(css->fontOfH4);
    }
    dubbingStarLabel->setFont(css->fontOfH4);
    bottomSeperatorView->setBackgroundColor(css->colorOfBackground);
    editInfoButton->setImage(UIImage::imageNamed("my_icon_edit"), UIControlStateNormal);
    editInfoButton->addTarget(self<QMPersonCenterHeaderView>(), &QMPersonCenterHeaderView::onEditInfoButton, UIControlEventTouchUpInside);

    auto tap = [this](const std::shared_ptr<UIView>& view, void (QMPersonCenterHeaderView::*action)()) {
        view->userInteractionEnabled = true;
        view->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
            guarded(this, [action](QMPersonCenterHeaderView& header, const std::shared_ptr<UIGestureRecognizer>&) { (header.*action)(); })));
    };
    tap(followsView, &QMPersonCenterHeaderView::onTapFollowsGesture);
    tap(fansView, &QMPersonCenterHeaderView::onTapFansGesture);
    tap(albumView, &QMPersonCenterHeaderView::onTapAlbumGesture);
    tap(dubbingView, &QMPersonCenterHeaderView::onTapDubbingGesture);
    tap(dubbingStarLabel, &QMPersonCenterHeaderView::onTapDubbingStarGesture);
    iconImageView->userInteractionEnabled = true;
    iconImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMPersonCenterHeaderView& header, const std::shared_ptr<UIGestureRecognizer>&) {
            if (header.touchIconImageBlock) header.touchIconImageBlock(header.iconImageView->currentImage());
        })));
    nicknameLabel->userInteractionEnabled = true;
    nicknameLabel->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMPersonCenterHeaderView& header, const std::shared_ptr<UIGestureRecognizer>&) {
            if (header.touchNicknameBlock) header.touchNicknameBlock();
        })));
    resetHeaderViewWithLogin(false);
}

void QMPersonCenterHeaderView::loadCover(const std::string& url) {
    qm_setImageWithURL(coverImageView, url, UIImage::imageNamed("my_img_background"),
                       guarded(this, [](QMPersonCenterHeaderView& header, const std::shared_ptr<UIImage>& image,
                                        const std::optional<NSError>&, ImageCacheType, const std::string&) {
                           if (header.coverImageCompletedBlock) header.coverImageCompletedBlock(image);
                       }));
}

void QMPersonCenterHeaderView::resetHeaderViewWithLogin(bool login) {
    dubbingIDLabel->setHidden(true);
    starDescImageView->setHidden(true);
    dubbingStarLabel->setHidden(true);
    if (!login) {
        coverImageView->setImage(UIImage::imageNamed("my_img_background"));
        iconImageView->setImage(UIImage::imageNamed("default_avatar"));
        nicknameLabel->setText("请登录");
        nicknameLabel->setTextColor(UIColor::whiteColor());
        sexImageView->setHidden(true);
        starIconImageView->setHidden(true);
        editInfoButton->setHidden(true);
        for (const auto& label : {followsNumLabel, fansNumLabel, albumNumLabel, dubbingNumLabel}) label->setText("0");
        setNeedsLayout();
        return;
    }
    loadCover(QMLoginUser::cover().value_or(""));
    qm_setImageWithAvatarDefaultPlaceholderWithURL(iconImageView, QMLoginUser::avatar().value_or(""), CGSize{0, 0});
    nicknameLabel->setText(QMLoginUser::nickname().value_or(""));
    sexImageWidthConstraint = 14;
    const long sex = QMLoginUser::sex();
    if (sex == 1 || sex == 2) {
        sexImageView->setHidden(false);
        sexImageView->setImage(UIImage::imageNamed(sex == 1 ? "my_icon_male" : "my_icon_female"));
    } else {
        sexImageView->setHidden(true);
        sexImageWidthConstraint = 0;
    }
    editInfoButton->setHidden(false);
    setNeedsLayout();
}

void QMPersonCenterHeaderView::updateDataInfo(const std::shared_ptr<QMOtherPersonHomePagePersonModel>& p) {
    if (!p) return;
    auto css = QMStyleSheet::currentStyleSheet();
    loadCover(p->cover);
    nicknameLabel->setText(p->nickname);
    nicknameLabel->setTextColor(UIColor::whiteColor());
    dubbingIDLabel->setHidden(false);
    dubbingIDLabel->setText(format("ID：%ld", p->dubbingNumber));
    starIconImageView->setHidden(false);
    starDescImageView->setHidden(false);
    dubbingStarLabel->setHidden(false);
    if (!p->dav.empty()) {
        dubbingStarLabel->setText(p->dav);
        dubbingStarLabel->setTextColor(css->color_11);
        dubbingStarLabel->userInteractionEnabled = false;
        starIconImageView->setImage(UIImage::imageNamed("my_icon_authenticate_big"));
        starDescImageView->setImage(UIImage::imageNamed("my_icon_authenticate_small"));
    } else {
        // A profile without certification takes taps on the talent text again.
        dubbingStarLabel->userInteractionEnabled = true;
        const char* big = nullptr;
        const char* small = "my_icon_master_small_disabled";
        UIColor color = css->color_6;
        const char* text = nullptr;
        switch (p->talent_status) {
        case 0: text = "点击认证"; break;
        case 1: text = "正在审核"; break;
        case 2: big = "my_icon_master_big", small = "my_icon_master_small", color = css->color_10, text = "配音达人"; break;
        case 3: big = "my_icon_master_big_disabled", text = "配音达人"; break;
        default: break;
        }
        starIconImageView->setHidden(!big);
        if (big) starIconImageView->setImage(UIImage::imageNamed(big));
        starDescImageView->setImage(UIImage::imageNamed(small));
        dubbingStarLabel->setTextColor(color);
        if (text) dubbingStarLabel->setText(text);
    }
    followsNumLabel->setAttributedText(attriStringFromNumber(p->follows));
    fansNumLabel->setAttributedText(attriStringFromNumber(p->fans));
    albumNumLabel->setAttributedText(attriStringFromNumber(p->photos));
    dubbingNumLabel->setAttributedText(attriStringFromNumber(p->shows));
    setNeedsLayout();
}

void QMPersonCenterHeaderView::setNickname(const std::string& nickname) {
    nicknameLabel->setText(nickname);
    setNeedsLayout();
}
void QMPersonCenterHeaderView::setAvatarImage(const std::shared_ptr<UIImage>& image) { iconImageView->setImage(image); }
void QMPersonCenterHeaderView::setCoverImage(const std::shared_ptr<UIImage>& image) { coverImageView->setImage(image); }
void QMPersonCenterHeaderView::setAvatarImageUrl(const std::string& url) {
    qm_setImageWithDefaultPlaceholderWithURL(iconImageView, url, CGSize{0, 0});
}
void QMPersonCenterHeaderView::setCoverImageUrl(const std::string& url) { loadCover(url); }

NSAttributedString QMPersonCenterHeaderView::attriStringFromNumber(long n) {
    auto css = QMStyleSheet::currentStyleSheet();
    NSStringAttributes main;
    main.font = css->fontOfH1;
    main.foregroundColor = css->color_3;
    if (n <= 9999) return NSAttributedString(format("%ld", n), main);
    NSAttributedString text(format("%.2f", static_cast<double>(n) / 10000), main);
    NSStringAttributes unit = main;
    unit.font = css->fontOfH4;
    text.appendAttributedString(NSAttributedString(std::string("万"), unit));
    return text;
}

void QMPersonCenterHeaderView::onEditInfoButton(const std::shared_ptr<Object>& sender) {
    if (touchEditInfoButtonBlock) touchEditInfoButtonBlock(sender);
}
void QMPersonCenterHeaderView::onTapFollowsGesture() {
    if (touchFollowsButtonBlock) touchFollowsButtonBlock(nullptr);
}
void QMPersonCenterHeaderView::onTapFansGesture() {
    if (touchFansButtonBlock) touchFansButtonBlock(nullptr);
}
void QMPersonCenterHeaderView::onTapAlbumGesture() {
    if (touchAlbumButtonBlock) touchAlbumButtonBlock(nullptr);
}
void QMPersonCenterHeaderView::onTapDubbingGesture() {
    if (touchDubbingButtonBlock) touchDubbingButtonBlock(nullptr);
}
void QMPersonCenterHeaderView::onTapDubbingStarGesture() {
    if (touchDubbingStarButtonBlock) touchDubbingStarButtonBlock(nullptr);
}

void QMPersonCenterHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    const CGFloat cover = coverHeightForWidth(w);
    const CGFloat cx = w / 2;
    coverImageView->setFrame({0, 0, w, cover});
    const CGFloat avatarTop = cover - kAvatarSide - 50;
    iconImageView->setFrame({cx - kAvatarSide / 2, avatarTop, kAvatarSide, kAvatarSide});
    const CGFloat nameY = avatarTop + kAvatarSide + 10;
    const CGFloat nameWidth = std::min<CGFloat>(nicknameLabel->sizeThatFits({w - 100, 22}).width, w - 100);
    const CGFloat sexGap = sexImageWidthConstraint > 0 ? 4 : 0;
    const CGFloat nameX = cx - (nameWidth + sexGap + sexImageWidthConstraint) / 2;
    nicknameLabel->setFrame({nameX, nameY, nameWidth, 22});
    sexImageView->setFrame({nameX + nameWidth + sexGap, nameY + 4, sexImageWidthConstraint, 14});
    editInfoButton->setFrame({w - 50, cover - 44, 40, 40});

    const CGFloat idY = cover + 10;
    dubbingIDLabel->setFrame({cx - 130, idY, 120, 20});
    starIconImageView->setFrame({cx - kAvatarSide / 2 - 2, avatarTop + kAvatarSide - 20, 20, 20});
    starDescImageView->setFrame({cx + 4, idY + 3, 14, 14});
    dubbingStarLabel->setFrame({cx + 22, idY, std::max<CGFloat>(w / 2 - 30, 0), 20});

    const CGFloat countsY = cover + 40;
    const CGFloat areaWidth = w / 4;
    int i = 0;
    for (const auto& area : {followsView, fansView, albumView, dubbingView}) {
        area->setFrame({areaWidth * i++, countsY, areaWidth, 60});
        area->subviews()[0]->setFrame({0, 6, areaWidth, 24});
        area->subviews()[1]->setFrame({0, 32, areaWidth, 18});
    }
    bottomSeperatorView->setFrame({0, bounds().size.height - 10, w, 10});
}
