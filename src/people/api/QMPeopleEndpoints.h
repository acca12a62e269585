#pragma once
// The people API: friends and recommendations, a person's page (profile, works, photos, groups,
// lessons, strategies), follows and fans, blocking, and the user's avatar and cover, declared
// once. A caller that reads a reply otherwise than the people services (the whole reply, or the
// data as JSON) takes a view of the same declaration (QMEndpoint::whole(), raw()). Each
// request's parameters are a struct beside it, whose field table is what the request sends, keys
// in the order they go; an absent field sends no key.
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
    std::string memberId;
    QM_PARAMS(QMParam("member_id", &MemberParams::memberId))
};
// A page of what a person has: works, photos, groups, lessons, modules, strategies.
struct MemberPageParams {
    std::string memberId;
    long start = 0;
    long rows = 0;
    QM_PARAMS(QMParam("member_id", &MemberPageParams::memberId), QMParam("start", &MemberPageParams::start),
              QMParam("rows", &MemberPageParams::rows))
};
// The key of an uploaded picture: a new photo, avatar or cover.
struct ImageKeyParams {
    std::string imgKey;
    QM_PARAMS(QMParam("img_key", &ImageKeyParams::imgKey))
};

// Recommended friends of a kind, and a page of them.
struct FriendsParams {
    long long type = 0;
    std::optional<long long> start{};
    std::optional<long long> rows{};
    QM_PARAMS(QMParam("type", &FriendsParams::type), QMParam("start", &FriendsParams::start), QMParam("rows", &FriendsParams::rows))
};
QM_ENDPOINT(newFriends, QMEndpoint<FriendsParams, QMList<QMULUserModel>>{"user_fansrecommentsimplenew", QMHTTPMethod::GET});
QM_ENDPOINT(newFriendGroups, QMEndpoint<QMNoParams, QMList<QMFriendTypeDataModel>>{"user_fansrecommentnew", QMHTTPMethod::GET});
QM_ENDPOINT(discoverGroups, QMEndpoint<QMNoParams, QMList<QMFriendTypeDataModel>>{"user_fansrecommentdicover", QMHTTPMethod::GET});
QM_ENDPOINT(friendsPage, QMEndpoint<FriendsParams, QMList<QMULUserModel>>{"user_fansrecommentlist", QMHTTPMethod::GET});
// The address book, encoded, matched against the users.
struct MatchContactsParams {
    std::optional<std::string> contacts;
    QM_PARAMS(QMParam("contacts", &MatchContactsParams::contacts))
};
QM_ENDPOINT(matchContacts, QMEndpoint<MatchContactsParams, QMRawData>{"user_fansrecommentmatchcontacts", QMHTTPMethod::POST});
// The person's profile.
// The request layer declares it (the login reads the member flag from it); the person page maps it.
QM_ENDPOINT(memberIndex, QMNetEndpoints::memberIndex.as<QMOtherPersonHomePagePersonModel>().sending<MemberParams>());
// Blocking the person and lifting the block.
struct BlackParams {
    std::string blackUid;
    std::string uid;
    QM_PARAMS(QMParam("black_uid", &BlackParams::blackUid), QMParam("uid", &BlackParams::uid))
};
QM_ENDPOINT(blackAdd, QMEndpoint<BlackParams, QMRawData>{"black_add", QMHTTPMethod::POST});
QM_ENDPOINT(blackCancel, QMEndpoint<BlackParams, QMRawData>{"black_cancel", QMHTTPMethod::POST});
// A page of a person's follows, fans or visitors, or of the users found or in fashion; only
// the fields given are sent.
struct UserListParams {
    std::optional<std::string> memberId{};
    std::optional<std::string> keyword{};
    std::optional<std::string> start{};
    std::optional<std::string> rows;
    QM_PARAMS(QMParam("member_id", &UserListParams::memberId), QMParam("keyword", &UserListParams::keyword),
              QMParam("start", &UserListParams::start), QMParam("rows", &UserListParams::rows))
};
QM_ENDPOINT(follows, QMEndpoint<UserListParams, QMULUserPageModel>{"member_follows", QMHTTPMethod::GET});
QM_ENDPOINT(fans, QMEndpoint<UserListParams, QMULUserPageModel>{"member_fans", QMHTTPMethod::GET});
QM_ENDPOINT(visitors, QMEndpoint<UserListParams, QMULUserPageModel>{"member_visitor", QMHTTPMethod::GET});
// The users whose name matches, read from the whole reply.
QM_ENDPOINT(searchUsers, QMEndpoint<UserListParams, QMList<QMULUserModel>>{"search_search_user", QMHTTPMethod::POST});
QM_ENDPOINT(hotUsers, QMEndpoint<UserListParams, QMList<QMULUserModel>>{"search_hot_user", QMHTTPMethod::GET});
// Following a person, unfollowing, or following several (ids each followed by ",").
struct FansParams {
    std::optional<std::string> fansUid;
    QM_PARAMS(QMParam("fans_uid", &FansParams::fansUid))
};
// A followed person pinned or unpinned; only the fields given are sent.
struct FansTopParams {
    std::optional<std::string> autoToken{};
    std::optional<std::string> uid{};
    std::optional<std::string> memberId{};
    std::optional<std::string> type{};
    QM_PARAMS(QMParam("auto_token", &FansTopParams::autoToken), QMParam("uid", &FansTopParams::uid),
              QMParam("member_id", &FansTopParams::memberId), QMParam("type", &FansTopParams::type))
};
QM_ENDPOINT(fansAdd, QMEndpoint<FansParams, QMRawData>{"fans_add", QMHTTPMethod::POST});
QM_ENDPOINT(fansDelete, QMEndpoint<FansParams, QMRawData>{"fans_delete", QMHTTPMethod::POST});
QM_ENDPOINT(fansBatchAdd, QMEndpoint<FansParams, QMRawData>{"fans_batchAdd", QMHTTPMethod::POST});
QM_ENDPOINT(fansSetTop, QMEndpoint<FansTopParams, QMRawData>{"fans_set_top", QMHTTPMethod::POST});
QM_ENDPOINT(fansCancelTop, QMEndpoint<FansTopParams, QMRawData>{"fans_cancel_top", QMHTTPMethod::POST});
QM_ENDPOINT(changeCover, QMEndpoint<ImageKeyParams, QMRawData>{"photo_changeCover", QMHTTPMethod::POST, QMReplyCache::None,
                                                               QMReplyForm::Whole});
QM_ENDPOINT(memberPhoto, QMEndpoint<MemberPageParams, QMPhotoDataModel>{"member_photo", QMHTTPMethod::GET});
// Photos deleted, ids joined by ",".
struct PhotoDeleteParams {
    std::string photoIds;
    QM_PARAMS(QMParam("photo_id", &PhotoDeleteParams::photoIds))
};
QM_ENDPOINT(photoDelete, QMEndpoint<PhotoDeleteParams, QMPhotoDataModel>{"photo_delete", QMHTTPMethod::GET});
// A photo or an avatar goes as the picture's key, or as the picture itself (an upload, no other
// parameters).
QM_ENDPOINT(photoAdd, QMEndpoint<ImageKeyParams, QMRawData>{"photo_add", QMHTTPMethod::POST});
QM_ENDPOINT(changeAvatar, QMEndpoint<ImageKeyParams, QMRawData>{"user_change_avatar", QMHTTPMethod::POST});
QM_ENDPOINT(joinedGroups, QMEndpoint<MemberPageParams, QMPersonGroupDataModel>{"group_memberGroupList", QMHTTPMethod::GET});
QM_ENDPOINT(joinedLessons, QMEndpoint<MemberPageParams, QMPersonCourseDataModel>{"brivo_lessonmemberjoin", QMHTTPMethod::GET});
QM_ENDPOINT(modules, QMEndpoint<MemberPageParams, QMRawData>{"member_moudeList", QMHTTPMethod::GET});
QM_ENDPOINT(boughtStrategies,
            QMEndpoint<MemberPageParams, QMList<QMUserBoughtStrategyModel>>{"album_memberStrate", QMHTTPMethod::GET});
QM_ENDPOINT(madeStrategies, QMEndpoint<MemberPageParams, QMList<QMUserMadeStrategyModel>>{"album_strateAuthor", QMHTTPMethod::GET});
// Whole replies: a page ("data", a status above 0 for a good one) and a removal (the
// failed removal's body may carry a "msg"). A page names the user and his token, and the rows
// held and the page's size as the texts they go as.
struct BlackListPageParams {
    std::string uid;
    std::string authToken;
    std::string start = "0";
    std::string rows = "0";
    QM_PARAMS(QMParam("uid", &BlackListPageParams::uid), QMParam("auth_token", &BlackListPageParams::authToken),
              QMParam("start", &BlackListPageParams::start), QMParam("rows", &BlackListPageParams::rows))
};
QM_ENDPOINT(blackList, QMEndpoint<BlackListPageParams, QMRawData>{"black_lists", QMHTTPMethod::GET, QMReplyCache::None,
                                                                  QMReplyForm::Whole});

}  // namespace QMPeopleEndpoints
