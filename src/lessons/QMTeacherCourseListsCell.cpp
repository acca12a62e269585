#include "src/lessons/QMTeacherCourseListsCell.h"

#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/lessons/QMTeacherCourseListModel.h"

#include <algorithm>

std::shared_ptr<QMTeacherCourseListsCell> QMTeacherCourseListsCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<QMTeacherCourseListsCell>(reuseIdentifier);
}

QMTeacherCourseListsCell::QMTeacherCourseListsCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    picImageView = std::make_shared<UIImageView>();
    picImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    picImageView->layer().cornerRadius = 4;
    picImageView->setClipsToBounds(true);
    contentView()->addSubview(picImageView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    timeLabel = std::make_shared<UILabel>();
    timeLabel->setFont(css->fontOfH4);
    timeLabel->setTextColor(css->color_5);
    buyStatus = std::make_shared<UILabel>();
    buyStatus->setText("已购买");
    buyStatus->setFont(css->fontOfH5);
    buyStatus->setTextColor(css->color_1);
    buyStatus->setHidden(true);
    for (const auto& label : {titleLabel, timeLabel, buyStatus}) contentView()->addSubview(label);
    constomSeperator = std::make_shared<UIView>();
    constomSeperator->setBackgroundColor(css->color_7);
    contentView()->addSubview(constomSeperator);
}

void QMTeacherCourseListsCell::updateCellInfoWithModel(const std::shared_ptr<QMTeacherCourseListModel>& lesson) {
    if (!lesson) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(picImageView, lesson->pic, {90, 60});
    titleLabel->setText(lesson->courseTitle);
    timeLabel->setText(format("%@分钟", lesson->totalTime));
    buyStatus->setHidden(lesson->isBuy != 1);
}

void QMTeacherCourseListsCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    picImageView->setFrame({15, (b.size.height - 60) / 2, 90, 60});
    const CGFloat x = 115, w = std::max<CGFloat>(b.size.width - x - 15, 0);
    titleLabel->setFrame({x, b.size.height / 2 - 24, w, 20});
    timeLabel->setFrame({x, b.size.height / 2 + 4, w - 60, 18});
    buyStatus->setFrame({b.size.width - 60, b.size.height / 2 + 4, 45, 18});
    constomSeperator->setFrame({x, b.size.height - 0.5, b.size.width - x, 0.5});
}
