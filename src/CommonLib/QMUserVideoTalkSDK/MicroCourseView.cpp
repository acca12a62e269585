#include "src/CommonLib/QMUserVideoTalkSDK/MicroCourseView.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImageView.h"
#include "src/CommonLib/api/BVUserTalkTransferModel.h"
#include "src/foundation/controls/QMUILabel.h"

MicroCourseView::MicroCourseView(CGRect frame) : UIView(frame) {}

void MicroCourseView::build() {
    auto me = self<UIView>();
    microCourseImageView = std::make_shared<UIImageView>(UIImage::imageNamed("incoming_call_courses.png"));
    markView(*microCourseImageView, MicroCourseViewIds::icon);
    addSubview(microCourseImageView);
    courseLabel = std::make_shared<QMUILabel>(CGRect{}, "to learn be more hard", UIColor::whiteColor(), 14, NSTextAlignment::Center);
    markView(*courseLabel, MicroCourseViewIds::course);
    courseLabel->setNumberOfLines(0);
    addSubview(courseLabel);
    lessonLabel = std::make_shared<QMUILabel>(CGRect{}, "迷你微课系统", UIColor::whiteColor(), 17, NSTextAlignment::Center);
    markView(*lessonLabel, MicroCourseViewIds::lesson);
    lessonLabel->setFont(UIFont::boldSystemFontOfSize(17));
    lessonLabel->setNumberOfLines(0);
    addSubview(lessonLabel);
    NSLayoutConstraint::activateConstraints({
        centerXAnchor(microCourseImageView).constraintEqualToAnchor(centerXAnchor(me)),
        topAnchor(microCourseImageView).constraintEqualToAnchor(topAnchor(me)),
        widthAnchor(microCourseImageView).constraintEqualToConstant(24),
        heightAnchor(microCourseImageView).constraintEqualToConstant(19),
        leftAnchor(courseLabel).constraintEqualToAnchor(leftAnchor(me), 15),
        rightAnchor(courseLabel).constraintEqualToAnchor(rightAnchor(me), -15),
        topAnchor(courseLabel).constraintEqualToAnchor(bottomAnchor(microCourseImageView)),
        heightAnchor(courseLabel).constraintEqualToConstant(0),
        leftAnchor(lessonLabel).constraintEqualToAnchor(leftAnchor(me), 15),
        rightAnchor(lessonLabel).constraintEqualToAnchor(rightAnchor(me), -15),
        topAnchor(lessonLabel).constraintEqualToAnchor(bottomAnchor(courseLabel), 40),
    });
}

void MicroCourseView::resetUserTalkModel(const std::shared_ptr<BVUserTalkTransferModel>& model, bool isInMicroCourse) {
    userTalkModel = model;
    setHidden(!isInMicroCourse);
}

void MicroCourseView::changeMiceoCourseStatusWithType(int state, bool isInMicroCourse) {
    if (!isInMicroCourse) return;
    switch (state) {
    case 1:
    case 3:
        microCourseImageView->setHidden(false);
        courseLabel->setHidden(true);
        lessonLabel->setText(userTalkModel && userTalkModel->courseName ? *userTalkModel->courseName : std::string());
        setNeedsLayout();
        if (auto d = changeFrameDelegate.lock()) d->microCoursedidChangeFrame(courseLabel->text(), state, true);
        break;
    case 7:
        microCourseImageView->setHidden(true);
        courseLabel->setHidden(true);
        lessonLabel->setHidden(true);
        break;
    case 9:
        microCourseImageView->setHidden(true);
        break;
    default:
        break;
    }
}
