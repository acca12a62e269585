#include "src/teachers/api/QMTeacherEndpoints.h"

#include "platform/core/Json.h"

#include "src/foundation/model/QMBaseModel.h"
#include "src/lessons/api/QMTeacherCourseListModel.h"
#include "src/teachers/api/QMActionService.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/api/QMTeacherCommentsModel.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/api/QMDubTeacherModel.h"

namespace QMTeacherEndpoints {

Json UpPriceParams::json() const { return Json{{"amount", amount}}; }
Json CallParams::json() const { return Json{{"cid", cid}}; }
Json DeleteCallParams::json() const { return Json{{"cid", cid}}; }
Json DeleteForeignCallParams::json() const { return Json{{"uc_id", ucId}, {"cid", cid}}; }
Json SwitchOnlineParams::json() const { return Json{{"type", online ? 1 : 2}}; }
Json TeacherParams::json() const { return Json{{"tch_id", teacherId}}; }

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(callList),
        QMRequest::row(deleteCall),
        QMRequest::row(foreignCalls),
        QMRequest::row(deleteForeignCall),
        QMRequest::row(voiceTeacherList),
        QMRequest::row(switchOnline),
        QMRequest::row(onlineState),
        QMRequest::row(teacherState),
        QMRequest::row(onlineNotice),
        QMRequest::row(upPrice),
        QMRequest::row(priceList),
        QMRequest::row(applyPrivilege),
        QMRequest::row(applyPrivilegeWhole),
        QMRequest::row(applyAdd),
        QMRequest::row(voiceComments),
        QMRequest::row(foreignComments),
        QMRequest::row(report),
        QMRequest::row(lessonComments),
        QMRequest::row(freeChat),
        QMRequest::row(checkCall),
        QMRequest::row(foreignCheckCall),
        QMRequest::row(foreignCallInfo),
        QMRequest::row(callBegin),
        QMRequest::row(callCancel),
        QMRequest::row(answerBegin),
        QMRequest::row(answerEnd),
        QMRequest::row(teacherComing),
        QMRequest::row(ifSend),
        QMRequest::row(callingStart),
        QMRequest::row(callingCancel),
        QMRequest::row(foreignChattime),
        QMRequest::row(chineseChattime),
        QMRequest::row(chattingBegin),
        QMRequest::row(chattingEnd),
        QMRequest::row(sendMsg),
        QMRequest::row(balance),
        QMRequest::row(teacherComments),
        QMRequest::row(teacherDetail),
        QMRequest::row(collectTeacher),
        QMRequest::row(muchLesson),
        QMRequest::row(foreignTeacherList),
        QMRequest::row(myTeachers),
        QMRequest::row(foreignScreenPic),
        QMRequest::row(voiceScreenPic),
    };
}

}  // namespace QMTeacherEndpoints
