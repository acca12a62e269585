#include "src/people/api/QMFriendsService.h"

#include "platform/core/Json.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/people/api/QMFriendTypeDataModel.h"

void QMFriendsService::queryNewFriendsType(long type, QMSuccess<QMList<QMULUserModel>> successBlock,
                                           QMFailure failureBlock) {
    QMPeopleEndpoints::newFriends.send(QMPeopleEndpoints::FriendsParams{type}, std::move(successBlock), std::move(failureBlock));
}

void QMFriendsService::getNewFriendsListSuccessBlock(QMSuccess<QMList<QMFriendTypeDataModel>> successBlock,
                                                     QMFailure failureBlock) {
    QMPeopleEndpoints::newFriendGroups.send(QMNoParams{}, std::move(successBlock), std::move(failureBlock));
}

void QMFriendsService::getDiscoverFriendsListSuccessBlock(QMSuccess<QMList<QMFriendTypeDataModel>> successBlock,
                                                          QMFailure failureBlock) {
    QMPeopleEndpoints::discoverGroups.send(QMNoParams{}, std::move(successBlock), std::move(failureBlock));
}

void QMFriendsService::getFriendsListType(long long type, long long start, long long row,
                                          QMSuccess<QMList<QMULUserModel>> successBlock, QMFailure failureBlock) {
    QMPeopleEndpoints::friendsPage.send(QMPeopleEndpoints::FriendsParams{type, start, row}, std::move(successBlock),
                    std::move(failureBlock));
}

void QMFriendsService::uploadAddressBookToServerWithEncodeString(const std::optional<std::string>& encodeString,
                                                                 QMSuccess<QMRawData> successBlock,
                                                                 QMFailure failureBlock) {
    QMPeopleEndpoints::matchContacts.send(QMPeopleEndpoints::MatchContactsParams{encodeString}, std::move(successBlock), std::move(failureBlock));
}
