#include "src/ranks/QMRankListTableViewCell.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMLoginManager.h"
#include "src/model/QMHomeShowRecommendModel.h"

std::shared_ptr<QMRankListTableViewCell> QMRankListTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMRankListTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->setUp();
    return cell;
}

void QMRankListTableViewCell::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    orderLabel = std::make_shared<UILabel>();
    markView(*orderLabel, QMRankRowIds::order);
    orderLabel->setTextColor(css->color_3);
    orderLabel->setFont(css->fontOfH2);
    orderLabel->setTextAlignment(NSTextAlignment::Center);
    content->addSubview(orderLabel);
    orderImageView = std::make_shared<UIImageView>();
    content->addSubview(orderImageView);
    iconImageView = QMIconImageView::create({50, 10, 40, 40}, QMIconImageView::Circle);
    markView(*iconImageView, QMRankRowIds::avatar);
    iconImageView->setBorderWidth(0);
    content->addSubview(iconImageView);
    userNameLabel = std::make_shared<UILabel>();
    markView(*userNameLabel, QMRankRowIds::name);
    userNameLabel->setTextColor(css->color_3);
    userNameLabel->setFont(css->fontOfH3);
    content->addSubview(userNameLabel);
    vipImageView = std::make_shared<UIImageView>(UIImage::imageNamed("home_icon_vip_big"));
    markView(*vipImageView, QMRankRowIds::vipBadge);
    content->addSubview(vipImageView);
    videoNameLabel = std::make_shared<UILabel>();
    markView(*videoNameLabel, QMRankRowIds::work);
    videoNameLabel->setTextColor(css->color_5);
    videoNameLabel->setFont(css->fontOfH6);
    content->addSubview(videoNameLabel);
    supportCountLabel = std::make_shared<UILabel>();
    markView(*supportCountLabel, QMRankRowIds::value);
    supportCountLabel->setTextColor(css->color_5);
    supportCountLabel->setFont(css->fontOfH3);
    supportCountLabel->setTextAlignment(NSTextAlignment::Right);
    content->addSubview(supportCountLabel);
    supportButton = std::make_shared<UIButton>();
    markView(*supportButton, QMRankRowIds::likeButton);
    supportButton->setImage(UIImage::imageNamed("list_icon_like"));
    supportButton->addAction(guarded(this, [](auto& cell) { cell.onLikeButton(); }), UIControlEventTouchUpInside);
    content->addSubview(supportButton);
}

void QMRankListTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    orderLabel->setFrame({0, 0, 45, h});
    orderImageView->setFrame({10, (h - 25) / 2, 25, 25});
    iconImageView->setFrame({50, (h - 40) / 2, 40, 40});
    userNameLabel->setFrame({100, 10 + nameTopConstraint, w - 200, 20});
    vipImageView->setFrame({100 + std::min(userNameLabel->sizeThatFits({w - 200, 20}).width, w - 200) + 4, 12 + nameTopConstraint, 16, 16});
    videoNameLabel->setFrame({100, 34, w - 200, 16});
    supportButton->setFrame({w - 45, (h - supportBtnHeight) / 2, 30, supportBtnHeight});
    supportCountLabel->setFrame({w - 120, 0, CGFloat(supportButton->isHidden() ? 105 : 72), h});
}

void QMRankListTableViewCell::updateCellInfo(const std::shared_ptr<QMHomeShowRecommendModel>& row, long index) {
    if (!row) return;
    auto css = QMStyleSheet::currentStyleSheet();
    model = row;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(iconImageView, row->avatar,
                                                                                    iconImageView->bounds().size);
    videoNameLabel->setText(row->courseTitle);
    userNameLabel->setText(row->nickname);
    auto valueWithUnit = [&](long value, const char* unitText) {
        NSAttributedString text(std::to_string(value), {.font = css->fontOfH2, .foregroundColor = css->color_3});
        text.appendAttributedString(NSAttributedString(unitText, {.font = css->fontOfH4, .foregroundColor = css->color_3}));
        supportCountLabel->setAttributedText(text);
    };
    if (rankType == 0) {
        supportCountLabel->setAttributedText(std::nullopt);
        supportCountLabel->setFont(css->fontOfH3);
        supportCountLabel->setText(std::to_string(row->supports));
        updateLikeButtonStatus(row->isSupported != 0);
        supportButton->setHidden(false);
        supportBtnHeight = 25;
        nameTopConstraint = 0;
    } else if (rankType == 1) {
        valueWithUnit(row->score, "分");
        supportButton->setHidden(true);
        supportBtnHeight = 10;
        nameTopConstraint = 0;
    } else {
        valueWithUnit(row->clockInDays.value_or(0), "天");
        supportButton->setHidden(true);
        supportBtnHeight = 10;
        nameTopConstraint = 10;
        videoNameLabel->setText(std::string());
    }
    updateOrder(index);
    const bool vip = row->isVIP >= 1;
    vipImageView->setHidden(!vip);
    userNameLabel->setTextColor(vip ? css->color_10 : css->color_3);
    setNeedsLayout();
}

void QMRankListTableViewCell::updateOrder(long index) {
    orderLabel->setHidden(false);
    orderLabel->setText(std::to_string(index + 4));
    orderImageView->setHidden(true);
}

long QMRankListTableViewCell::toggleLike(QMHomeShowRecommendModel& row) {
    if (row.isSupported == 1) {
        if (row.supports > 0) row.supports -= 1;
        row.isSupported = 0;
    } else {
        row.supports += 1;
        row.isSupported = 1;
    }
    return row.isSupported;
}

void QMRankListTableViewCell::sendLike(QMBaseService& service, const std::shared_ptr<QMHomeShowRecommendModel>& row,
                                       long isSupport, std::function<void()> undone) {
    if (!row) return;
    auto takeBack = [row, isSupport, undone = std::move(undone)] {
        if (row->isSupported != isSupport) return;   // tapped again meanwhile: that state stands
        toggleLike(*row);
        if (undone) undone();
    };
    service.updateCourseSupportStatusShowID(
        row->showID, row->uid, QMLoginManager::sharedManager().uniqID(), isSupport,
        [takeBack](const QMReply<QMRawData>& reply) {
            if (reply.ok()) {
                Log::info("like success:%@", jsonAt(reply.json(), "msg"));
                return;
            }
            Log::info("like fail:%@", jsonAt(reply.json(), "msg"));
            takeBack();
        },
        [takeBack](const QMNetReply& failure) {
            Log::info("like fail:%@", failure.error ? failure.error->localizedDescription : std::string());
            takeBack();
        });
}

void QMRankListTableViewCell::onLikeButton() {
    if (!model) return;
    if (!QMLoginManager::sharedManager().hasLogin()) {
        if (enterLoginVCBlock) enterLoginVCBlock();
        return;
    }
    const long state = toggleLike(*model);
    supportCountLabel->setText(std::to_string(model->supports));
    updateLikeButtonStatus(state == 1);
    if (didLikeBlock) didLikeBlock(model, state);
}

void QMRankListTableViewCell::updateLikeButtonStatus(bool liked) {
    auto css = QMStyleSheet::currentStyleSheet();
    supportCountLabel->setTextColor(liked ? css->color_1 : css->color_5);
    supportButton->setImage(UIImage::imageNamed(liked ? "list_icon_like_selected" : "list_icon_like"));
}
