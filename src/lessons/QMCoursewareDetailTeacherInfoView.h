#pragma once
// The teacher strip at the top of a lesson's introduction: the teacher's round avatar, name
// and total teaching hours with a right arrow. A tap anywhere on it runs touchActionBlock.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>

class QMCoursewareDetailModel;
class QMIconImageView;
class UIImageView;
class UILabel;

struct QMLessonTeacherIds {
    static constexpr UIViewId<QMIconImageView> avatar{"lessonTeacher.iconImageView"};
    static constexpr UIViewId<UILabel> nickname{"lessonTeacher.nicknameLabel"};
    static constexpr UIViewId<UILabel> teachingTime{"lessonTeacher.timeLabel"};
    static constexpr UIViewId<UIImageView> arrow{"lessonTeacher.arrowImageView"};
};

class QMCoursewareDetailTeacherInfoView : public UIView {
public:
    explicit QMCoursewareDetailTeacherInfoView(CGRect frame = {0, 0, 320, 60});

    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> nicknameLabel;
    std::shared_ptr<UILabel> timeLabel;        // "老师授课时长：%.1f小时"
    std::shared_ptr<UIImageView> arrowImageView;
    std::shared_ptr<UIView> bottomLine;
    std::function<void()> touchActionBlock;

    // Name, avatar and teaching time of the lesson's teacher; nothing without a lesson.
    void updateDataInfo(const std::shared_ptr<QMCoursewareDetailModel>& lesson);
    void layoutSubviews() override;
};
