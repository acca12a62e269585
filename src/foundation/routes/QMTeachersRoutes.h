#pragma once
// The destinations of the teachers screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerTeachersRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <string>

class UIViewController;
class BVVideoTalkLogicHandlerDelegate;
class QMTeacherCallDriver;

class QMTeachersRoutes {
public:
    virtual ~QMTeachersRoutes() = default;

    // The page of the foreign teacher `teacherId` (BVForeignTeacherInfoViewController);
    // `dubbingCenterEntrance`: opened from the teacher's person page, to which its person
    // button goes back.
    virtual std::shared_ptr<UIViewController> foreignTeacher(long teacherId, bool dubbingCenterEntrance) {
        (void)teacherId, (void)dubbingCenterEntrance;
        return nullptr;
    }
    // The call records (QMForeignChatRecordViewController) under the title `title`.
    virtual std::shared_ptr<UIViewController> callRecords(const std::string& title) { (void)title; return nullptr; }
    // A driver of video calls with a teacher (BVVideoTalkLogicHandler) for a screen that calls
    // one; the screen is its delegate.
    virtual std::shared_ptr<QMTeacherCallDriver> callDriver(const std::weak_ptr<BVVideoTalkLogicHandlerDelegate>& delegate) {
        (void)delegate;
        return nullptr;
    }
};
