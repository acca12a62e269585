#pragma once
// The profile API: the collection, the places (cities and schools), the push settings, the
// feedback, the personal centre's counts and links, the profile edits and the invite code,
// declared once, each with the parameters it sends: a struct whose field table writes the keys
// in the order they go.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMMessageCenterMainModel;
class QMSchoolListRootModel;
class QMSwitchLocationModel;

namespace QMProfileEndpoints {

// The collection, page by page; its data read as JSON.
QM_ENDPOINT(myCourses, QMEndpoint<QMPageParams, QMRawData>{"course_my_courses", QMHTTPMethod::GET});
// Courses taken out of the collection: one id, or several joined by ",".
struct DeleteCollectParams {
    std::string collectIds;
    std::string albumId;
    QM_PARAMS(QMParam("collect_id", &DeleteCollectParams::collectIds), QMParam("album_id", &DeleteCollectParams::albumId))
};
QM_ENDPOINT(deleteCollect, QMEndpoint<DeleteCollectParams, QMRawData>{"course_delete_collect", QMHTTPMethod::POST});
// A course or an album collected, uncollected or asked about; an absent id leaves its key out.
struct CollectParams {
    std::optional<std::string> courseId;
    std::optional<std::string> albumId{};
    QM_PARAMS(QMParam("course_id", &CollectParams::courseId), QMParam("album_id", &CollectParams::albumId))
};
QM_ENDPOINT(collect, QMEndpoint<CollectParams, QMRawData>{"course_collect", QMHTTPMethod::POST});
QM_ENDPOINT(cancelCollect, QMEndpoint<CollectParams, QMRawData>{"course_cancel_collect", QMHTTPMethod::POST});
QM_ENDPOINT(checkCollect, QMEndpoint<CollectParams, QMRawData>{"course_check_collect", QMHTTPMethod::GET});

// The cities, and a page of the schools of a place and stage ("typeid"; area "0" with stage 0
// for an office worker), of a search's keyword where one is given; the whole replies.
struct SchoolListParams {
    std::string areaId;
    long stage = 0;
    long rows = 0;
    long start = 0;
    std::optional<std::string> keyword{};
    QM_PARAMS(QMParam("area_id", &SchoolListParams::areaId), QMParam("typeid", &SchoolListParams::stage),
              QMParam("rows", &SchoolListParams::rows), QMParam("start", &SchoolListParams::start),
              QMParam("keyword", &SchoolListParams::keyword))
};
QM_ENDPOINT(areaList, QMEndpoint<QMNoParams, QMSwitchLocationModel>{"basic_area_list", QMHTTPMethod::GET, QMReplyCache::None,
                                                                    QMReplyForm::Whole});
QM_ENDPOINT(schoolList, QMEndpoint<SchoolListParams, QMSchoolListRootModel>{"user_school_list", QMHTTPMethod::GET,
                                                                            QMReplyCache::None, QMReplyForm::Whole});

// The push switches, and turning one of a kind on ("status" 1) or off (0).
QM_ENDPOINT(pushInfo, QMEndpoint<QMNoParams, QMRawData>{"user_pushinfo", QMHTTPMethod::GET});
struct ChangePushParams {
    std::string type{};
    long status = 0;
    QM_PARAMS(QMParam("type", &ChangePushParams::type), QMParam("status", &ChangePushParams::status))
};
QM_ENDPOINT(changePush, QMEndpoint<ChangePushParams, QMRawData>{"userr_change_push", QMHTTPMethod::GET});
struct FeedbackParams {
    std::string content;
    QM_PARAMS(QMParam("content", &FeedbackParams::content))
};
QM_ENDPOINT(feedback, QMEndpoint<FeedbackParams, QMRawData>{"public_feedback", QMHTTPMethod::POST, QMReplyCache::None,
                                                            QMReplyForm::Whole});

// The personal centre: the invitation reward notice ("if_remind", "message"), the message
// centre's unread counts, the subtitle group's link ("title", "url"), and the profile fields
// an edit screen changes.
QM_ENDPOINT(invitation, QMEndpoint<QMNoParams, QMRawData>{"activity_invitation", QMHTTPMethod::GET});
QM_ENDPOINT(messageCenter, QMEndpoint<QMNoParams, QMMessageCenterMainModel>{"messages_index", QMHTTPMethod::GET});
QM_ENDPOINT(ugcInfo, QMEndpoint<QMNoParams, QMRawData>{"member_ugcInfo", QMHTTPMethod::GET});
// The user's profile fields changed: only those given are sent. The sex is "1" or "2", the
// station the identity, "typeid" the learning stage, the school its id or the name of one the
// user added. A new identity clears the stage, school and area ("typeid" 0, empty texts) with it.
struct EditMemberParams {
    std::optional<std::string> nickname{};
    std::optional<std::string> birthday{};
    std::optional<std::string> sex{};
    std::optional<std::string> signature{};
    std::optional<long> station{};
    std::optional<long> stage{};
    std::optional<std::string> school{};
    std::optional<std::string> area{};
    QM_PARAMS(QMParam("nickname", &EditMemberParams::nickname), QMParam("birthday", &EditMemberParams::birthday),
              QMParam("sex", &EditMemberParams::sex), QMParam("signature", &EditMemberParams::signature),
              QMParam("station", &EditMemberParams::station), QMParam("typeid", &EditMemberParams::stage),
              QMParam("school", &EditMemberParams::school), QMParam("area", &EditMemberParams::area))
};
QM_ENDPOINT(editMember, QMEndpoint<EditMemberParams, QMRawData>{"user_edit_member", QMHTTPMethod::POST});

// The invite code: who invited the user, and entering a code.
QM_ENDPOINT(inviteInfo, QMEndpoint<QMNoParams, QMRawData>{"member_invite_info", QMHTTPMethod::GET});
struct InviteParams {
    std::string code;
    QM_PARAMS(QMParam("code", &InviteParams::code))
};
QM_ENDPOINT(invite, QMEndpoint<InviteParams, QMRawData>{"member_invite", QMHTTPMethod::POST});

}  // namespace QMProfileEndpoints
