#include "src/people/api/QMFriendsService.h"

#include "platform/core/Json.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/people/api/QMFriendTypeDataModel.h"

void QMFriendsService::queryNewFriendsType(long type, QMSuccess<QMList<QMULUserModel>> successBlock,
                                           QMFailure failureBlock) {
    QMRequest::send(QMPeopleEndpoints::newFriends, QMPeopleEndpoints::FriendsParams{type}.json(), std::move(successBlock), std::move(failureBlock));
}

void QMFriendsService::getNewFriendsListSuccessBlock(QMSuccess<QMList<QMFriendTypeDataModel>> successBlock,
                                                     QMFailure failureBlock) {
    QMRequest::send(QMPeopleEndpoints::newFriendGroups, nullptr, std::move(successBlock), std::move(failureBlock));
}

void QMFriendsService::getDiscoverFriendsListSuccessBlock(QMSuccess<QMList<QMFriendTypeDataModel>> successBlock,
                                                          QMFailure failureBlock) {
    QMRequest::send(QMPeopleEndpoints::discoverGroups, nullptr, std::move(successBlock), std::move(failureBlock));
}

void QMFriendsService::getFriendsListType(long long type, long long start, long long row,
                                          QMSuccess<QMList<QMULUserModel>> successBlock, QMFailure failureBlock) {
    QMRequest::send(QMPeopleEndpoints::friendsPage, QMPeopleEndpoints::FriendsParams{type, start, row}.json(), std::move(successBlock),
                    std::move(failureBlock));
}

void QMFriendsService::uploadAddressBookToServerWithEncodeString(const std::optional<std::string>& encodeString,
                                                                 QMSuccess<QMRawData> successBlock,
                                                                 QMFailure failureBlock) {
    QMRequest::send(QMPeopleEndpoints::matchContacts, QMPeopleEndpoints::MatchContactsParams{encodeString}.json(), std::move(successBlock), std::move(failureBlock));
}
