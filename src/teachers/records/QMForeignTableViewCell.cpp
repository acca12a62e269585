#include "src/teachers/records/QMForeignTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/records/QMRecordCellParts.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr CGFloat kCommentInset = 89;
}  // namespace

std::shared_ptr<QMForeignTableViewCell> QMForeignTableViewCell::create() {
    auto cell = std::make_shared<QMForeignTableViewCell>();
    cell->awakeFromNib();
    return cell;
}

QMForeignTableViewCell::QMForeignTableViewCell() : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier) {}

std::string QMForeignTableViewCell::durationText(long seconds) {
    return NSDate_DateToDisplayString::dateHHMMSSStringForTimeInterval(seconds);
}

CGFloat QMForeignTableViewCell::commentHeight(const std::string& comment) {
    return QMCommonTool::getRectwithString(comment, 14, QMUtils::GetScreeWidth() - kCommentInset).size.height;
}

CGFloat QMForeignTableViewCell::heightOfRecord(const QMForeignChatRecordModel& record) {
    if (record.teacherComment.empty()) return kBaseHeight;
    return kBaseHeight + 15 + commentHeight(record.teacherComment);
}

void QMForeignTableViewCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    selectionStyle = UITableViewCellSelectionStyle::None;
    avatarImageView = QMIconImageView::create({13, 13, kRecordAvatarSize, kRecordAvatarSize}, QMIconImageView::Circle);
    avatarImageView->setBorderWidth(0);
    avatarImageView->userInteractionEnabled = true;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addAction(guarded(this, [](QMForeignTableViewCell& cell) { cell.avatarTapped(); }));
    avatarImageView->addGestureRecognizer(tap);
    content->addSubview(avatarImageView);
    nickNameLabel = recordLabel(content, css->fontOfBoldH2, css->colorOfListTitle);
    markView(*nickNameLabel, QMForeignRecordCellIds::name);
    dateLabel = recordLabel(content, css->fontOfH3, css->colorOfListSubtitle);
    markView(*dateLabel, QMForeignRecordCellIds::date);
    dateLabel->setTextAlignment(NSTextAlignment::Right);
    callMinutesLabel = recordLabel(content, css->fontOfH3, css->colorOfListTitle);
    markView(*callMinutesLabel, QMForeignRecordCellIds::duration);
    spendLabel = recordLabel(content, css->fontOfH3, css->colorOfListTitle);
    markView(*spendLabel, QMForeignRecordCellIds::spend);
    commentLabel = recordLabel(content, css->fontOfH3, css->colorOfListTitle);
    markView(*commentLabel, QMForeignRecordCellIds::comment);
    commentLabel->setNumberOfLines(0);
    commentLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
}

void QMForeignTableViewCell::avatarTapped() {
    if (avatarTapBlock && chatRecordModel) avatarTapBlock(chatRecordModel->teacherId);
}

void QMForeignTableViewCell::setChatRecordModel(const std::shared_ptr<QMForeignChatRecordModel>& model) {
    chatRecordModel = model;
    const QMForeignChatRecordModel empty;
    const auto& r = model ? *model : empty;
    auto css = QMStyleSheet::currentStyleSheet();
    nickNameLabel->setText(r.teacherNickName);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatarImageView, r.teacherAvatar,
                                                                                     CGSize{kRecordAvatarSize, kRecordAvatarSize});
    dateLabel->setText(NSDate_DateToDisplayString::dateToDisplayStringForTimeInterval(r.creatTime));
    timeWidthConstraint = QMCommonTool::getRectwithString(dateLabel->text(), 14, 200).size.width + 5;
    callMinutesLabel->setText("通话时长：" + durationText(r.minutes));
    callMinutesLabel->setTextColor(r.minutes < 1 ? css->colorOfListSubtitle : css->colorOfListTitle);
    if (r.minutes < 1 && r.status < 0) callMinutesLabel->setText("未接通");
    spendLabel->setText(format("消费%.2f元", r.amount));
    commentLabel->setText(r.teacherComment);
    commentLabel->setTextColor(css->colorOfListTitle);
    callCommentLabelHeight = commentHeight(r.teacherComment) + 15;
    setNeedsLayout();
}

void QMForeignTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat W = contentView()->bounds().size.width;
    avatarImageView->setFrame({13, 13, kRecordAvatarSize, kRecordAvatarSize});
    dateLabel->setFrame({W - 15 - timeWidthConstraint, 12, timeWidthConstraint, 20});
    nickNameLabel->setFrame({kRecordTextLeft, 12, W - kRecordTextLeft - 20 - timeWidthConstraint, 20});
    // The duration on the left and the amount against the right edge, each as wide as its
    // text: on a narrow phone the amount moves left into the room the duration leaves.
    const CGFloat minutesWidth = std::min<CGFloat>(std::ceil(callMinutesLabel->sizeThatFits({0, 20}).width), 170);
    callMinutesLabel->setFrame({kRecordTextLeft, 38, minutesWidth, 20});
    const CGFloat spendLeft = std::min<CGFloat>(kRecordTextLeft + 175, kRecordTextLeft + minutesWidth + 10);
    const CGFloat spendWidth = std::max<CGFloat>(0, W - 15 - spendLeft);
    spendLabel->setFrame({spendLeft, 38, spendWidth, 20});
    commentLabel->setHidden(commentLabel->text().empty());
    commentLabel->setFrame({kRecordTextLeft, 62, W - kCommentInset, callCommentLabelHeight - 15});
}
