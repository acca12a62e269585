#include "src/teachers/QMTeachersScreens.h"

#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMTeachersRoutes.h"
#include "src/teachers/calls/BVVideoTalkLogicHandler.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/records/QMForeignChatRecordViewController.h"

namespace {

class TeachersRoutes final : public QMTeachersRoutes {
public:
    std::shared_ptr<UIViewController> foreignTeacher(long teacherId, bool dubbingCenterEntrance) override {
        auto teacher = std::make_shared<BVForeignTeacherInfoViewController>();
        teacher->setTeacherId(teacherId);
        teacher->isDubbingCenterEntrance = dubbingCenterEntrance;
        return teacher;
    }
    std::shared_ptr<UIViewController> callRecords(const std::string& title) override {
        auto records = std::make_shared<QMForeignChatRecordViewController>();
        records->setTitle(title);
        return records;
    }
    std::shared_ptr<QMTeacherCallDriver> callDriver(const std::weak_ptr<BVVideoTalkLogicHandlerDelegate>& delegate) override {
        auto handler = std::make_shared<BVVideoTalkLogicHandler>();
        handler->delegate = delegate;
        return handler;
    }
};

}  // namespace

void registerTeachersRoutes() { QMRouter::registerRoutes<QMTeachersRoutes>(std::make_shared<TeachersRoutes>()); }
