#pragma once
// The lesson panel of the call screen while a lesson call rings in or out: a lesson icon and
// the lesson's name from the call context. Hidden for calls that are no lesson, emptied once
// the call talks.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class UIImageView;
class QMUILabel;
class BVUserTalkTransferModel;

struct MicroCourseViewIds {
    static constexpr UIViewId<UIImageView> icon{"microCourse.microCourseImageView"};
    static constexpr UIViewId<QMUILabel> course{"microCourse.courseLabel"};
    static constexpr UIViewId<QMUILabel> lesson{"microCourse.lessonLabel"};
};

class microCourseDidChangeFrameDelegate {
public:
    virtual ~microCourseDidChangeFrameDelegate() = default;
    virtual void microCoursedidChangeFrame(const std::string& text, int state, bool inMicroCourse) = 0;
};

class MicroCourseView : public UIView {
public:
    explicit MicroCourseView(CGRect frame);
    // Builds the icon and the two labels (call after make_shared).
    void build();
    void resetUserTalkModel(const std::shared_ptr<BVUserTalkTransferModel>& model, bool isInMicroCourse);
    // Call states: 1 incoming and 3 calling show the lesson, 7 talking empties the panel, 9 ending hides the icon.
    void changeMiceoCourseStatusWithType(int state, bool isInMicroCourse);

    std::shared_ptr<UIImageView> microCourseImageView;
    std::shared_ptr<QMUILabel> courseLabel;
    std::shared_ptr<QMUILabel> lessonLabel;
    std::shared_ptr<BVUserTalkTransferModel> userTalkModel;
    std::weak_ptr<microCourseDidChangeFrameDelegate> changeFrameDelegate;
};
