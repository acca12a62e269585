#include "src/teachers/foreign/BVForeignTeacherCell.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"

#include <algorithm>
#include <cmath>

namespace {
std::shared_ptr<UILabel> rowLabel(const std::shared_ptr<UIView>& parent, CGFloat size) {
    auto label = std::make_shared<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    parent->addSubview(label);
    return label;
}
std::shared_ptr<UIImageView> rowImage(const std::shared_ptr<UIView>& parent) {
    auto view = std::make_shared<UIImageView>();
    parent->addSubview(view);
    return view;
}
}  // namespace

std::shared_ptr<BVForeignTeacherCell> BVForeignTeacherCell::create() {
    auto cell = std::make_shared<BVForeignTeacherCell>();
    cell->awakeFromNib();
    return cell;
}

BVForeignTeacherCell::BVForeignTeacherCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void BVForeignTeacherCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    headImageView = rowImage(content);
    markView(*headImageView, BVForeignTeacherCellIds::avatar);
    headImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    headImageView->setClipsToBounds(true);
    eventStatus = rowImage(content);
    markView(*eventStatus, BVForeignTeacherCellIds::statusDot);
    NameLabel = rowLabel(content, 16);
    markView(*NameLabel, BVForeignTeacherCellIds::name);
    NameLabel->setTextColor(css->color_3);
    rankButton = std::make_shared<UIButton>();
    markView(*rankButton, BVForeignTeacherCellIds::rankButton);
    rankButton->setBackgroundColor(UIColor_Hex::colorWithHex(0xef9e20));
    rankButton->layer().cornerRadius = 2;
    rankButton->setClipsToBounds(true);
    rankButton->setTitleEdgeInsets({0, 2, 0, 2});
    rankButton->setTitle("外教", UIControlStateNormal);
    rankButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    rankButton->titleLabel()->setFont(UIFont::systemFontOfSize(10));
    rankButton->userInteractionEnabled = false;
    content->addSubview(rankButton);
    locationImageView = rowImage(content);
    markView(*locationImageView, BVForeignTeacherCellIds::placeIcon);
    locationLabel = rowLabel(content, 12);
    markView(*locationLabel, BVForeignTeacherCellIds::place);
    starImageView = rowImage(content);
    markView(*starImageView, BVForeignTeacherCellIds::starIcon);
    StarLabel = rowLabel(content, 12);
    markView(*StarLabel, BVForeignTeacherCellIds::stars);
    priceLabel = rowLabel(content, 12);
    markView(*priceLabel, BVForeignTeacherCellIds::hours);
    priceLabel->setTextAlignment(NSTextAlignment::Right);
    rankNameLabel = rowLabel(content, 12);
    markView(*rankNameLabel, BVForeignTeacherCellIds::rank);
    for (const auto& label : {locationLabel, rankNameLabel}) label->setTextColor(UIColor_Hex::colorWithHex(0x666666));
    StarLabel->setTextColor(UIColor_Hex::colorWithHex(0xffac0b));
    recomentLabel = rowLabel(content, 10);
    markView(*recomentLabel, BVForeignTeacherCellIds::recommended);
    recomentLabel->setText("推荐");
    recomentLabel->setTextColor(UIColor::whiteColor());
    recomentLabel->setTextAlignment(NSTextAlignment::Center);
    recomentLabel->setBackgroundColor(css->color_1);
    recomentLabel->setClipsToBounds(true);
    recomentLabel->setHidden(true);
    sepatatorLabel = rowLabel(content, 1);
    sepatatorLabel->setBackgroundColor(css->colorOfBackground);
    freeCallAdLabel = rowLabel(content, 12);
    markView(*freeCallAdLabel, BVForeignTeacherCellIds::freeCall);
    freeCallAdLabel->setTextColor(UIColor_Hex::colorWithHex(0x2bc329));
    freeCallAdLabel->setText(QMLocalization::stringForKey("freeCallAd"));
    freeCallAdLabel->setTextAlignment(NSTextAlignment::Right);
}

std::string BVForeignTeacherCell::onlineHoursText(long long totalOnlineSeconds) {
    std::string hours = format("%.1f", double(totalOnlineSeconds) / 3600.0);
    if (!hours.empty() && hours.back() == '0') hours.erase(hours.size() - std::min<std::size_t>(2, hours.size()));
    return hours + QMLocalization::stringForKey("teacher_foreignCell");
}

void BVForeignTeacherCell::setCellData(const std::shared_ptr<QMForeignerTeacherModel>& model, bool hideAdlabel) {
    const QMForeignerTeacherModel empty;
    const auto& t = model ? *model : empty;
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(headImageView, t.avatar, UIImage::imageNamed("default_avatar"), nullptr);
    freeCallAdLabel->setHidden(hideAdlabel);
    NameLabel->setText(t.nickName);
    priceLabel->setText(onlineHoursText(t.totalOnline));
    priceLabel->setTextColor(UIColor_Hex::colorWithHex(0x666666));
    locationLabel->setText(t.countryChstr);
    eventStatus->setBackgroundColor(UIColor_Hex::colorWithHex(t.isOnline == 1 ? 0x56d881 : t.isOnline == 0 ? 0xb2b2b2 : 0xf66a7b));
    if (t.isOnline == 0) {
        const UIColor grey = UIColor_Hex::colorWithHex(0x888888);
        headImageView->setAlpha(0.4);
        for (const auto& label : {NameLabel, priceLabel, rankNameLabel, locationLabel, StarLabel}) label->setTextColor(grey);
        starImageView->setImage(UIImage::imageNamed("star_small_dark"));
        locationImageView->setImage(UIImage::imageNamed("location_dis"));
    } else {
        headImageView->setAlpha(1);
        NameLabel->setTextColor(css->color_3);
        for (const auto& label : {priceLabel, rankNameLabel, locationLabel}) label->setTextColor(UIColor_Hex::colorWithHex(0x666666));
        StarLabel->setTextColor(UIColor_Hex::colorWithHex(0xffac0b));
        starImageView->setImage(UIImage::imageNamed("star_small_light"));
        locationImageView->setImage(UIImage::imageNamed("study_icon_place"));
    }
    StarLabel->setText(format("%.1f", double(floatValue(t.star))));
    rankNameLabel->setText(t.levelName);
    if (t.is_top == 1) {
        recomentLabel->setHidden(false);
        recomentLabel->setFont(css->fontOfH6);
        headImageView->layer().borderWidth = 1;
        headImageView->layer().borderColor = css->color_1;
    } else {
        recomentLabel->setHidden(true);
        headImageView->layer().borderWidth = 0;
    }
    setNeedsLayout();
}

void BVForeignTeacherCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat W = b.size.width;
    headImageView->setFrame({15, 17, 60, 60});
    headImageView->layer().cornerRadius = 30;
    eventStatus->setFrame({63, 63, 10, 10});
    eventStatus->layer().cornerRadius = 5;
    // The hours end at the right margin of the first line, 8 points after the name and its
    // badges. Where the three do not fit (a long name on a narrow phone) the hours go down to the
    // right end of the level's line, so that the name shows whole rather than cut or the hours
    // shrunk; a name too long even for the whole line ends in an ellipsis.
    const CGFloat badges = 6 + 28 + (recomentLabel->isHidden() ? 0 : 6 + 30);
    const CGFloat nameNeeds = std::ceil(NameLabel->sizeThatFits({1000, 22}).width);
    const CGFloat hoursNeed = std::min<CGFloat>(std::ceil(priceLabel->sizeThatFits({1000, 18}).width), 120);
    const CGFloat room = W - 15 - 85 - badges;
    const bool hoursBelow = nameNeeds + 8 + hoursNeed > room;
    priceLabel->adjustsFontSizeToFitWidth = false;
    priceLabel->setFrame({W - 15 - hoursNeed, hoursBelow ? CGFloat(66) : CGFloat(16), hoursNeed, 18});
    NameLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    const CGFloat nameWidth = std::max<CGFloat>(0, std::min(nameNeeds, hoursBelow ? room : room - 8 - hoursNeed));
    NameLabel->setFrame({85, 14, nameWidth, 22});
    rankButton->setFrame({85 + nameWidth + 6, 17, 28, 16});
    recomentLabel->setFrame({85 + nameWidth + 40, 17, 30, 16});
    recomentLabel->layer().cornerRadius = 8;
    locationImageView->setFrame({85, 44, 12, 12});
    const CGFloat countryWidth = std::min<CGFloat>(locationLabel->sizeThatFits({200, 18}).width, 120);
    locationLabel->setFrame({100, 41, countryWidth, 18});
    starImageView->setFrame({100 + countryWidth + 12, 44, 12, 12});
    StarLabel->setFrame({100 + countryWidth + 27, 41, 40, 18});
    // The free label ends where the hours end and starts level with the rating.
    freeCallAdLabel->setFrame({W - 15 - 120, StarLabel->frame().origin.y, 120, 18});
    rankNameLabel->setFrame({85, 66, std::max<CGFloat>(0, W - 85 - 15 - (hoursBelow ? hoursNeed + 8 : 0)), 18});
    sepatatorLabel->setFrame({82, b.size.height - 1, W - 82, 1});
}

// ---- BVMyForeignTeacherTableViewCell

BVMyForeignTeacherTableViewCell::BVMyForeignTeacherTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto content = contentView();
    headImageView = rowImage(content);
    markView(*headImageView, BVMyForeignTeacherCellIds::avatar);
    headImageView->setClipsToBounds(true);
    feMenImageView = rowImage(content);
    markView(*feMenImageView, BVMyForeignTeacherCellIds::sex);
    locationImageView = rowImage(content);
    starImageView = rowImage(content);
    userNameLabel = rowLabel(content, 16);
    priceLabel = rowLabel(content, 12);
    markView(*priceLabel, BVMyForeignTeacherCellIds::price);
    locationLabel = rowLabel(content, 12);
    starLabel = rowLabel(content, 12);
    onLineLabel = rowLabel(content, 12);
    markView(*onLineLabel, BVMyForeignTeacherCellIds::state);
    subScribeLabel = rowLabel(content, 12);
    markView(*subScribeLabel, BVMyForeignTeacherCellIds::sign);
    subScribeLabel->setTextColor(UIColor_Hex::colorWithHex(0x666666));
    manBackView = std::make_shared<UIView>();
    sexButton = std::make_shared<UIButton>();
}

void BVMyForeignTeacherTableViewCell::setCellData(const std::shared_ptr<QMForeignerTeacherModel>& model) {
    if (!model) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(headImageView, model->avatar, UIImage::imageNamed("common_photo"), nullptr);
    headImageView->layer().cornerRadius = 5;
    userNameLabel->setText(model->nickName);
    feMenImageView->setImage(UIImage::imageNamed(model->sex == 1 ? "gender_male" : "gender_female"));
    if (integerValue(model->price) != 0) {
        priceLabel->setText(QMLocalization::stringForKey("myForeign_price", Json{{"[[number]]", model->price}}));
        priceLabel->setTextColor(UIColor_Hex::colorWithHex(0x666666));
    } else {
        priceLabel->setText("免费");
        priceLabel->setTextColor(UIColor_Hex::colorWithHex(0x2ecc71));
    }
    locationLabel->setText(model->countryChstr);
    starLabel->setText(model->star);
    if (model->isOnline == 1) {
        onLineLabel->setText(QMLocalization::stringForKey("common_online"));
        onLineLabel->setTextColor(UIColor_Hex::colorWithHex(0x2ecc71));
        headImageView->setAlpha(1);
    } else if (model->isOnline == 0) {
        onLineLabel->setText(QMLocalization::stringForKey("common_offline"));
        onLineLabel->setTextColor(UIColor_Hex::colorWithHex(0x666666));
        headImageView->setAlpha(0.4);
    } else {
        onLineLabel->setText(QMLocalization::stringForKey("common_busy"));
        onLineLabel->setTextColor(UIColor_Hex::colorWithHex(0xf92f47));
        headImageView->setAlpha(1);
    }
    subScribeLabel->setText(model->sign);
}

void BVMyForeignTeacherTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat W = contentView()->bounds().size.width;
    headImageView->setFrame({15, 15, 60, 60});
    userNameLabel->setFrame({85, 14, 150, 20});
    feMenImageView->setFrame({240, 17, 14, 14});
    onLineLabel->setFrame({W - 60, 14, 45, 18});
    priceLabel->setFrame({85, 38, 120, 16});
    locationImageView->setFrame({210, 40, 12, 12});
    locationLabel->setFrame({225, 38, 80, 16});
    starImageView->setFrame({W - 60, 40, 12, 12});
    starLabel->setFrame({W - 45, 38, 40, 16});
    subScribeLabel->setFrame({85, 60, W - 100, 16});
}
