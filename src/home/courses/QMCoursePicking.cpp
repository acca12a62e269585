#include "src/home/courses/QMCoursePicking.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/home/api/QMCourseTile.h"
#include "src/media/QMLocalVideoPreviewViewController.h"
#include "src/studio/api/QMStudioEndpoints.h"

#include <cstdio>

namespace QMCoursePicking {

bool pickCourse(QMCommonViewController& screen, QMCourseTile& cell, const std::shared_ptr<QMHomeCourseModel>& course,
                const std::string& groupID, bool contest) {
    const long limit = QMSpecialTaskTools::maxAllowMultiSelectCount();
    if (QMSpecialTaskTools::lengthWithSpecialTaskArray() < limit) {
        QMSpecialTaskTools::addSpecialTask(course, groupID);
        return true;
    }
    char hint[128];
    std::snprintf(hint, sizeof hint, contest ? "最多只能选择%ld个视频" : "一次任务最多只能选择%ld个课程", limit);
    cell.setCheckButtonStatus(false);
    screen.showHUDHintWithText(hint);
    return false;
}

void previewCourse(QMCommonViewController& screen, QMTeamTaskService& service, const std::string& courseID) {
    screen.startProgressHUD();
    service.getTaskCourseDetailWithParams(
        QMCourseDetailParams{courseID},
        guarded(&screen, [](auto& page, const QMReply<QMRawData>& reply) {
            page.stopProgressHUD();
            if (reply.ok() && !reply.dataMissing) {
                auto preview = std::make_shared<QMLocalVideoPreviewViewController>();
                preview->remoteVideoPath = stringValue(jsonAt(reply.json(), "video"));
                preview->videoTitle = stringValue(jsonAt(reply.json(), "title"));
                if (auto nav = page.navigationController()) nav->pushViewController(preview, true);
            } else if (!reply.ok()) {
                page.showHUDHintWithText(reply.msg.value_or(""));
            }
        }),
        screen.networkFailure());
}

}  // namespace QMCoursePicking
