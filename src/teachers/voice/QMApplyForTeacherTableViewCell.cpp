#include "src/teachers/voice/QMApplyForTeacherTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

QM_MODEL_TABLE(QMApplyTeacherModel, QMBaseModel) {
    QM_FIELD(t, identifier);
    QM_FIELD(t, title);
    QM_FIELD(t, subtitle);
    QM_FIELD(t, totalCount);
    QM_FIELD(t, notEnoughCount);
    QM_FIELD(t, taskButtonHidden);
    QM_FIELD(t, successIconHidden);
}

namespace {
constexpr CGFloat kInset = 20, kTitleHeight = 20, kSubtitleHeight = 17, kEdgeGap = 9;
constexpr CGSize kTaskButtonSize{76, 30}, kTickSize{22, 22};
}  // namespace

QMApplyForTeacherTableViewCell::QMApplyForTeacherTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    const auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    auto title = std::make_shared<UILabel>();
    title->setFont(css->fontOfH2);
    title->setTextColor(css->colorOfListTitle);
    contentView()->addSubview(title);
    titleLabel = title;
    markView(*title, QMApplyForTeacherCellIds::title);
    auto subtitle = std::make_shared<UILabel>();
    subtitle->setFont(css->fontOfH4);
    subtitle->setTextColor(css->colorOfOrange);
    contentView()->addSubview(subtitle);
    subtitleLabel = subtitle;
    markView(*subtitle, QMApplyForTeacherCellIds::subtitle);
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitleColor(css->colorOfMainTint, UIControlStateNormal);
    button->titleLabel()->setFont(css->fontOfH4);
    button->layer().borderColor = UIColor::lightGrayColor();
    button->layer().borderWidth = 1;
    button->layer().cornerRadius = 2;
    button->setClipsToBounds(true);
    contentView()->addSubview(button);
    taskButton = button;
    markView(*button, QMApplyForTeacherCellIds::taskButton);
    auto tick = std::make_shared<UIImageView>(UIImage::imageNamed("teacher_apply_icon_success"));
    contentView()->addSubview(tick);
    successImageView = tick;
    markView(*tick, QMApplyForTeacherCellIds::tick);
}

std::shared_ptr<QMApplyForTeacherTableViewCell> QMApplyForTeacherTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMApplyForTeacherTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

void QMApplyForTeacherTableViewCell::awakeFromNib() {
    if (auto button = taskButton.lock())
        button->addTarget(self<QMApplyForTeacherTableViewCell>(), &QMApplyForTeacherTableViewCell::onTaskButton, UIControlEventTouchUpInside);
}

void QMApplyForTeacherTableViewCell::updateCellInfo(const QMApplyTeacherModel& record) {
    const bool hasSubtitle = record.subtitle && !record.subtitle->empty();
    if (auto label = titleLabel.lock()) label->setText(record.title);
    if (auto label = subtitleLabel.lock()) {
        label->setText(record.subtitle.value_or(""));
        label->setHidden(!hasSubtitle);
    }
    applyConstraistsWithSubtitleExists(hasSubtitle);
    if (auto button = taskButton.lock()) {
        if (record.identifier == kApplyShowsCount) button->setTitle(std::string("我要配音"), UIControlStateNormal);
        else if (record.identifier == kApplyBindingPhone) button->setTitle(std::string("立刻绑定"), UIControlStateNormal);
        button->setHidden(record.taskButtonHidden);
    }
    if (auto tick = successImageView.lock()) tick->setHidden(record.successIconHidden);
}

void QMApplyForTeacherTableViewCell::applyConstraistsWithSubtitleExists(bool exists) {
    subtitleExists_ = exists;
    setNeedsLayout();
}

void QMApplyForTeacherTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGSize size = contentView()->bounds().size;
    const CGFloat right = size.width - kInset;
    const CGFloat textWidth = std::max<CGFloat>(0, right - kTaskButtonSize.width - 10 - kInset);
    if (auto label = titleLabel.lock()) {
        const CGFloat y = subtitleExists_ ? kEdgeGap : (size.height - kTitleHeight) / 2;
        label->setFrame(CGRect{kInset, y, textWidth, kTitleHeight});
    }
    if (auto label = subtitleLabel.lock())
        label->setFrame(CGRect{kInset, size.height - kEdgeGap - kSubtitleHeight, textWidth, kSubtitleHeight});
    if (auto button = taskButton.lock())
        button->setFrame(CGRect{right - kTaskButtonSize.width, (size.height - kTaskButtonSize.height) / 2, kTaskButtonSize.width,
                                kTaskButtonSize.height});
    if (auto tick = successImageView.lock())
        tick->setFrame(CGRect{right - kTickSize.width, (size.height - kTickSize.height) / 2, kTickSize.width, kTickSize.height});
}

void QMApplyForTeacherTableViewCell::onTaskButton() {
    if (taskButtonBlock) taskButtonBlock();
}
