#pragma once
// The teachers API: voice and foreign teachers, their lists, pages and comments, the online state,
// prices, calls and their records, ratings and reports, declared once. A caller that reads a
// reply otherwise than the teachers' services takes a view of the same declaration
// (QMEndpoint::whole(), raw()). Each request's parameters are a struct beside it, whose json()
// is what the request sends, keys in the order they go.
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
    std::string cid;   // "cid"
    Json json() const;
};
// A voice call's record deleted.
struct DeleteCallParams {
    long cid = 0;   // "cid"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMChattingRecordModel>> callList{"voiceTeacher_call_list", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> deleteCall{"voiceTeacher_deleteCall", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMForeignChatRecordModel>> foreignCalls{"brivo_calls", QMHTTPMethod::GET};
// A foreign teacher's call record deleted by the user's common id.
struct DeleteForeignCallParams {
    long long ucId = 0;   // "uc_id"
    std::string cid;      // "cid"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> deleteForeignCall{"brivo_del_call", QMHTTPMethod::POST};
// A page of the voice teachers, of a search where a keyword is given.
struct VoiceTeacherPageParams {
    long start = 0;                        // "start"
    long rows = 0;                         // "rows"
    std::optional<std::string> keyword;    // "keyword"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMDubTeacherModel>> voiceTeacherList{"voiceTeacher_teacher_list", QMHTTPMethod::GET};
struct TeacherParams {
    std::string teacherId;   // "tch_id"
    Json json() const;
};
// A voice teacher going online ("type" 1) or offline (2).
struct SwitchOnlineParams {
    bool online = false;   // "type"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> switchOnline{"voiceTeacher_tch_online", QMHTTPMethod::POST,
                                                    QMReplyCache::None, QMReplyForm::Whole};
// Whether a voice teacher is told when a learner who wants him comes online.
struct OnlineNoticeParams {
    bool notice = true;   // "is_notice": "1" or "0"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> onlineNotice{"voiceTeacher_onlineNotice", QMHTTPMethod::POST,
                                                    QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> onlineState{"voiceTeacher_is_online", QMHTTPMethod::POST,
                                                   QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMTeacherStatueRootModel> teacherState{"voiceTeacher_is_teacher", QMHTTPMethod::POST,
                                                                   QMReplyCache::None, QMReplyForm::Whole};
// A voice teacher's new call price, in yuan.
struct UpPriceParams {
    double amount = 0;   // "amount"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> upPrice{"voiceTeacher_up_price", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> priceList{"voiceTeacher_priceList", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> applyPrivilege{"voiceTeacher_apply_privilege", QMHTTPMethod::GET};
// The same qualification query as a POST, its whole reply.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> applyPrivilegeWhole{"voiceTeacher_apply_privilege", QMHTTPMethod::POST,
                                                           QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> applyAdd{"voiceTeacher_add", QMHTTPMethod::POST,
                                                QMReplyCache::None, QMReplyForm::Whole};
// A foreign teacher's rating after a call: the call, the teacher, the learner's id and token,
// the text where one was written, his common id and the stars. The rating of a lesson's call
// goes on with "u_ucid" (the common id again), "u_from" "1" and the lesson.
struct RatingParams {
    long long cid = 0;                    // "cid"
    std::string teacherId;                // "tch_id"
    std::string uid{};                      // "uid"
    std::string authToken{};                // "auth_token"
    std::optional<std::string> content{};   // "content"
    std::string ucId{};                     // "uc_id"
    long stars = 0;                       // "teach_star"
    std::optional<long long> lessonId{};    // "lesson_id", after "u_ucid" and "u_from"
    Json json() const;
};
// The pages of a call ("report_url", "share_url", "deposit_url"): of a call and its teacher, or
// the general ones without either.
struct ReportParams {
    std::optional<long long> cid;          // "cid"
    std::optional<std::string> teacherId;  // "tch_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMBaseRootModel> voiceComments{"voiceTeacher_add_comments", QMHTTPMethod::POST,
                                                           QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMBaseRootModel> foreignComments{"brivo_add_coments", QMHTTPMethod::POST,
                                                             QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> report{"voiceTeacher_report", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> lessonComments{"brivo_add_comments", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMActionModel> freeChat{"free_chat_ten_minutes", QMHTTPMethod::POST,
                                                    QMReplyCache::None, QMReplyForm::Whole};
// The pre-check of a foreign teacher's call: the teacher, the lesson of a lesson's call, and
// "type" "1" when a recharge during a call asks again. The service puts "uc_id" after them.
struct ForeignCheckCallParams {
    std::optional<std::string> type{};    // "type"
    std::string teacherId;              // "tch_id"
    std::optional<long long> lessonId{};  // "lesson_id"
    Json json() const;
};
// The pre-checks send "uc_id" "0" when nobody is signed in to the user centre.
inline constexpr QMEndpoint<QMJsonParams, QMForeignTeacherCheckModel> foreignCheckCall =
    QMEndpoint<QMJsonParams, QMForeignTeacherCheckModel>{"brivo_check_call", QMHTTPMethod::POST}.keepingCallerCommonUserId();
// The pre-check of a voice teacher's call: the teacher, and the learner's id and token as the
// callers give them. The service puts "uc_id" after them.
struct VoiceCheckCallParams {
    std::string teacherId;                 // "tch_id"
    std::optional<std::string> uid{};        // "uid"
    std::optional<std::string> authToken{};  // "auth_token"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMStartCallTopModel> checkCall =
    QMEndpoint<QMJsonParams, QMStartCallTopModel>{"voiceTeacher_check_call", QMHTTPMethod::POST, QMReplyCache::None,
                                                  QMReplyForm::Whole}
        .keepingCallerCommonUserId();
// The report of a foreign teacher's call read as an envelope (the call library reads the same
// API its own way).
inline constexpr QMEndpoint<QMJsonParams, QMForeignTeacherEndInfoModel> foreignCallInfo{"brivo_call_info", QMHTTPMethod::POST};
// The voice-teacher call road, each step by the call's "cid".
inline constexpr QMEndpoint<QMJsonParams, QMStartCallTopModel> callBegin{"voiceTeacher_call_begin", QMHTTPMethod::POST,
                                                           QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> callCancel{"voiceTeacher_call_cancel", QMHTTPMethod::POST,
                                                  QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> answerBegin{"voiceTeacher_answer_begin", QMHTTPMethod::POST,
                                                   QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> answerEnd{"voiceTeacher_answer_end", QMHTTPMethod::POST,
                                                 QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMStartCallTopModel> teacherComing{"voiceTeacher_tch_come", QMHTTPMethod::POST,
                                                               QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMStartCallTopModel> ifSend{"voiceTeacher_if_send", QMHTTPMethod::POST,
                                                        QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> balance{"voiceTeacher_balance", QMHTTPMethod::POST,
                                               QMReplyCache::None, QMReplyForm::Whole};
// The older call road's notices and call-time queries, each of a teacher ("tch_id").
inline constexpr QMEndpoint<QMJsonParams, QMRawData> callingStart{"user_callingstart", QMHTTPMethod::POST,
                                                    QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> callingCancel{"user_callingcancel", QMHTTPMethod::POST,
                                                     QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMCallingTopTimeModle> foreignChattime{"brivo_user_chattime", QMHTTPMethod::POST,
                                                                   QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMCallingTopTimeModle> chineseChattime{"voiceTeacher_user_chattime", QMHTTPMethod::POST,
                                                                   QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> chattingBegin{"user_chattingbegin", QMHTTPMethod::POST,
                                                     QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> chattingEnd{"user_chattingend", QMHTTPMethod::POST,
                                                   QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> sendMsg{"user_sendmsg", QMHTTPMethod::POST,
                                               QMReplyCache::None, QMReplyForm::Whole};
// A page of a foreign teacher's comments, the numbers as numbers.
struct CommentsPageParams {
    long long teacherId = 0;   // "tch_id"
    long long start = 0;       // "start"
    long rows = 0;             // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMTeacherCommentsModel> teacherComments{"brivo_comments", QMHTTPMethod::GET,
                                                                    QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMTeacherDetailModel> teacherDetail{"brivo_teacher_detail", QMHTTPMethod::GET,
                                                                QMReplyCache::None, QMReplyForm::Whole};
// Collecting a teacher ("type" 2 takes him out again; a voice teacher with "kind" 2).
struct CollectParams {
    std::string teacherId;               // "tch_id"
    std::optional<std::string> kind{};     // "kind"
    std::optional<std::string> type{};     // "type"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMBaseRootModel> collectTeacher{"user_collect", QMHTTPMethod::POST,
                                                            QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMTeacherCourseListModel> muchLesson{"brivo_lesson_muchlesson", QMHTTPMethod::GET};
// The foreign-teacher list of a tab, as texts: online teachers only where "is_online" is given,
// a keyword where one is, the rows held and the page's size where one is.
struct TeacherQueryParams {
    std::optional<std::string> isOnline{};   // "is_online"
    std::optional<std::string> keyword{};    // "q"
    std::string start = "0";               // "start"
    std::optional<std::string> rows;       // "rows"
    Json json() const;
};
// The foreign-teacher search, as numbers: the rows held, the keyword where one is, the page's size.
struct TeacherSearchParams {
    long start = 0;                        // "start"
    std::optional<std::string> keyword;    // "q"
    long rows = 0;                         // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMForeignerTeacherModel>> foreignTeacherList{"brivo_teacher_list", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMDubTeacherModel>> myTeachers{"voiceTeacher_my_teacher", QMHTTPMethod::GET};
// POST "brivo_screenPic" or "voiceTeacher_screenPic": the uploaded picture of the call, which
// the share then shows.
struct ScreenPicParams {
    std::string uid{};      // "uid"
    std::string cid;      // "cid"
    std::string picUrl;   // "pic_url"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> foreignScreenPic{"brivo_screenPic", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> voiceScreenPic{"voiceTeacher_screenPic", QMHTTPMethod::POST};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMTeacherEndpoints
