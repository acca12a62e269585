#include "src/lessons/QMCoursewareDetailListCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"

#include <algorithm>

namespace {
// The cell's drawn layout: avatar on the left, name and time on one line beside it, the text
// under them.
constexpr CGFloat kCommentMargin = 15;
constexpr CGFloat kCommentAvatar = 30;
constexpr CGFloat kCommentTextX = kCommentMargin + kCommentAvatar + 10;
constexpr CGFloat kCommentTimeWidth = 90;
constexpr CGFloat kCommentLineHeight = 17;
constexpr CGFloat kCommentTextTop = kCommentMargin + kCommentLineHeight + 6;
}  // namespace

std::shared_ptr<QMCoursewareDetailListCell> QMCoursewareDetailListCell::cellWithTableView(UITableView& tableView) {
    if (auto cell = std::dynamic_pointer_cast<QMCoursewareDetailListCell>(tableView.dequeueReusableCellWithIdentifier(kIdentifier)))
        return cell;
    auto cell = std::make_shared<QMCoursewareDetailListCell>();
    // Measured at the table's width, so the heights it writes are those the rows get.
    if (tableView.bounds().size.width > 0) cell->setFrame({0, 0, tableView.bounds().size.width, 80});
    return cell;
}

QMCoursewareDetailListCell::QMCoursewareDetailListCell()
    : UITableViewCell(UITableViewCellStyle::Default, kIdentifier) {
    setFrame({0, 0, 320, 80});
    selectionStyle = UITableViewCellSelectionStyle::None;
    auto css = QMStyleSheet::currentStyleSheet();
    iconView = UIButton::buttonWithType(UIButtonType::Custom);
    iconView->layer().cornerRadius = 15;
    iconView->setClipsToBounds(true);
    nameLabel = std::make_shared<UILabel>();
    nameLabel->setFont(css->fontOfH4);
    nameLabel->setTextColor(css->color_3);
    timeLabel = std::make_shared<UILabel>();
    markView(*timeLabel, QMLessonCommentRowIds::time);
    timeLabel->setFont(css->fontOfH4);
    timeLabel->setTextColor(css->color_5);
    timeLabel->setTextAlignment(NSTextAlignment::Right);
    descLabel = std::make_shared<UILabel>();
    descLabel->setFont(css->fontOfH2);
    descLabel->setTextColor(css->color_3);
    descLabel->setNumberOfLines(0);
    divide = std::make_shared<UIView>();
    divide->setBackgroundColor(css->color_7);
    for (const auto& view : {std::static_pointer_cast<UIView>(iconView), std::static_pointer_cast<UIView>(nameLabel),
                             std::static_pointer_cast<UIView>(timeLabel), std::static_pointer_cast<UIView>(descLabel), divide})
        contentView()->addSubview(view);
}

void QMCoursewareDetailListCell::setItem(const std::shared_ptr<QMCoursewareDetailCommentModel>& comment) {
    item = comment;
    if (!comment) return;
    UIButton_WebCache::setImageWithURL(iconView, comment->avatar, UIControlStateNormal, UIImage::imageNamed("001"));
    nameLabel->setText(comment->nickname);
    timeLabel->setText(comment->convertCreateTime);
    descLabel->setText(comment->content);
    setNeedsLayout();
    layoutIfNeeded();
    const CGRect text = descLabel->frame();
    comment->cellHeight = text.origin.y + text.size.height + 15;
}

void QMCoursewareDetailListCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGSize s = bounds().size;
    const CGFloat textWidth = std::max<CGFloat>(s.width - kCommentTextX - kCommentMargin, 0);
    iconView->setFrame({kCommentMargin, kCommentMargin, kCommentAvatar, kCommentAvatar});
    timeLabel->setFrame({s.width - kCommentMargin - kCommentTimeWidth, kCommentMargin, kCommentTimeWidth, kCommentLineHeight});
    nameLabel->setFrame({kCommentTextX, kCommentMargin, std::max<CGFloat>(textWidth - kCommentTimeWidth - 5, 0), kCommentLineHeight});
    const CGSize fitted = descLabel->sizeThatFits({textWidth, 0});
    descLabel->setFrame({kCommentTextX, kCommentTextTop, textWidth, fitted.height});
    divide->setFrame({kCommentTextX, s.height - 0.5, std::max<CGFloat>(s.width - kCommentTextX, 0), 0.5});
}
