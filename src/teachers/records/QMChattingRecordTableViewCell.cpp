#include "src/teachers/records/QMChattingRecordTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/records/QMRecordCellParts.h"
#include "src/teachers/records/QMForeignTableViewCell.h"

#include <algorithm>
#include <cmath>

namespace {

bool viewerTaught(const QMChattingRecordModel& record) {
    return record.teacherId != 0 && std::to_string(record.teacherId) == QMLoginUser::userID().value_or("");
}

}  // namespace

std::shared_ptr<QMChattingRecordTableViewCell> QMChattingRecordTableViewCell::create() {
    auto cell = std::make_shared<QMChattingRecordTableViewCell>();
    cell->awakeFromNib();
    return cell;
}

QMChattingRecordTableViewCell::QMChattingRecordTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier) {}

void QMChattingRecordTableViewCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    iconImageView = QMIconImageView::create({13, 13, kRecordAvatarSize, kRecordAvatarSize}, QMIconImageView::Circle);
    markView(*iconImageView, QMChattingRecordCellIds::avatar);
    iconImageView->setBorderWidth(0);
    iconImageView->userInteractionEnabled = true;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addAction(guarded(this, [](QMChattingRecordTableViewCell& cell) { cell.avatarTapped(); }));
    iconImageView->addGestureRecognizer(tap);
    content->addSubview(iconImageView);
    nameLabel = recordLabel(content, css->fontOfBoldH2, css->colorOfListTitle);
    markView(*nameLabel, QMChattingRecordCellIds::name);
    callDurationLabel = recordLabel(content, css->fontOfH4, css->colorOfListTitle);
    markView(*callDurationLabel, QMChattingRecordCellIds::duration);
    consumeLabel = recordLabel(content, css->fontOfH4, css->colorOfListTitle);
    markView(*consumeLabel, QMChattingRecordCellIds::consume);
    consumeLabel->setTextAlignment(NSTextAlignment::Right);
    createTimeLabel = recordLabel(content, css->fontOfH4, css->colorOfListSubtitle);
    markView(*createTimeLabel, QMChattingRecordCellIds::time);
    createTimeLabel->setTextAlignment(NSTextAlignment::Right);
}

void QMChattingRecordTableViewCell::avatarTapped() {
    if (!avatarTapBlock || !model) return;
    const bool taught = viewerTaught(*model);
    // The other party: the learner when the viewer taught, else the teacher.
    if (taught) avatarTapBlock(model->uid, false);
    else avatarTapBlock(model->teacherId, true);
}

void QMChattingRecordTableViewCell::updateCellInfo(const std::shared_ptr<QMChattingRecordModel>& record) {
    model = record;
    const QMChattingRecordModel empty;
    const auto& r = record ? *record : empty;
    auto css = QMStyleSheet::currentStyleSheet();
    nameLabel->setText(r.nickname);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(iconImageView, r.avatar,
                                                                                     CGSize{kRecordAvatarSize, kRecordAvatarSize});
    createTimeLabel->setText(NSDate_DateToDisplayString::dateToDisplayStringForTimeInterval(r.createTime));
    timeWidthConstraint = QMCommonTool::getRectwithString(createTimeLabel->text(), 14, 200).size.width + 5;
    callDurationLabel->setTextColor(css->colorOfListTitle);
    callDurationLabel->setText("通话时长：" + QMForeignTableViewCell::durationText(r.minutes));
    // Unknown statuses and fund types show the duration and no money text.
    consumeLabel->setAttributedText(std::nullopt);
    consumeLabel->setText("");
    consumeLabel->setHidden(true);
    if (r.connectStatus == 0 || r.connectStatus == 1) {
        const bool taught = viewerTaught(r);
        callDurationLabel->setText(taught ? "未接电话" : "对方无应答");
        callDurationLabel->setTextColor(UIColor_Hex::colorWithHex(taught ? 0xFC504D : 0x888888));
    } else if (r.connectStatus == 2 && (r.fundType == 1 || r.fundType == 2)) {
        const bool income = r.fundType == 1;
        consumeLabel->setHidden(false);
        consumeLabel->setAttributedText(recordMoneyText((income ? "收入￥" : "消费￥") + r.price + "元",
                                                        UIColor_Hex::colorWithHex(income ? 0x2EA457 : 0xFC504D)));
    }
    accessoryType = r.minutes > 0 ? UITableViewCellAccessoryType::DisclosureIndicator : UITableViewCellAccessoryType::None;
    setNeedsLayout();
}

void QMChattingRecordTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat W = contentView()->bounds().size.width;
    iconImageView->setFrame({13, 13, kRecordAvatarSize, kRecordAvatarSize});
    createTimeLabel->setFrame({W - 10 - timeWidthConstraint, 14, timeWidthConstraint, 18});
    nameLabel->setFrame({kRecordTextLeft, 12, W - kRecordTextLeft - 15 - timeWidthConstraint, 20});
    // The money follows the duration's own text, so on a narrow phone it keeps the room the
    // duration leaves rather than starting at a fixed column.
    const CGFloat durationWidth = std::min<CGFloat>(170, std::ceil(callDurationLabel->intrinsicContentSize().width));
    callDurationLabel->setFrame({kRecordTextLeft, 40, durationWidth, 18});
    const CGFloat moneyLeft = kRecordTextLeft + durationWidth + 8;
    consumeLabel->setFrame({moneyLeft, 40, std::max<CGFloat>(0, W - moneyLeft - 10), 18});
}
