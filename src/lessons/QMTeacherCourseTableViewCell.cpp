#include "src/lessons/QMTeacherCourseTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/lessons/QMTeacherCourseListModel.h"
#include "src/lessons/QMTeacherCourseListsCell.h"
#include "platform/graphics/NSAttributedString.h"

#include <algorithm>

QMTeacherCourseTableViewCell::QMTeacherCourseTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    coverImageView = std::make_shared<UIImageView>();
    coverImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    coverImageView->layer().cornerRadius = 4;
    coverImageView->setClipsToBounds(true);
    contentView()->addSubview(coverImageView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    titleLabel->setNumberOfLines(2);
    // Two lines for the title: a longer one ends the second in an ellipsis.
    titleLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    timeLabel = std::make_shared<UILabel>();
    timeLabel->setFont(css->fontOfH4);
    timeLabel->setTextColor(css->color_5);
    priceLabel = std::make_shared<UILabel>();
    priceLabel->setFont(css->fontOfBoldH2);
    priceLabel->setTextColor(css->color_10);
    buyStatus = std::make_shared<UILabel>();
    buyStatus->setText("已购买");
    buyStatus->setFont(css->fontOfH5);
    buyStatus->setTextColor(css->color_1);
    buyStatus->setHidden(true);
    for (const auto& label : {titleLabel, timeLabel, priceLabel, buyStatus}) contentView()->addSubview(label);
    allCourseButton = std::make_shared<UIButton>();
    allCourseButton->setTitle("全部课程 >", UIControlStateNormal);
    allCourseButton->setTitleColor(css->color_5, UIControlStateNormal);
    allCourseButton->titleLabel()->setFont(css->fontOfH4);
    allCourseButton->addAction([this] { courseButtonClicked(); }, UIControlEventTouchUpInside);
    contentView()->addSubview(allCourseButton);
}

void QMTeacherCourseTableViewCell::courseButtonClicked() {
    if (toTeacherCourseListController) toTeacherCourseListController();
}

void QMTeacherCourseTableViewCell::updateCellInfoWithModel(const std::shared_ptr<QMTeacherCourseListModel>& lesson) {
    if (!lesson) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(coverImageView, lesson->cover, {120, 90});
    titleLabel->setText(lesson->courseTitle);
    timeLabel->setText(format("%@分钟", lesson->totalTime));
    lesson->shortenPrices();
    auto css = QMStyleSheet::currentStyleSheet();
    priceLabel->setAttributedText(QMTeacherCourseListsCell::realPriceText(lesson->price, css->fontOfH2, css->fontOfH4));
    buyStatus->setHidden(lesson->isBuy != 1);
}

void QMTeacherCourseTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    coverImageView->setFrame({15, 15, 120, b.size.height - 30});
    const CGFloat x = 145, w = std::max<CGFloat>(b.size.width - x - 15, 0);
    // As high as its lines: two lines of the title's font are higher than the 40 points
    // a one-line title is centred in.
    titleLabel->setFrame({x, 15, w, std::max<CGFloat>(40, titleLabel->sizeThatFits({w, 0}).height)});
    timeLabel->setFrame({x, 60, w, 18});
    priceLabel->setFrame({x, b.size.height - 38, w / 2, 22});
    buyStatus->setFrame({x + w / 2, b.size.height - 36, 45, 18});
    allCourseButton->setFrame({b.size.width - 95, b.size.height - 40, 80, 26});
}
