#include "src/teachers/QMTeachersScreens.h"

#include "src/teachers/api/QMTeachersOpeners.h"
#include "src/teachers/calls/BVVideoTalkLogicHandler.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/records/QMForeignChatRecordViewController.h"

void registerTeachersOpeners() {
    auto& openers = QMTeachersOpeners::shared();
    openers.foreignTeacher = [](long teacherId, bool dubbingCenterEntrance) -> std::shared_ptr<UIViewController> {
        auto teacher = std::make_shared<BVForeignTeacherInfoViewController>();
        teacher->setTeacherId(teacherId);
        teacher->isDubbingCenterEntrance = dubbingCenterEntrance;
        return teacher;
    };
    openers.callRecords = [](const std::string& title) -> std::shared_ptr<UIViewController> {
        auto records = std::make_shared<QMForeignChatRecordViewController>();
        records->setTitle(title);
        return records;
    };
    openers.callDriver = [](const std::weak_ptr<BVVideoTalkLogicHandlerDelegate>& delegate) -> std::shared_ptr<QMTeacherCallDriver> {
        auto handler = std::make_shared<BVVideoTalkLogicHandler>();
        handler->delegate = delegate;
        return handler;
    };
}
