#include "src/people/api/QMPeopleEndpoints.h"

#include "src/albums/QMStrategyModels.h"
#include "src/groups/discovery/QMRecommondedGroupModel.h"
#include "src/people/QMOtherPersonHomePagePersonModel.h"
#include "src/people/QMULUserModel.h"
#include "src/people/album/QMPhotoDataModel.h"
#include "src/people/friends/QMFriendTypeDataModel.h"
#include "src/works/models/QMHomeShowRecommendModel.h"

std::vector<QMEndpointRow> QMPeopleEndpoints::all() {
    return {
        QMRequest::row(newFriends),
        QMRequest::row(newFriendGroups),
        QMRequest::row(discoverGroups),
        QMRequest::row(friendsPage),
        QMRequest::row(matchContacts),
        QMRequest::row(memberIndex),
        QMRequest::row(personTopWorks),
        QMRequest::row(personWorks),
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
