#include "src/lessons/QMTeacherCourseTableViewCell.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

QMTeacherCourseTableViewCell::QMTeacherCourseTableViewCell(std::string reuseIdentifier)
    : QMTeacherCourseListsCell(std::move(reuseIdentifier), false), css(QMStyleSheet::currentStyleSheet()) {
    // Two lines for the title: a longer one ends the second in an ellipsis.
    coursename->setNumberOfLines(2);
    courseList = std::make_shared<UIButton>();
    courseList->setTitle("全部课程 >", UIControlStateNormal);
    courseList->setTitleColor(css->color_5, UIControlStateNormal);
    courseList->titleLabel()->setFont(css->fontOfH3);
    courseList->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    courseList->addAction([this] { courseButtonClicked(); }, UIControlEventTouchUpInside);
    markView(*courseList, QMLessonRowIds::allLessons);
    contentView()->addSubview(courseList);
}

void QMTeacherCourseTableViewCell::courseButtonClicked() {
    if (toTeacherCourseListController) toTeacherCourseListController();
}

void QMTeacherCourseTableViewCell::loadCover(const std::string& url) {
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(courseImage, url, nullptr, {});
}

void QMTeacherCourseTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    courseImage->setFrame({15, 15, 120, std::max<CGFloat>(b.size.height - 30, 0)});
    const CGFloat x = 145, w = std::max<CGFloat>(b.size.width - x - 15, 0);
    // As high as its lines (at most two), then a line each for the length and the buyer count,
    // the prices and the bought mark, and the button under them.
    coursename->setFrame({x, 12, w, std::min<CGFloat>(44, std::max<CGFloat>(20, coursename->sizeThatFits({w, 0}).height))});
    const CGFloat timeY = 58;
    leftTime->setFrame({x, timeY, w / 2, 16});
    soldCount->setFrame({x + w / 2, timeY, w / 2, 16});
    const CGFloat priceY = timeY + 18;
    layoutPrices(x, priceY);
    buyStatus->setFrame({b.size.width - 15 - 40, priceY + 1.5, 40, 15});
    courseList->setFrame({b.size.width - 15 - 90, priceY + 20, 90, 20});
}
