#pragma once
// How other folders open the teachers screens. The screens register these at launch
// (registerTeachersOpeners, called by the application delegate); an opener nobody registered gives no screen.
#include <functional>
#include <memory>
#include <string>

class UIViewController;
class BVVideoTalkLogicHandlerDelegate;
class QMTeacherCallDriver;

struct QMTeachersOpeners {
    // The page of the foreign teacher `teacherId` (BVForeignTeacherInfoViewController);
    // `dubbingCenterEntrance`: opened from the teacher's person page, to which its person
    // button goes back.
    std::function<std::shared_ptr<UIViewController>(long teacherId, bool dubbingCenterEntrance)> foreignTeacher;
    // The call records (QMForeignChatRecordViewController) under the title `title`.
    std::function<std::shared_ptr<UIViewController>(const std::string& title)> callRecords;
    // A driver of video calls with a teacher (BVVideoTalkLogicHandler) for a screen that calls
    // one; the screen is its delegate.
    std::function<std::shared_ptr<QMTeacherCallDriver>(const std::weak_ptr<BVVideoTalkLogicHandlerDelegate>& delegate)>
        callDriver;

    static QMTeachersOpeners& shared() { static QMTeachersOpeners openers; return openers; }
};
