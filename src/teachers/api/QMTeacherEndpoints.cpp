#include "src/teachers/api/QMTeacherEndpoints.h"

#include "platform/core/Json.h"

#include "src/foundation/model/QMBaseModel.h"
#include "src/model/QMTeacherCourseListModel.h"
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
Json SwitchOnlineParams::json() const { return Json{{"type", online ? 1 : 2}}; }
Json OnlineNoticeParams::json() const { return Json{{"is_notice", notice ? "1" : "0"}}; }
Json DeleteCallParams::json() const { return Json{{"cid", cid}}; }
Json DeleteForeignCallParams::json() const { return Json{{"uc_id", ucId}, {"cid", cid}}; }
Json TeacherParams::json() const { return Json{{"tch_id", teacherId}}; }

Json RatingParams::json() const {
    Json parameters{{"cid", cid}, {"tch_id", teacherId}, {"uid", uid}, {"auth_token", authToken}};
    QMPutIfGiven(parameters, "content", content);
    parameters["uc_id"] = ucId;
    parameters["teach_star"] = stars;
    if (lessonId) {
        parameters["u_ucid"] = ucId;
        parameters["u_from"] = "1";
        parameters["lesson_id"] = *lessonId;
    }
    return parameters;
}

Json ReportParams::json() const {
    Json parameters = Json::object();
    if (cid) parameters["cid"] = *cid;
    QMPutIfGiven(parameters, "tch_id", teacherId);
    return parameters;
}

Json CommentsPageParams::json() const { return Json{{"tch_id", teacherId}, {"start", start}, {"rows", rows}}; }

Json TeacherQueryParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "is_online", isOnline);
    QMPutIfGiven(parameters, "q", keyword);
    parameters["start"] = start;
    QMPutIfGiven(parameters, "rows", rows);
    return parameters;
}

Json TeacherSearchParams::json() const {
    Json parameters{{"start", start}};
    QMPutIfGiven(parameters, "q", keyword);
    parameters["rows"] = rows;
    return parameters;
}

Json VoiceTeacherPageParams::json() const {
    Json parameters{{"start", start}, {"rows", rows}};
    QMPutIfGiven(parameters, "keyword", keyword);
    return parameters;
}

Json ScreenPicParams::json() const { return Json{{"uid", uid}, {"cid", cid}, {"pic_url", picUrl}}; }

Json ForeignCheckCallParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "type", type);
    parameters["tch_id"] = teacherId;
    if (lessonId) parameters["lesson_id"] = *lessonId;
    return parameters;
}

Json VoiceCheckCallParams::json() const {
    Json parameters{{"tch_id", teacherId}};
    QMPutIfGiven(parameters, "uid", uid);
    QMPutIfGiven(parameters, "auth_token", authToken);
    return parameters;
}

Json CollectParams::json() const {
    Json parameters{{"tch_id", teacherId}};
    QMPutIfGiven(parameters, "kind", kind);
    QMPutIfGiven(parameters, "type", type);
    return parameters;
}

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(callList),
        QMRequest::row(deleteCall),
        QMRequest::row(foreignCalls),
        QMRequest::row(deleteForeignCall),
        QMRequest::row(voiceTeacherList),
        QMRequest::row(switchOnline),
        QMRequest::row(onlineNotice),
        QMRequest::row(onlineState),
        QMRequest::row(teacherState),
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
        QMRequest::row(foreignCheckCall),
        QMRequest::row(checkCall),
        QMRequest::row(foreignCallInfo),
        QMRequest::row(callBegin),
        QMRequest::row(callCancel),
        QMRequest::row(answerBegin),
        QMRequest::row(answerEnd),
        QMRequest::row(teacherComing),
        QMRequest::row(ifSend),
        QMRequest::row(balance),
        QMRequest::row(callingStart),
        QMRequest::row(callingCancel),
        QMRequest::row(foreignChattime),
        QMRequest::row(chineseChattime),
        QMRequest::row(chattingBegin),
        QMRequest::row(chattingEnd),
        QMRequest::row(sendMsg),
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
