#pragma once
// The teachers API: voice and foreign teachers, their lists, pages and comments, the online state,
// prices, calls and their records, ratings and reports, declared once. A caller that reads a
// reply otherwise than the teachers' services takes a view of the same declaration
// (QMEndpoint::whole(), raw()). Each request's parameters are a struct beside it, whose field
// table is what the request sends, keys in the order they go.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMActionModel;
class QMBaseRootModel;
class QMCallingTopTimeModle;
class QMChattingRecordModel;
class QMDubTeacherModel;
class QMForeignChatRecordModel;
class QMForeignTeacherCheckModel;
class QMForeignTeacherEndInfoModel;
class QMForeignerTeacherModel;
class QMStartCallTopModel;
class QMTeacherCommentsModel;
class QMTeacherCourseListModel;
class QMTeacherDetailModel;
class QMTeacherStatueRootModel;

namespace QMTeacherEndpoints {

// The call records, the teachers and the user's teachers are asked for a page at a time
// (QMPageParams).
// A voice call: its steps (begin, cancel, answer, end, the teacher coming, whether to send) and
// its balance, or the call-kit report of a foreign teacher's call.
struct CallParams {
    std::string cid;
    QM_PARAMS(QMParam("cid", &CallParams::cid))
};
// A voice call's record deleted.
struct DeleteCallParams {
    long cid = 0;
    QM_PARAMS(QMParam("cid", &DeleteCallParams::cid))
};
QM_ENDPOINT(callList, QMEndpoint<QMPageParams, QMList<QMChattingRecordModel>>{"voiceTeacher_call_list", QMHTTPMethod::GET});
QM_ENDPOINT(deleteCall, QMEndpoint<DeleteCallParams, QMRawData>{"voiceTeacher_deleteCall", QMHTTPMethod::POST});
QM_ENDPOINT(foreignCalls, QMEndpoint<QMPageParams, QMList<QMForeignChatRecordModel>>{"brivo_calls", QMHTTPMethod::GET});
// A foreign teacher's call record deleted by the user's common id.
struct DeleteForeignCallParams {
    long long ucId = 0;
    std::string cid;
    QM_PARAMS(QMParam("uc_id", &DeleteForeignCallParams::ucId), QMParam("cid", &DeleteForeignCallParams::cid))
};
QM_ENDPOINT(deleteForeignCall, QMEndpoint<DeleteForeignCallParams, QMRawData>{"brivo_del_call", QMHTTPMethod::POST});
// A page of the voice teachers, of a search where a keyword is given.
struct VoiceTeacherPageParams {
    long start = 0;
    long rows = 0;
    std::optional<std::string> keyword{};
    QM_PARAMS(QMParam("start", &VoiceTeacherPageParams::start), QMParam("rows", &VoiceTeacherPageParams::rows),
              QMParam("keyword", &VoiceTeacherPageParams::keyword))
};
QM_ENDPOINT(voiceTeacherList,
            QMEndpoint<VoiceTeacherPageParams, QMList<QMDubTeacherModel>>{"voiceTeacher_teacher_list", QMHTTPMethod::GET});
struct TeacherParams {
    std::string teacherId;
    QM_PARAMS(QMParam("tch_id", &TeacherParams::teacherId))
};
// A voice teacher going online ("type" 1) or offline (2).
struct SwitchOnlineParams {
    long type = 2;
    static SwitchOnlineParams going(bool online) { return {online ? 1 : 2}; }
    QM_PARAMS(QMParam("type", &SwitchOnlineParams::type))
};
QM_ENDPOINT(switchOnline, QMEndpoint<SwitchOnlineParams, QMRawData>{"voiceTeacher_tch_online", QMHTTPMethod::POST,
                                                                    QMReplyCache::None, QMReplyForm::Whole});
// Whether a voice teacher is told when a learner who wants him comes online: "1" or "0".
struct OnlineNoticeParams {
    std::string notice = "1";
    static OnlineNoticeParams told(bool notice) { return {notice ? "1" : "0"}; }
    QM_PARAMS(QMParam("is_notice", &OnlineNoticeParams::notice))
};
QM_ENDPOINT(onlineNotice, QMEndpoint<OnlineNoticeParams, QMRawData>{"voiceTeacher_onlineNotice", QMHTTPMethod::POST,
                                                                    QMReplyCache::None, QMReplyForm::Whole});
QM_ENDPOINT(onlineState, QMEndpoint<TeacherParams, QMRawData>{"voiceTeacher_is_online", QMHTTPMethod::POST, QMReplyCache::None,
                                                              QMReplyForm::Whole});
QM_ENDPOINT(teacherState, QMEndpoint<QMNoParams, QMTeacherStatueRootModel>{"voiceTeacher_is_teacher", QMHTTPMethod::POST,
                                                                           QMReplyCache::None, QMReplyForm::Whole});
// A voice teacher's new call price, in yuan.
struct UpPriceParams {
    double amount = 0;
    QM_PARAMS(QMParam("amount", &UpPriceParams::amount))
};
QM_ENDPOINT(upPrice, QMEndpoint<UpPriceParams, QMRawData>{"voiceTeacher_up_price", QMHTTPMethod::POST});
QM_ENDPOINT(priceList, QMEndpoint<QMNoParams, QMRawData>{"voiceTeacher_priceList", QMHTTPMethod::GET});
QM_ENDPOINT(applyPrivilege, QMEndpoint<QMNoParams, QMRawData>{"voiceTeacher_apply_privilege", QMHTTPMethod::GET});
// The same qualification query as a POST, its whole reply.
QM_ENDPOINT(applyPrivilegeWhole, QMEndpoint<QMNoParams, QMRawData>{"voiceTeacher_apply_privilege", QMHTTPMethod::POST,
                                                                   QMReplyCache::None, QMReplyForm::Whole});
QM_ENDPOINT(applyAdd, QMEndpoint<QMNoParams, QMRawData>{"voiceTeacher_add", QMHTTPMethod::POST, QMReplyCache::None,
                                                        QMReplyForm::Whole});
// A foreign teacher's rating after a call: the call, the teacher, the learner's id and token,
// the text where one was written, his common id and the stars. The rating of a lesson's call
// goes on with the common id again ("u_ucid"), "u_from" "1" and the lesson (ofLesson()).
struct RatingParams {
    long long cid = 0;
    std::string teacherId;
    std::string uid{};
    std::string authToken{};
    std::optional<std::string> content{};
    std::string ucId{};
    long stars = 0;
    std::optional<std::string> lessonUcId{};
    std::optional<std::string> from{};
    std::optional<long long> lessonId{};
    // The same rating, of the call of a lesson.
    RatingParams ofLesson(long long lesson) const {
        RatingParams rating = *this;
        rating.lessonUcId = ucId;
        rating.from = "1";
        rating.lessonId = lesson;
        return rating;
    }
    QM_PARAMS(QMParam("cid", &RatingParams::cid), QMParam("tch_id", &RatingParams::teacherId), QMParam("uid", &RatingParams::uid),
              QMParam("auth_token", &RatingParams::authToken), QMParam("content", &RatingParams::content),
              QMParam("uc_id", &RatingParams::ucId), QMParam("teach_star", &RatingParams::stars),
              QMParam("u_ucid", &RatingParams::lessonUcId), QMParam("u_from", &RatingParams::from),
              QMParam("lesson_id", &RatingParams::lessonId))
};
// The pages of a call ("report_url", "share_url", "deposit_url"): of a call and its teacher, or
// the general ones without either.
struct ReportParams {
    std::optional<long long> cid;
    std::optional<std::string> teacherId;
    QM_PARAMS(QMParam("cid", &ReportParams::cid), QMParam("tch_id", &ReportParams::teacherId))
};
QM_ENDPOINT(voiceComments, QMEndpoint<RatingParams, QMBaseRootModel>{"voiceTeacher_add_comments", QMHTTPMethod::POST,
                                                                     QMReplyCache::None, QMReplyForm::Whole});
QM_ENDPOINT(foreignComments, QMEndpoint<RatingParams, QMBaseRootModel>{"brivo_add_coments", QMHTTPMethod::POST,
                                                                       QMReplyCache::None, QMReplyForm::Whole});
QM_ENDPOINT(report, QMEndpoint<ReportParams, QMRawData>{"voiceTeacher_report", QMHTTPMethod::POST});
QM_ENDPOINT(lessonComments, QMEndpoint<RatingParams, QMRawData>{"brivo_add_comments", QMHTTPMethod::POST});
QM_ENDPOINT(freeChat, QMEndpoint<QMNoParams, QMActionModel>{"free_chat_ten_minutes", QMHTTPMethod::POST, QMReplyCache::None,
                                                            QMReplyForm::Whole});
// The pre-check of a foreign teacher's call: the teacher, the lesson of a lesson's call, and
// "type" "1" when a recharge during a call asks again; then the user's common id, which the
// service fills.
struct ForeignCheckCallParams {
    std::optional<std::string> type{};
    std::string teacherId;
    std::optional<long long> lessonId{};
    std::string ucId{};
    QM_PARAMS(QMParam("type", &ForeignCheckCallParams::type), QMParam("tch_id", &ForeignCheckCallParams::teacherId),
              QMParam("lesson_id", &ForeignCheckCallParams::lessonId), QMParam("uc_id", &ForeignCheckCallParams::ucId))
};
// The pre-checks send "uc_id" "0" when nobody is signed in to the user centre.
QM_ENDPOINT(foreignCheckCall,
            QMEndpoint<ForeignCheckCallParams, QMForeignTeacherCheckModel>{"brivo_check_call", QMHTTPMethod::POST}
                .keepingCallerCommonUserId());
// The pre-check of a voice teacher's call: the teacher, and the learner's id and token as the
// callers give them; then the user's common id, which the service fills.
struct VoiceCheckCallParams {
    std::string teacherId;
    std::optional<std::string> uid{};
    std::optional<std::string> authToken{};
    std::string ucId{};
    QM_PARAMS(QMParam("tch_id", &VoiceCheckCallParams::teacherId), QMParam("uid", &VoiceCheckCallParams::uid),
              QMParam("auth_token", &VoiceCheckCallParams::authToken), QMParam("uc_id", &VoiceCheckCallParams::ucId))
};
QM_ENDPOINT(checkCall, QMEndpoint<VoiceCheckCallParams, QMStartCallTopModel>{"voiceTeacher_check_call", QMHTTPMethod::POST,
                                                                             QMReplyCache::None, QMReplyForm::Whole}
                           .keepingCallerCommonUserId());
// The report of a foreign teacher's call read as an envelope (the call library reads the same
// API its own way).
QM_ENDPOINT(foreignCallInfo, QMEndpoint<CallParams, QMForeignTeacherEndInfoModel>{"brivo_call_info", QMHTTPMethod::POST});
// The voice-teacher call road, each step by the call's "cid".
QM_ENDPOINT(callBegin, QMEndpoint<CallParams, QMStartCallTopModel>{"voiceTeacher_call_begin", QMHTTPMethod::POST,
                                                                   QMReplyCache::None, QMReplyForm::Whole});
QM_ENDPOINT(callCancel, QMEndpoint<CallParams, QMRawData>{"voiceTeacher_call_cancel", QMHTTPMethod::POST, QMReplyCache::None,
                                                          QMReplyForm::Whole});
QM_ENDPOINT(answerBegin, QMEndpoint<CallParams, QMRawData>{"voiceTeacher_answer_begin", QMHTTPMethod::POST, QMReplyCache::None,
                                                           QMReplyForm::Whole});
QM_ENDPOINT(answerEnd, QMEndpoint<CallParams, QMRawData>{"voiceTeacher_answer_end", QMHTTPMethod::POST, QMReplyCache::None,
                                                         QMReplyForm::Whole});
QM_ENDPOINT(teacherComing, QMEndpoint<CallParams, QMStartCallTopModel>{"voiceTeacher_tch_come", QMHTTPMethod::POST,
                                                                       QMReplyCache::None, QMReplyForm::Whole});
QM_ENDPOINT(ifSend, QMEndpoint<CallParams, QMStartCallTopModel>{"voiceTeacher_if_send", QMHTTPMethod::POST, QMReplyCache::None,
                                                                QMReplyForm::Whole});
QM_ENDPOINT(balance, QMEndpoint<CallParams, QMRawData>{"voiceTeacher_balance", QMHTTPMethod::POST, QMReplyCache::None,
                                                       QMReplyForm::Whole});
// The older call road's notices and call-time queries, each of a teacher.
QM_ENDPOINT(callingStart, QMEndpoint<TeacherParams, QMRawData>{"user_callingstart", QMHTTPMethod::POST, QMReplyCache::None,
                                                               QMReplyForm::Whole});
QM_ENDPOINT(callingCancel, QMEndpoint<TeacherParams, QMRawData>{"user_callingcancel", QMHTTPMethod::POST, QMReplyCache::None,
                                                                QMReplyForm::Whole});
QM_ENDPOINT(foreignChattime, QMEndpoint<TeacherParams, QMCallingTopTimeModle>{"brivo_user_chattime", QMHTTPMethod::POST,
                                                                              QMReplyCache::None, QMReplyForm::Whole});
QM_ENDPOINT(chineseChattime, QMEndpoint<TeacherParams, QMCallingTopTimeModle>{"voiceTeacher_user_chattime", QMHTTPMethod::POST,
                                                                              QMReplyCache::None, QMReplyForm::Whole});
QM_ENDPOINT(chattingBegin, QMEndpoint<TeacherParams, QMRawData>{"user_chattingbegin", QMHTTPMethod::POST, QMReplyCache::None,
                                                                QMReplyForm::Whole});
QM_ENDPOINT(chattingEnd, QMEndpoint<TeacherParams, QMRawData>{"user_chattingend", QMHTTPMethod::POST, QMReplyCache::None,
                                                              QMReplyForm::Whole});
QM_ENDPOINT(sendMsg, QMEndpoint<TeacherParams, QMRawData>{"user_sendmsg", QMHTTPMethod::POST, QMReplyCache::None,
                                                          QMReplyForm::Whole});
// A page of a foreign teacher's comments, the numbers as numbers.
struct CommentsPageParams {
    long long teacherId = 0;
    long long start = 0;
    long rows = 0;
    QM_PARAMS(QMParam("tch_id", &CommentsPageParams::teacherId), QMParam("start", &CommentsPageParams::start),
              QMParam("rows", &CommentsPageParams::rows))
};
QM_ENDPOINT(teacherComments, QMEndpoint<CommentsPageParams, QMTeacherCommentsModel>{"brivo_comments", QMHTTPMethod::GET,
                                                                                    QMReplyCache::None, QMReplyForm::Whole});
QM_ENDPOINT(teacherDetail, QMEndpoint<TeacherParams, QMTeacherDetailModel>{"brivo_teacher_detail", QMHTTPMethod::GET,
                                                                           QMReplyCache::None, QMReplyForm::Whole});
// Collecting a teacher ("type" 2 takes him out again; a voice teacher with "kind" 2).
struct CollectParams {
    std::string teacherId;
    std::optional<std::string> kind{};
    std::optional<std::string> type{};
    QM_PARAMS(QMParam("tch_id", &CollectParams::teacherId), QMParam("kind", &CollectParams::kind),
              QMParam("type", &CollectParams::type))
};
QM_ENDPOINT(collectTeacher, QMEndpoint<CollectParams, QMBaseRootModel>{"user_collect", QMHTTPMethod::POST, QMReplyCache::None,
                                                                       QMReplyForm::Whole});
QM_ENDPOINT(muchLesson, QMEndpoint<TeacherParams, QMTeacherCourseListModel>{"brivo_lesson_muchlesson", QMHTTPMethod::GET});
// The foreign-teacher list of a tab, as texts: online teachers only where "is_online" is given,
// a keyword where one is, the rows held and the page's size where one is (a list asked for
// without a query sends none of them).
struct TeacherQueryParams {
    std::optional<std::string> isOnline{};
    std::optional<std::string> keyword{};
    std::optional<std::string> start{};
    std::optional<std::string> rows{};
    QM_PARAMS(QMParam("is_online", &TeacherQueryParams::isOnline), QMParam("q", &TeacherQueryParams::keyword),
              QMParam("start", &TeacherQueryParams::start), QMParam("rows", &TeacherQueryParams::rows))
};
// The foreign-teacher search, as numbers: the rows held, the keyword where one is, the page's size.
struct TeacherSearchParams {
    long start = 0;
    std::optional<std::string> keyword;
    long rows = 0;
    QM_PARAMS(QMParam("start", &TeacherSearchParams::start), QMParam("q", &TeacherSearchParams::keyword),
              QMParam("rows", &TeacherSearchParams::rows))
};
QM_ENDPOINT(foreignTeacherList,
            QMEndpoint<TeacherQueryParams, QMList<QMForeignerTeacherModel>>{"brivo_teacher_list", QMHTTPMethod::GET});
// The same list searched (the same request on the wire, so the table lists it once).
inline constexpr auto foreignTeacherSearch = foreignTeacherList.sending<TeacherSearchParams>();
QM_ENDPOINT(myTeachers, QMEndpoint<QMPageParams, QMList<QMDubTeacherModel>>{"voiceTeacher_my_teacher", QMHTTPMethod::GET});
// The uploaded picture of a call, which the share then shows.
struct ScreenPicParams {
    std::string uid{};
    std::string cid;
    std::string picUrl;
    QM_PARAMS(QMParam("uid", &ScreenPicParams::uid), QMParam("cid", &ScreenPicParams::cid),
              QMParam("pic_url", &ScreenPicParams::picUrl))
};
QM_ENDPOINT(foreignScreenPic, QMEndpoint<ScreenPicParams, QMRawData>{"brivo_screenPic", QMHTTPMethod::POST});
QM_ENDPOINT(voiceScreenPic, QMEndpoint<ScreenPicParams, QMRawData>{"voiceTeacher_screenPic", QMHTTPMethod::POST});

}  // namespace QMTeacherEndpoints
