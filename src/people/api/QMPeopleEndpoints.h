#pragma once
// The people API: friends and recommendations, a person's page (profile, works, photos, groups,
// lessons, strategies), follows and fans, blocking, and the user's avatar and cover, declared
// once. A caller that reads a reply otherwise than the people services (the whole reply, or the
// data as JSON) takes a view of the same declaration (QMEndpoint::whole(), raw()).
#include "src/net/QMEndpoint.h"

class QMFriendTypeDataModel;
class QMHomeShowRecommendModel;
class QMOtherPersonHomePagePersonModel;
class QMPersonCourseDataModel;
class QMPersonGroupDataModel;
class QMPhotoDataModel;
class QMULUserModel;
class QMUserBoughtStrategyModel;
class QMUserMadeStrategyModel;

namespace QMPeopleEndpoints {

inline constexpr QMEndpoint<QMList<QMULUserModel>> newFriends{"user_fansrecommentsimplenew", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMFriendTypeDataModel>> newFriendGroups{"user_fansrecommentnew", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMFriendTypeDataModel>> discoverGroups{"user_fansrecommentdicover", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMULUserModel>> friendsPage{"user_fansrecommentlist", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> matchContacts{"user_fansrecommentmatchcontacts", QMHTTPMethod::POST};
// The person's profile ("member_id").
inline constexpr QMEndpoint<QMOtherPersonHomePagePersonModel> memberIndex{"member_index", QMHTTPMethod::GET};
// The person's pinned works, and a page of the others ("member_id", "start", "rows").
inline constexpr QMEndpoint<QMList<QMHomeShowRecommendModel>> personTopWorks{"member_show_list_top", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMList<QMHomeShowRecommendModel>> personWorks{"member_my_show_list", QMHTTPMethod::POST};
// Blocking the person and lifting the block ("black_uid", "uid").
inline constexpr QMEndpoint<QMRawData> blackAdd{"black_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> blackCancel{"black_cancel", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> follows{"member_follows", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> fans{"member_fans", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> visitors{"member_visitor", QMHTTPMethod::GET};
// The users whose name matches ("keyword", "rows"), read from the whole reply.
inline constexpr QMEndpoint<QMList<QMULUserModel>> searchUsers{"search_search_user", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMList<QMULUserModel>> hotUsers{"search_hot_user", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> fansAdd{"fans_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> fansDelete{"fans_delete", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> fansBatchAdd{"fans_batchAdd", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> fansSetTop{"fans_set_top", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> fansCancelTop{"fans_cancel_top", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> changeCover{"photo_changeCover", QMHTTPMethod::POST,
                                                   QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMPhotoDataModel> memberPhoto{"member_photo", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMPhotoDataModel> photoDelete{"photo_delete", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> photoAdd{"photo_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> changeAvatar{"user_change_avatar", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMPersonGroupDataModel> joinedGroups{"group_memberGroupList", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMPersonCourseDataModel> joinedLessons{"brivo_lessonmemberjoin", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> modules{"member_moudeList", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMUserBoughtStrategyModel>> boughtStrategies{"album_memberStrate", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMUserMadeStrategyModel>> madeStrategies{"album_strateAuthor", QMHTTPMethod::GET};
// Whole replies: a page ("data", a status above 0 for a good one) and a removal (the
// failed removal's body may carry a "msg").
inline constexpr QMEndpoint<QMRawData> blackList{"black_lists", QMHTTPMethod::GET,
                                                 QMReplyCache::None, QMReplyForm::Whole};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMPeopleEndpoints
