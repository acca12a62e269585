#include "src/lessons/QMCoursewareDetailTeacherInfoView.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"

#include <algorithm>
#include <cstdlib>

QMCoursewareDetailTeacherInfoView::QMCoursewareDetailTeacherInfoView(CGRect frame) : UIView(frame) {
    auto css = QMStyleSheet::currentStyleSheet();
    iconImageView = QMIconImageView::create({15, 10, 40, 40}, QMIconImageView::Circle);
    iconImageView->setBorderWidth(0);
    markView(*iconImageView, QMLessonTeacherIds::avatar);
    addSubview(iconImageView);
    nicknameLabel = std::make_shared<UILabel>();
    markView(*nicknameLabel, QMLessonTeacherIds::nickname);
    nicknameLabel->setFont(css->fontOfH2);
    nicknameLabel->setTextColor(css->color_2);
    addSubview(nicknameLabel);
    timeLabel = std::make_shared<UILabel>();
    markView(*timeLabel, QMLessonTeacherIds::teachingTime);
    timeLabel->setFont(css->fontOfH3);
    timeLabel->setTextColor(css->color_5);
    addSubview(timeLabel);
    arrowImageView = std::make_shared<UIImageView>(UIImage::imageNamed("common_arrow_right"));
    markView(*arrowImageView, QMLessonTeacherIds::arrow);
    addSubview(arrowImageView);
    bottomLine = std::make_shared<UIView>();
    bottomLine->setBackgroundColor(css->color_7);
    addSubview(bottomLine);
    // The recogniser lives in this view, so the action never runs on a view that has gone.
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addAction([this] {
        if (touchActionBlock) touchActionBlock();
    });
    addGestureRecognizer(tap);
}

void QMCoursewareDetailTeacherInfoView::updateDataInfo(const std::shared_ptr<QMCoursewareDetailModel>& lesson) {
    if (!lesson) return;
    nicknameLabel->setText(lesson->nickname);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(iconImageView, lesson->avatar, CGSize{0, 0});
    const long long seconds = std::atoll(lesson->totalOnline.c_str());
    timeLabel->setText(format("老师授课时长：%.1f小时", static_cast<double>(seconds) / 3600.0));
}

void QMCoursewareDetailTeacherInfoView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGSize s = bounds().size;
    iconImageView->setFrame({15, (s.height - 40) / 2, 40, 40});
    const CGFloat x = 15 + 40 + 10;
    const CGFloat w = std::max<CGFloat>(s.width - 35 - x, 0);
    nicknameLabel->setFrame({x, iconImageView->frame().origin.y, w, 20});
    timeLabel->setFrame({x, iconImageView->frame().origin.y + 20 + 3, w, 20});
    arrowImageView->setFrame({s.width - 15 - 8, (s.height - 13) / 2, 8, 13});
    bottomLine->setFrame({15, s.height - 0.5, std::max<CGFloat>(s.width - 15, 0), 0.5});
}
