#pragma once
// The profile API: the collection, the places (cities and schools), the push settings, the
// feedback, the personal centre's counts and links, the profile edits and the invite code,
// declared once, each with the parameters it sends.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMMessageCenterMainModel;
class QMSchoolListRootModel;
class QMSwitchLocationModel;

namespace QMProfileEndpoints {

// The collection, page by page (QMPageParams); its data read as JSON.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> myCourses{"course_my_courses", QMHTTPMethod::GET};
struct DeleteCollectParams {
    std::string collectIds;   // "collect_id": one id, or several joined by ","
    std::string albumId;      // "album_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> deleteCollect{"course_delete_collect", QMHTTPMethod::POST};
// A course or an album collected, uncollected or asked about; an absent id leaves its key out.
struct CollectParams {
    std::optional<std::string> courseId;   // "course_id"
    std::optional<std::string> albumId{};    // "album_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> collect{"course_collect", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> cancelCollect{"course_cancel_collect", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> checkCollect{"course_check_collect", QMHTTPMethod::GET};

// The cities, and a page of the schools of a place and stage, of a search's keyword where one is
// given; the whole replies.
struct SchoolListParams {
    std::string areaId;                   // "area_id"; "0" (with stage 0) for an office worker
    long stage = 0;                       // "typeid"
    long rows = 0;                        // "rows"
    long start = 0;                       // "start"
    std::optional<std::string> keyword;   // "keyword"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMSwitchLocationModel> areaList{"basic_area_list", QMHTTPMethod::GET, QMReplyCache::None,
                                                            QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMSchoolListRootModel> schoolList{"user_school_list", QMHTTPMethod::GET,
                                                              QMReplyCache::None, QMReplyForm::Whole};

// The push switches, and turning one on or off.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> pushInfo{"user_pushinfo", QMHTTPMethod::GET};
struct ChangePushParams {
    std::string type{};   // "type": the switch's kind
    bool open = false;  // "status": 1 on, 0 off
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> changePush{"userr_change_push", QMHTTPMethod::GET};
struct FeedbackParams {
    std::string content;   // "content"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> feedback{"public_feedback", QMHTTPMethod::POST, QMReplyCache::None,
                                                QMReplyForm::Whole};

// The personal centre: the invitation reward notice ("if_remind", "message"), the message
// centre's unread counts, the subtitle group's link ("title", "url"), and the profile fields
// an edit screen changes.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> invitation{"activity_invitation", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMMessageCenterMainModel> messageCenter{"messages_index", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> ugcInfo{"member_ugcInfo", QMHTTPMethod::GET};
// The user's profile fields changed: only those given are sent. A new identity clears the
// stage, school and area ("typeid" 0, empty texts) with it.
struct EditMemberParams {
    std::optional<std::string> nickname{};    // "nickname"
    std::optional<std::string> birthday{};    // "birthday"
    std::optional<std::string> sex{};         // "sex": "1" or "2"
    std::optional<std::string> signature{};   // "signature"
    std::optional<long> station{};            // "station": the identity
    std::optional<long> stage{};              // "typeid": the learning stage
    std::optional<std::string> school{};      // "school": its id, or the name of one the user added
    std::optional<std::string> area{};        // "area"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> editMember{"user_edit_member", QMHTTPMethod::POST};

// The invite code: who invited the user, and entering a code.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> inviteInfo{"member_invite_info", QMHTTPMethod::GET};
struct InviteParams {
    std::string code;   // "code"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> invite{"member_invite", QMHTTPMethod::POST};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMProfileEndpoints
