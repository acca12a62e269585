#include "src/people/api/QMPeopleEndpoints.h"

#include "platform/core/Json.h"

#include "src/model/QMStrategyModels.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMPhotoDataModel.h"
#include "src/people/api/QMFriendTypeDataModel.h"

namespace QMPeopleEndpoints {

Json MemberParams::json() const { return Json{{"member_id", memberId}}; }
Json MemberPageParams::json() const { return Json{{"member_id", memberId}, {"start", start}, {"rows", rows}}; }
Json ImageKeyParams::json() const { return Json{{"img_key", imgKey}}; }

Json FriendsParams::json() const {
    Json parameters{{"type", type}};
    if (start) parameters["start"] = *start;
    if (rows) parameters["rows"] = *rows;
    return parameters;
}

Json MatchContactsParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "contacts", contacts);
    return parameters;
}

Json BlackParams::json() const { return Json{{"black_uid", blackUid}, {"uid", uid}}; }
Json BlackListPageParams::json() const {
    return Json{{"uid", uid}, {"auth_token", authToken}, {"start", std::to_string(start)}, {"rows", std::to_string(rows)}};
}

Json UserListParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "member_id", memberId);
    QMPutIfGiven(parameters, "keyword", keyword);
    QMPutIfGiven(parameters, "start", start);
    QMPutIfGiven(parameters, "rows", rows);
    return parameters;
}

Json FansParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "fans_uid", fansUid);
    return parameters;
}

Json FansTopParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "auto_token", autoToken);
    QMPutIfGiven(parameters, "uid", uid);
    QMPutIfGiven(parameters, "member_id", memberId);
    QMPutIfGiven(parameters, "type", type);
    return parameters;
}

Json PhotoDeleteParams::json() const { return Json{{"photo_id", photoIds}}; }

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(newFriends),
        QMRequest::row(newFriendGroups),
        QMRequest::row(discoverGroups),
        QMRequest::row(friendsPage),
        QMRequest::row(matchContacts),
        QMRequest::row(memberIndex),
        QMRequest::row(blackAdd),
        QMRequest::row(blackCancel),
        QMRequest::row(follows),
        QMRequest::row(fans),
        QMRequest::row(visitors),
        QMRequest::row(searchUsers),
        QMRequest::row(hotUsers),
        QMRequest::row(fansAdd),
        QMRequest::row(fansDelete),
        QMRequest::row(fansBatchAdd),
        QMRequest::row(fansSetTop),
        QMRequest::row(fansCancelTop),
        QMRequest::row(changeCover),
        QMRequest::row(memberPhoto),
        QMRequest::row(photoDelete),
        QMRequest::row(photoAdd),
        QMRequest::row(changeAvatar),
        QMRequest::row(joinedGroups),
        QMRequest::row(joinedLessons),
        QMRequest::row(modules),
        QMRequest::row(boughtStrategies),
        QMRequest::row(madeStrategies),
        QMRequest::row(blackList),
    };
}

}  // namespace QMPeopleEndpoints
