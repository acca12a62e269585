#pragma once
// The people API: friends and recommendations, a person's page (profile, works, photos, groups,
// lessons, strategies), follows and fans, blocking, and the user's avatar and cover, declared
// once. A caller that reads a reply otherwise than the people services (the whole reply, or the
// data as JSON) takes a view of the same declaration (QMEndpoint::whole(), raw()). Each
// request's parameters are a struct beside it, whose json() is what the request sends; an absent
// field sends no key.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"
#include "src/net/api/QMNetEndpoints.h"

#include <optional>
#include <string>

class QMFriendTypeDataModel;
class QMOtherPersonHomePagePersonModel;
class QMPersonCourseDataModel;
class QMPersonGroupDataModel;
class QMPhotoDataModel;
class QMULUserModel;
class QMULUserPageModel;
class QMUserBoughtStrategyModel;
class QMUserMadeStrategyModel;

namespace QMPeopleEndpoints {

// A person: the profile and the pinned works.
struct MemberParams {
    std::string memberId;   // "member_id"
    Json json() const;
};
// A page of what a person has: works, photos, groups, lessons, modules, strategies.
struct MemberPageParams {
    std::string memberId;   // "member_id"
    long start = 0;         // "start"
    long rows = 0;          // "rows"
    Json json() const;
};
// The key of an uploaded picture: a new photo, avatar or cover.
struct ImageKeyParams {
    std::string imgKey;   // "img_key"
    Json json() const;
};

// Recommended friends of a kind, and a page of them.
struct FriendsParams {
    long long type = 0;                  // "type"
    std::optional<long long> start{};    // "start"
    std::optional<long long> rows{};     // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMULUserModel>> newFriends{"user_fansrecommentsimplenew", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMFriendTypeDataModel>> newFriendGroups{"user_fansrecommentnew", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMFriendTypeDataModel>> discoverGroups{"user_fansrecommentdicover", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMULUserModel>> friendsPage{"user_fansrecommentlist", QMHTTPMethod::GET};
// The address book, encoded, matched against the users.
struct MatchContactsParams {
    std::optional<std::string> contacts;   // "contacts"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> matchContacts{"user_fansrecommentmatchcontacts", QMHTTPMethod::POST};
// The person's profile (MemberParams).
// The request layer declares it (the login reads the member flag from it); the person page maps it.
inline constexpr QMEndpoint<QMJsonParams, QMOtherPersonHomePagePersonModel> memberIndex =
    QMNetEndpoints::memberIndex.as<QMOtherPersonHomePagePersonModel>();
// Blocking the person and lifting the block.
struct BlackParams {
    std::string blackUid;   // "black_uid"
    std::string uid;        // "uid"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> blackAdd{"black_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> blackCancel{"black_cancel", QMHTTPMethod::POST};
// A page of a person's follows, fans or visitors, or of the users found or in fashion; only
// the fields given are sent.
struct UserListParams {
    std::optional<std::string> memberId{};   // "member_id"
    std::optional<std::string> keyword{};    // "keyword"
    std::optional<std::string> start{};      // "start"
    std::optional<std::string> rows;       // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMULUserPageModel> follows{"member_follows", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMULUserPageModel> fans{"member_fans", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMULUserPageModel> visitors{"member_visitor", QMHTTPMethod::GET};
// The users whose name matches (UserListParams), read from the whole reply.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMULUserModel>> searchUsers{"search_search_user", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMULUserModel>> hotUsers{"search_hot_user", QMHTTPMethod::GET};
// Following a person, unfollowing, or following several (ids each followed by ",").
struct FansParams {
    std::optional<std::string> fansUid;   // "fans_uid"
    Json json() const;
};
// A followed person pinned or unpinned; only the fields given are sent.
struct FansTopParams {
    std::optional<std::string> autoToken{};   // "auto_token"
    std::optional<std::string> uid{};         // "uid"
    std::optional<std::string> memberId{};    // "member_id"
    std::optional<std::string> type{};        // "type"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> fansAdd{"fans_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> fansDelete{"fans_delete", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> fansBatchAdd{"fans_batchAdd", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> fansSetTop{"fans_set_top", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> fansCancelTop{"fans_cancel_top", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> changeCover{"photo_changeCover", QMHTTPMethod::POST,
                                                   QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMPhotoDataModel> memberPhoto{"member_photo", QMHTTPMethod::GET};
// Photos deleted, ids joined by ",".
struct PhotoDeleteParams {
    std::string photoIds;   // "photo_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMPhotoDataModel> photoDelete{"photo_delete", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> photoAdd{"photo_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> changeAvatar{"user_change_avatar", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMPersonGroupDataModel> joinedGroups{"group_memberGroupList", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMPersonCourseDataModel> joinedLessons{"brivo_lessonmemberjoin", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> modules{"member_moudeList", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMUserBoughtStrategyModel>> boughtStrategies{"album_memberStrate", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMUserMadeStrategyModel>> madeStrategies{"album_strateAuthor", QMHTTPMethod::GET};
// Whole replies: a page ("data", a status above 0 for a good one) and a removal (the
// failed removal's body may carry a "msg"). A page names the user and his token, and the rows
// held and the page's size as texts.
struct BlackListPageParams {
    std::string uid;         // "uid"
    std::string authToken;   // "auth_token"
    long start = 0;          // "start", sent as text
    long rows = 0;           // "rows", sent as text
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> blackList{"black_lists", QMHTTPMethod::GET,
                                                 QMReplyCache::None, QMReplyForm::Whole};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMPeopleEndpoints
