#include "src/teachers/voice/QMDubTeacherCollectionViewCell.h"

#include "platform/core/Format.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/teachers/api/QMDubTeacherModel.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr CGFloat kTalentMarkSize = 18;
constexpr CGFloat kBusySize = 34;
constexpr CGFloat kNameHeight = 18, kTimeHeight = 16, kSexSize = 12;
constexpr long long kTenThousandHours = 36000000;

std::shared_ptr<UILabel> cardLabel(UIView& parent) {
    auto label = std::make_shared<UILabel>(CGRect{});
    label->setTextAlignment(NSTextAlignment::Center);
    parent.addSubview(label);
    return label;
}
}  // namespace

QMDubTeacherCollectionViewCell::QMDubTeacherCollectionViewCell() : UICollectionViewCell(CGRect{0, 0, 110, 150}) {
    reuseIdentifier = kReuseIdentifier;
    awakeFromNib();
}

void QMDubTeacherCollectionViewCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    backContentView = std::make_shared<UIView>(CGRect{});
    backContentView->setBackgroundColor(UIColor::whiteColor());
    backContentView->layer().cornerRadius = 5;
    content->addSubview(backContentView);

    iconImageView = QMIconImageView::create({0, 0, 60, 60}, QMIconImageView::Circle);
    markView(*iconImageView, QMDubTeacherCellIds::avatar);
    iconImageView->setBorderWidth(0);
    iconImageView->layer().borderWidth = 0;
    iconImageView->layer().borderColor.reset();
    content->addSubview(iconImageView);

    nameLabel = cardLabel(*content);
    markView(*nameLabel, QMDubTeacherCellIds::name);
    nameLabel->setFont(css->fontOfH5);
    nameLabel->setTextColor(css->colorOfListTitle);
    sexImageView = std::make_shared<UIImageView>(CGRect{0, 0, kSexSize, kSexSize});
    markView(*sexImageView, QMDubTeacherCellIds::sex);
    content->addSubview(sexImageView);
    priceLabel = cardLabel(*content);
    markView(*priceLabel, QMDubTeacherCellIds::hours);
    priceLabel->setFont(css->fontOfH6);
    priceLabel->setTextColor(css->colorOfListSubtitle);

    busyStatusLabel = cardLabel(*content);
    markView(*busyStatusLabel, QMDubTeacherCellIds::busy);
    busyStatusLabel->setText("通话中");
    busyStatusLabel->setFrame({0, 0, kBusySize, kBusySize});
    busyStatusLabel->layer().cornerRadius = kBusySize / 2;
    busyStatusLabel->setClipsToBounds(true);
    busyStatusLabel->setBackgroundColor(UIColor_Hex::colorWithHex(0xFC504D));
    busyStatusLabel->setFont(UIFont::systemFontOfSize(12));
    busyStatusLabel->setTextColor(UIColor::whiteColor());
    busyStatusLabel->adjustsFontSizeToFitWidth = true;
    busyStatusLabel->minimumScaleFactor = 0.6;
    busyStatusLabel->setHidden(true);

    recomentLabel = cardLabel(*content);
    markView(*recomentLabel, QMDubTeacherCellIds::recommended);
    recomentLabel->setText("推荐");
    recomentLabel->setFrame({6, 6, 34, 16});
    recomentLabel->setHidden(true);
    recomentLabel->layer().cornerRadius = 8;
    recomentLabel->setClipsToBounds(true);
    recomentLabel->setFont(css->fontOfH6);
    recomentLabel->setTextColor(UIColor::whiteColor());
    recomentLabel->setBackgroundColor(css->color_1);

    talentIconImageView = std::make_shared<UIImageView>(CGRect{0, 0, kTalentMarkSize, kTalentMarkSize});
    markView(*talentIconImageView, QMDubTeacherCellIds::talent);
    talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_big"));
    talentIconImageView->setHidden(true);
    content->addSubview(talentIconImageView);
}

void QMDubTeacherCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat w = b.size.width;
    backContentView->setFrame(b);
    const CGFloat d = std::max<CGFloat>(std::min<CGFloat>(w - 36, b.size.height - 64), 20);
    const CGRect avatar{std::floor((w - d) / 2), 12, d, d};
    iconImageView->setFrame(avatar);
    // The talent mark sits on the portrait's bottom right corner; the busy badge on its top right.
    talentIconImageView->setFrame({CGRectGetMaxX(avatar) - kTalentMarkSize, CGRectGetMaxY(avatar) - kTalentMarkSize, kTalentMarkSize,
                                   kTalentMarkSize});
    busyStatusLabel->setFrame({std::min(CGRectGetMaxX(avatar) - kBusySize / 2, w - kBusySize - 2), 4, kBusySize, kBusySize});

    const CGFloat nameY = CGRectGetMaxY(avatar) + 8;
    const bool hasSex = sexImageView->image() != nullptr;
    const CGFloat room = w - 12 - (hasSex ? kSexSize + 3 : 0);
    const CGFloat nameWidth = std::min(room, nameLabel->sizeThatFits({room, kNameHeight}).width);
    const CGFloat nameX = std::floor((w - nameWidth - (hasSex ? kSexSize + 3 : 0)) / 2);
    nameLabel->setFrame({nameX, nameY, nameWidth, kNameHeight});
    sexImageView->setFrame({nameX + nameWidth + 3, nameY + (kNameHeight - kSexSize) / 2, kSexSize, kSexSize});
    priceLabel->setFrame({6, nameY + kNameHeight + 2, w - 12, kTimeHeight});
}

void QMDubTeacherCollectionViewCell::setHighlighted(bool highlighted) {
    UICollectionViewCell::setHighlighted(highlighted);
    backContentView->setBackgroundColor(highlighted ? UIColor::colorWithWhite(1, 0.8) : UIColor::whiteColor());
}

std::string QMDubTeacherCollectionViewCell::taughtTimeText(const std::string& totalTime) {
    const long long seconds = longLongValue(totalTime);
    if (seconds == 0) return "0 小时";
    if (seconds >= kTenThousandHours) return format("%.1f 万小时", floatValue(totalTime) / 10000.0f / 3600.0f);
    return format("%.1f 小时", floatValue(totalTime) / 3600.0f);
}

void QMDubTeacherCollectionViewCell::updateCellInfo(const std::shared_ptr<QMDubTeacherModel>& teacher) {
    if (!teacher) return;
    auto css = QMStyleSheet::currentStyleSheet();
    nameLabel->setText(teacher->nickname);
    priceLabel->setText(taughtTimeText(teacher->totalTime));
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(iconImageView, teacher->avatar, iconImageView->bounds().size);

    if (teacher->sex == 1) sexImageView->setImage(UIImage::imageNamed("male"));
    else if (teacher->sex == 2) sexImageView->setImage(UIImage::imageNamed("female"));
    else sexImageView->setImage(nullptr);

    if (teacher->onlineStatus == "1") {
        busyStatusLabel->setHidden(false);
        iconImageView->setAlpha(1);
    } else if (teacher->onlineStatus == "2") {
        busyStatusLabel->setHidden(true);
        iconImageView->setAlpha(1);
    } else {
        busyStatusLabel->setHidden(true);
        iconImageView->setAlpha(0.4);
    }

    if (teacher->top == 1) {
        recomentLabel->setHidden(false);
        iconImageView->layer().borderWidth = 1;
        iconImageView->layer().borderColor = css->color_1;
    }

    if (!teacher->dav.empty()) {
        talentIconImageView->setHidden(false);
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_authenticate_small"));
    } else if (teacher->talentStatus == 2) {
        talentIconImageView->setHidden(false);
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_big"));
    } else {
        talentIconImageView->setHidden(true);
    }
    setNeedsLayout();
}
