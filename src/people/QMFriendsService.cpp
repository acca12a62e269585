#include "src/people/QMFriendsService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/people/QMULUserModel.h"
#include "src/people/friends/QMFriendTypeDataModel.h"

namespace {
std::string friendsURL(const char* api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }

void friendsGET(const char* api, const Json& params, const QMModelTable* cls, QMNetSuccess s, QMNetFailure f) {
    QMNetWorkManager::sharedInstance()->GET(friendsURL(api), false, params, cls, std::move(s), std::move(f));
}
}  // namespace

void QMFriendsService::queryNewFriendsType(long type, QMNetSuccess successBlock, QMNetFailure failureBlock) {
    friendsGET("user_fansrecommentsimplenew", Json{{"type", type}}, &QMULUserModel::table(), std::move(successBlock),
               std::move(failureBlock));
}

void QMFriendsService::getNewFriendsListSuccessBlock(QMNetSuccess successBlock, QMNetFailure failureBlock) {
    friendsGET("user_fansrecommentnew", nullptr, &QMFriendTypeDataModel::table(), std::move(successBlock),
               std::move(failureBlock));
}

void QMFriendsService::getDiscoverFriendsListSuccessBlock(QMNetSuccess successBlock, QMNetFailure failureBlock) {
    friendsGET("user_fansrecommentdicover", nullptr, &QMFriendTypeDataModel::table(), std::move(successBlock),
               std::move(failureBlock));
}

void QMFriendsService::getFriendsListType(long long type, long long start, long long row, QMNetSuccess successBlock,
                                          QMNetFailure failureBlock) {
    friendsGET("user_fansrecommentlist", Json{{"type", type}, {"start", start}, {"rows", row}}, &QMULUserModel::table(),
               std::move(successBlock), std::move(failureBlock));
}

void QMFriendsService::uploadAddressBookToServerWithEncodeString(const std::optional<std::string>& encodeString,
                                                                 QMNetSuccess successBlock, QMNetFailure failureBlock) {
    Json params = Json::object();
    if (encodeString) params["contacts"] = *encodeString;
    QMNetWorkManager::sharedInstance()->POST(friendsURL("user_fansrecommentmatchcontacts"), false, params, nullptr,
                                             std::move(successBlock), std::move(failureBlock));
}
