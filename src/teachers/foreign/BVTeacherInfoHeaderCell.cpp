#include "src/teachers/foreign/BVTeacherInfoHeaderCell.h"

#include "platform/core/Format.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/foundation/categories/NSString+plus.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/teachers/api/QMAppReviewStatus.h"
#include "src/teachers/api/QMTeacherDetailModel.h"

#include <algorithm>

namespace {
std::shared_ptr<UILabel> headerLabel(const std::shared_ptr<UIView>& parent, CGFloat fontSize,
                                     NSTextAlignment alignment = NSTextAlignment::Center) {
    auto label = std::make_shared<UILabel>();
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextAlignment(alignment);
    parent->addSubview(label);
    return label;
}
}  // namespace

std::shared_ptr<BVTeacherInfoHeaderCell> BVTeacherInfoHeaderCell::create() {
    auto cell = std::make_shared<BVTeacherInfoHeaderCell>();
    cell->awakeFromNib();
    return cell;
}

BVTeacherInfoHeaderCell::BVTeacherInfoHeaderCell() : UITableViewCell(UITableViewCellStyle::Default, "BVTeacherInfoHeaderCell") {}

BVTeacherInfoHeaderCell::OnlineLook BVTeacherInfoHeaderCell::onlineLook(long long state) {
    if (state == 1) return {"在线", 0x56d881, 1.0};
    if (state == 0) return {"离线", 0xb2b2b2, 0.4};
    return {"忙碌", 0xf66a7b, 1.0};
}

// The subviews of the layout, with the styles the header applies when it is loaded.
void BVTeacherInfoHeaderCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    setBackgroundColor(UIColor_Hex::colorWithHex(0xefefef));
    content->setBackgroundColor(UIColor_Hex::colorWithHex(0xefefef));
    selectionStyle = UITableViewCellSelectionStyle::None;

    topView = std::make_shared<UIView>();
    topView->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(topView);
    shadowBackgroundImageView = std::make_shared<UIImageView>();
    imageNumLabel = std::make_shared<UILabel>();

    headView = std::make_shared<UIView>();
    headView->setBackgroundColor(UIColor::whiteColor());
    headView->layer().cornerRadius = 40;
    headView->setClipsToBounds(true);
    content->addSubview(headView);
    headImageView = std::make_shared<UIImageView>();
    markView(*headImageView, BVTeacherInfoHeaderIds::avatar);
    headImageView->layer().cornerRadius = 40;
    headImageView->layer().setMasksToBounds(true);
    headImageView->setClipsToBounds(true);
    headImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    headImageView->userInteractionEnabled = true;
    content->addSubview(headImageView);
    eventStatusImageView = std::make_shared<UIImageView>();
    markView(*eventStatusImageView, BVTeacherInfoHeaderIds::statusDot);
    eventStatusImageView->layer().setMasksToBounds(true);
    content->addSubview(eventStatusImageView);

    pictureNumBackImageView = std::make_shared<UIImageView>();
    pictureNumBackImageView->setBackgroundColor(UIColor::colorWithWhite(0, 0.45));
    pictureNumBackImageView->layer().cornerRadius = 9;
    pictureNumBackImageView->setClipsToBounds(true);
    content->addSubview(pictureNumBackImageView);
    picnumLabel = headerLabel(content, 11);
    markView(*picnumLabel, BVTeacherInfoHeaderIds::photoCount);
    picnumLabel->setTextColor(css->colorOfLighterText);

    NameLabel = headerLabel(content, 18);
    NameLabel->setFont(UIFont::boldSystemFontOfSize(18));
    NameLabel->setTextColor(css->color_3);
    sexImageView = std::make_shared<UIImageView>();
    markView(*sexImageView, BVTeacherInfoHeaderIds::sex);
    content->addSubview(sexImageView);
    statusLabel = headerLabel(content, 12, NSTextAlignment::Left);
    markView(*statusLabel, BVTeacherInfoHeaderIds::status);

    locationLabel = headerLabel(content, 13, NSTextAlignment::Right);
    rankNameLabel = headerLabel(content, 13);
    StarLabel = headerLabel(content, 13, NSTextAlignment::Left);
    markView(*locationLabel, BVTeacherInfoHeaderIds::location);
    markView(*StarLabel, BVTeacherInfoHeaderIds::stars);
    for (const auto& label : {locationLabel, rankNameLabel}) label->setTextColor(UIColor_Hex::colorWithHex(0x666666));
    StarLabel->setTextColor(UIColor_Hex::colorWithHex(0xffac0b));

    priceLabel = headerLabel(content, 17);
    timeLongTitleLabel = headerLabel(content, 17);
    markView(*priceLabel, BVTeacherInfoHeaderIds::price);
    markView(*timeLongTitleLabel, BVTeacherInfoHeaderIds::hours);
    for (const auto& label : {priceLabel, timeLongTitleLabel}) {
        label->setFont(UIFont::boldSystemFontOfSize(17));
        label->setTextColor(css->color_3);
    }
    priceMinutes = headerLabel(content, 12);
    markView(*priceMinutes, BVTeacherInfoHeaderIds::priceUnit);
    priceMinutes->setText("元/分钟");
    teachTimeTotal = headerLabel(content, 12);
    teachTimeTotal->setText("授课时长(小时)");
    for (const auto& label : {priceMinutes, teachTimeTotal}) {
        label->setTextColor(css->color_5);
        label->setFont(css->fontOfH4);
    }
    goOnLineNoriceLabel = headerLabel(content, 12);
    goOnLineNoriceLabel->setText("老师在线时即可发起视频通话");
    goOnLineNoriceLabel->setTextColor(UIColor_Hex::colorWithHex(0x666666));

    bottomButton = std::make_shared<UIButton>();
    markView(*bottomButton, BVTeacherInfoHeaderIds::personPageButton);
    bottomButton->setTitle("TA的配音主页", UIControlStateNormal);
    bottomButton->setTitleColor(css->color_1, UIControlStateNormal);
    bottomButton->titleLabel()->setTextColor(css->color_1);
    bottomButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    bottomButton->layer().cornerRadius = 4;
    bottomButton->setClipsToBounds(true);
    bottomButton->layer().borderColor = css->color_1;
    bottomButton->layer().borderWidth = 0.5;
    bottomButton->addTarget(self<BVTeacherInfoHeaderCell>(), &BVTeacherInfoHeaderCell::pushDownMenu, UIControlEventTouchUpInside);
    content->addSubview(bottomButton);
}

void BVTeacherInfoHeaderCell::setHeadViewData(const std::shared_ptr<QMTeacherDetailDataModel>& record) {
    model = record;
    const QMTeacherDetailDataModel empty;
    const auto& t = record ? *record : empty;
    auto css = QMStyleSheet::currentStyleSheet();

    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(headImageView, t.avatar, UIImage::imageNamed("default_avatar"), nullptr);

    NameLabel->setText(t.nickname);
    teacherNameWidth = std::min(NameLabel->sizeThatFits({10000, 30}).width, kNameMaxWidth);
    sexImageView->setImage(UIImage::imageNamed(t.sex == 1 ? "male" : "female"));

    if (integerValue(t.price) != 0) {
        priceLabel->setText(t.price);
        priceLabel->setTextColor(css->color_3);
    } else {
        priceLabel->setText(QMLocalization::stringForKey("common_freeSela"));
        priceLabel->setTextColor(UIColor_Hex::colorWithHex(0x2ecc71));
        if (!QMAppNotReviewStatus()) priceLabel->setHidden(true);
    }

    const auto look = onlineLook(t.is_online);
    eventStatusImageView->setBackgroundColor(UIColor_Hex::colorWithHex(look.colour));
    statusLabel->setTextColor(UIColor_Hex::colorWithHex(look.colour));
    statusLabel->setText(look.word);
    headImageView->setAlpha(look.avatarAlpha);

    locationLabel->setText(t.country_cn);
    timeLongTitleLabel->setText(format("%.1f", double(integerValue(t.total_online)) / 3600.0));
    StarLabel->setText(format("%.1f", double(floatValue(t.star))));
    rankNameLabel->setText(t.level_name);

    if (!t.pics.empty()) {
        const std::size_t count = t.pics.size() + (NSString_plus::isKindOfURL(t.avatar) ? 1 : 0);
        picnumLabel->setText(format("%lu张", static_cast<unsigned long>(count)));
        picnumLabel->setHidden(false);
        pictureNumBackImageView->setHidden(false);
    } else {
        picnumLabel->setHidden(true);
        pictureNumBackImageView->setHidden(true);
    }

    if (!tapAdded_) {
        tapAdded_ = true;
        auto tap = std::make_shared<UITapGestureRecognizer>(
            TargetAction::make(self<BVTeacherInfoHeaderCell>(), &BVTeacherInfoHeaderCell::onHeadImageTapGesture));
        headImageView->addGestureRecognizer(tap);
    }
    setNeedsLayout();
}

void BVTeacherInfoHeaderCell::setOnline(long long state) {
    const auto look = onlineLook(state);
    eventStatusImageView->setBackgroundColor(UIColor_Hex::colorWithHex(look.colour));
    headImageView->setAlpha(look.avatarAlpha);
}

void BVTeacherInfoHeaderCell::onHeadImageTapGesture(const std::shared_ptr<Object>&) {
    if (tapHeadBlock) tapHeadBlock();
}

void BVTeacherInfoHeaderCell::pushDownMenu(const std::shared_ptr<Object>&) {
    if (toTovimoController) toTovimoController();
}

void BVTeacherInfoHeaderCell::showHintWithText(const std::string& text) {
    auto parent = superview();
    if (!parent) return;
    auto hud = ProgressHUD::showHUDAddedTo(parent, true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setDetailsLabelText(text);
    hud->removeFromSuperViewOnHide = true;
    hud->hide(true, 2.0);
}

void BVTeacherInfoHeaderCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // The page's clear bar lies over the top of the header: the avatar starts below its buttons.
    const CGFloat W = bounds().size.width, cx = W / 2;
    topView->setFrame({0, 0, W, 216});
    headView->setFrame({cx - 40, 36, 80, 80});
    headImageView->setFrame(headView->frame());
    eventStatusImageView->setFrame({cx + 24, 100, 12, 12});
    eventStatusImageView->layer().cornerRadius = 6;
    pictureNumBackImageView->setFrame({cx + 34, 36, 40, 18});
    picnumLabel->setFrame(pictureNumBackImageView->frame());

    // Name, sex symbol and the state word on one centred line.
    const CGFloat statusWidth = 30, sexWidth = 14, gap = 6;
    const CGFloat lineWidth = teacherNameWidth + gap + sexWidth + gap + statusWidth;
    const CGFloat x0 = cx - lineWidth / 2;
    NameLabel->setFrame({x0, 121, teacherNameWidth, 24});
    sexImageView->setFrame({x0 + teacherNameWidth + gap, 126, sexWidth, sexWidth});
    statusLabel->setFrame({x0 + teacherNameWidth + gap + sexWidth + gap, 123, statusWidth, 20});

    // Country, level and rating.
    locationLabel->setFrame({0, 148, cx - 45, 18});
    rankNameLabel->setFrame({cx - 40, 148, 80, 18});
    StarLabel->setFrame({cx + 45, 148, cx - 45, 18});

    // Price and hours, each over its caption.
    const CGFloat column = W / 2;
    priceLabel->setFrame({0, 172, column, 22});
    priceMinutes->setFrame({0, 195, column, 16});
    timeLongTitleLabel->setFrame({column, 172, column, 22});
    teachTimeTotal->setFrame({column, 195, column, 16});
    if (priceLabel->isHidden() && priceMinutes->isHidden()) {
        // Without prices the hours take the whole line.
        timeLongTitleLabel->setFrame({0, 172, W, 22});
        teachTimeTotal->setFrame({0, 195, W, 16});
    }
    goOnLineNoriceLabel->setFrame({0, 214, W, 0});
    goOnLineNoriceLabel->setHidden(true);
    bottomButton->setFrame({cx - 60, 224, 120, 28});
}
