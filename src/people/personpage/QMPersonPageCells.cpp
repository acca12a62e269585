#include "src/people/personpage/QMPersonPageCells.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSBundle.h"
#include "platform/store/Plist.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/api/QMPhotoModel.h"

#include <algorithm>
#include <cmath>

// --- profile row ---

std::shared_ptr<QMPersonInfoTableViewCell> QMPersonInfoTableViewCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<QMPersonInfoTableViewCell>(reuseIdentifier);
}

QMPersonInfoTableViewCell::QMPersonInfoTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    const char* captions[] = {"所在地：", "学　校：", "生　日：", "签　名："};
    std::shared_ptr<UILabel>* pre[] = {&preLocalLabel, &preSchoolLabel, &preBirthdayLabel, &preSignLabel};
    std::shared_ptr<UILabel>* values[] = {&localLabel, &schollLabel, &birthdayLabel, &signLabel};
    for (int i = 0; i < 4; ++i) {
        *pre[i] = std::make_shared<UILabel>();
        (*pre[i])->setText(captions[i]);
        *values[i] = std::make_shared<UILabel>();
        for (auto* label : {pre[i], values[i]}) {
            (*label)->setFont(css->fontOfH3);
            (*label)->setTextColor(css->color_4);
            contentView()->addSubview(*label);
        }
    }
    signLabel->setNumberOfLines(0);
    markView(*localLabel, QMPersonInfoCellIds::place);
    markView(*schollLabel, QMPersonInfoCellIds::school);
    markView(*birthdayLabel, QMPersonInfoCellIds::birthday);
    markView(*signLabel, QMPersonInfoCellIds::signature);
}

void QMPersonInfoTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat valueX = 85, valueWidth = std::max<CGFloat>(b.size.width - valueX - 15, 0);
    const std::shared_ptr<UILabel> pre[] = {preLocalLabel, preSchoolLabel, preBirthdayLabel, preSignLabel};
    const std::shared_ptr<UILabel> values[] = {localLabel, schollLabel, birthdayLabel, signLabel};
    for (int i = 0; i < 3; ++i) {
        pre[i]->setFrame({15, 10 + 22.0 * i, 70, 18});
        values[i]->setFrame({valueX, 10 + 22.0 * i, valueWidth, 18});
    }
    preSignLabel->setFrame({15, 76, 70, 18});
    signLabel->setFrame({valueX, 77, valueWidth, std::max<CGFloat>(b.size.height - 77 - 10, 16)});
}

void QMPersonInfoTableViewCell::updateDataInfo(const std::shared_ptr<QMOtherPersonHomePagePersonModel>& model) {
    if (!model) return;
    localLabel->setText(translateCityID2Name(format("%ld", model->area)));
    schollLabel->setText(model->school_str);
    birthdayLabel->setText(model->birthday);
    signLabel->setText(model->signature);
}

std::string QMPersonInfoTableViewCell::translateCityID2Name(const std::string& cityID) {
    std::string location;
    if (cityID.size() < 3) return location;
    auto path = NSBundle::mainBundle()->pathForResource("Unidic", "plist");
    auto table = path ? Plist::readFileShared(*path) : nullptr;
    if (!table) return location;
    const Json& province = jsonAt(jsonAt(*table, "100"), cityID.substr(0, 2));
    const Json& city = jsonAt(jsonAt(*table, "101"), cityID);
    if (province.is_string()) location += province.get<std::string>();
    if (city.is_string()) location += "∙" + city.get<std::string>();
    return location;
}

// --- album row ---

std::shared_ptr<QMPersonImageGridTableViewCell> QMPersonImageGridTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMPersonImageGridTableViewCell>(reuseIdentifier);
    cell->setupContent();
    return cell;
}

QMPersonImageGridTableViewCell::QMPersonImageGridTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

CGFloat QMPersonImageGridTableViewCell::photoSide(CGFloat screenWidth) { return std::floor((screenWidth - 30 - 20) / 3); }

void QMPersonImageGridTableViewCell::setupContent() {
    for (int i = 0; i < 3; ++i) {
        auto view = std::make_shared<UIImageView>();
        view->contentMode = UIViewContentMode::ScaleAspectFill;
        view->setClipsToBounds(true);
        view->userInteractionEnabled = true;
        markView(*view, QMPersonImageGridCellIds::photo);
        view->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
            guarded(this, [i](auto& cell, const std::shared_ptr<UIGestureRecognizer>&) {
                if (cell.touchImageBlock) cell.touchImageBlock(cell.indexPath.row * 3 + i);
            })));
        contentView()->addSubview(view);
        imageViews.push_back(view);
    }
    leftImageView = imageViews[0];
    midImageView = imageViews[1];
    rightImageView = imageViews[2];
}

void QMPersonImageGridTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat side = photoSide(UIScreen::mainScreen()->bounds().size.width);
    const CGFloat h = std::max<CGFloat>(b.size.height - 10, 0);
    leftImageView->setFrame({15, 5, side, h});
    midImageView->setFrame({15 + side + 10, 5, side, h});
    rightImageView->setFrame({b.size.width - 15 - side, 5, side, h});
}

void QMPersonImageGridTableViewCell::updateCellInfo(const std::vector<std::shared_ptr<QMPhotoModel>>& photos) {
    const std::size_t n = std::min<std::size_t>(photos.size(), 3);
    for (std::size_t i = 0; i < imageViews.size(); ++i) {
        imageViews[i]->setHidden(i >= n);
        if (i < n && photos[i])
            UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(imageViews[i], photos[i]->big_photo,
                                                                 UIImage::imageNamed("common_default_image"), [](auto&&...) {});
    }
}

// --- hosted contest row ---

std::shared_ptr<QMPersonPageHostCompetitionTableViewCell> QMPersonPageHostCompetitionTableViewCell::create(
    const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMPersonPageHostCompetitionTableViewCell>(reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

QMPersonPageHostCompetitionTableViewCell::QMPersonPageHostCompetitionTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    avatarContentView = std::make_shared<UIView>();
    avatarImageView = std::make_shared<UIImageView>();
    avatarImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    avatarContentView->addSubview(avatarImageView);
    contentView()->addSubview(avatarContentView);
    statusLabel = std::make_shared<UILabel>();
    statusLabel->setTextAlignment(NSTextAlignment::Center);
    avatarContentView->addSubview(statusLabel);
    nameLabel = std::make_shared<UILabel>();
    durationLabel = std::make_shared<UILabel>();
    playerCountLabel = std::make_shared<UILabel>();
    for (const auto& label : {nameLabel, durationLabel, playerCountLabel}) contentView()->addSubview(label);
    joinButton = std::make_shared<UIButton>();
    markView(*statusLabel, QMHostCompetitionCellIds::status);
    markView(*nameLabel, QMHostCompetitionCellIds::name);
    markView(*durationLabel, QMHostCompetitionCellIds::duration);
    markView(*playerCountLabel, QMHostCompetitionCellIds::playerCount);
    markView(*joinButton, QMHostCompetitionCellIds::joinButton);
    contentView()->addSubview(joinButton);
}

void QMPersonPageHostCompetitionTableViewCell::awakeFromNib() {
    css = QMStyleSheet::currentStyleSheet();
    avatarContentView->layer().cornerRadius = 4;
    avatarContentView->setClipsToBounds(true);
    statusLabel->setFont(css->fontOfH5);
    statusLabel->setTextColor(UIColor::whiteColor());
    nameLabel->setFont(css->fontOfH3);
    nameLabel->setTextColor(css->color_3);
    durationLabel->setFont(css->fontOfH4);
    durationLabel->setTextColor(css->color_4);
    playerCountLabel->setFont(css->fontOfH5);
    playerCountLabel->setTextColor(css->color_5);
    joinButton->layer().borderWidth = 0.5;
    joinButton->layer().cornerRadius = 4;
    joinButton->setClipsToBounds(true);
    joinButton->titleLabel()->setFont(css->fontOfH4);
    joinButton->setTitleColor(css->color_1, UIControlStateNormal);
    joinButton->setTitleColor(css->color_7, UIControlStateDisabled);
    joinButton->addTarget(self<QMPersonPageHostCompetitionTableViewCell>(),
                          &QMPersonPageHostCompetitionTableViewCell::joinButtonClickAction, UIControlEventTouchUpInside);
}

void QMPersonPageHostCompetitionTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    avatarContentView->setFrame({15, 10, 90, 60});
    avatarImageView->setFrame({0, 0, 90, 60});
    statusLabel->setFrame({0, 0, 52, 16});
    const CGFloat textX = 115, textWidth = std::max<CGFloat>(b.size.width - textX - 85, 0);
    const CGFloat wholeWidth = std::max<CGFloat>(b.size.width - textX - 15, 0);
    // The button beside the three lines, centred; where the dates are wider than the room it
    // leaves them (a narrow phone), it moves down beside the player count and the title and
    // the dates take the row's whole width.
    const bool buttonBelow = std::ceil(durationLabel->sizeThatFits({0, 0}).width) > textWidth;
    if (buttonBelow) {
        nameLabel->setFrame({textX, 8, wholeWidth, 20});
        durationLabel->setFrame({textX, 29, wholeWidth, 17});
        joinButton->setFrame({b.size.width - 75, 49, 60, 22});
    } else {
        nameLabel->setFrame({textX, 10, textWidth, 20});
        durationLabel->setFrame({textX, 32, textWidth, 18});
        joinButton->setFrame({b.size.width - 75, (b.size.height - 28) / 2, 60, 28});
    }
    playerCountLabel->setFrame({textX, 52, textWidth, 16});
}

void QMPersonPageHostCompetitionTableViewCell::setCellWithModel(const std::shared_ptr<QMOriginalDubCompetitionListModel>& contest) {
    model = contest;
    if (!contest) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(avatarImageView, contest->coverUrlString, {90, 60});
    nameLabel->setText(contest->title);
    // A contest the server sends without its player count has none yet.
    playerCountLabel->setText(format("参赛人数：%lld人", contest->joinCount.value_or(0)));
    const long long begin = contest->beginTime.value_or(0), end = contest->endTime.value_or(0);
    durationLabel->setText(format("时间：%@至%@", NSDateFormatter::format(static_cast<Date>(begin), "yyyy-MM-dd"),
                                  NSDateFormatter::format(static_cast<Date>(end), "yyyy-MM-dd")));
    const Date now = Clock::now();
    std::string badge, title;
    UIColor badgeColor = css->color_1, border = css->color_1;
    bool enabled = true;
    if (now < static_cast<Date>(begin)) {
        badge = "即将进行";
        title = "去看看";
    } else if (now > static_cast<Date>(end)) {
        badge = "已结束";
        title = "已结束";
        badgeColor = css->color_6;
        border = css->color_7;
        enabled = false;
    } else {
        badge = "正在进行";
        title = "去参加";
    }
    statusLabel->setText(badge);
    statusLabel->setBackgroundColor(badgeColor);
    joinButton->setTitle(title, enabled ? UIControlStateNormal : UIControlStateDisabled);
    joinButton->layer().borderColor = border;
    joinButton->setEnabled(enabled);
    setNeedsLayout();
}

void QMPersonPageHostCompetitionTableViewCell::joinButtonClickAction(const std::shared_ptr<Object>&) {
    if (joinCompetitionBlock) joinCompetitionBlock();
}
