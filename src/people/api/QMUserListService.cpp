#include "src/people/api/QMUserListService.h"

#include "platform/core/Json.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/people/api/QMFollowChange.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

using namespace QMPeopleEndpoints;

std::optional<std::string> QMUserListService::listKeyword(const std::optional<std::string>& keyWord) {
    if (!keyWord) return std::nullopt;
    std::string stripped = *keyWord;
    stripped.erase(std::remove(stripped.begin(), stripped.end(), ' '), stripped.end());
    if (stripped.empty()) return std::nullopt;
    return stripped;
}

std::string QMUserListService::batchFansUid(const std::vector<std::string>& userIds) {
    std::string text;
    for (const auto& id : userIds) text += id + ",";
    return text;
}

void QMUserListService::queryFollowsWithMemberId(const std::optional<std::string>& memberId,
                                                 const std::optional<std::string>& keyWord,
                                                 const std::optional<std::string>& start,
                                                 const std::optional<std::string>& rows, QMSuccess<QMULUserPageModel> successBlock,
                                                 QMFailure failBlock) {
    QMPeopleEndpoints::follows.send(UserListParams{memberId, listKeyword(keyWord), start, rows}, std::move(successBlock), std::move(failBlock));
}

void QMUserListService::queryFansWithMemberId(const std::optional<std::string>& memberId,
                                              const std::optional<std::string>& keyWord,
                                              const std::optional<std::string>& start,
                                              const std::optional<std::string>& rows, QMSuccess<QMULUserPageModel> successBlock,
                                              QMFailure failBlock) {
    QMPeopleEndpoints::fans.send(UserListParams{memberId, listKeyword(keyWord), start, rows}, std::move(successBlock), std::move(failBlock));
}

void QMUserListService::queryVisitorsWithMemberId(const std::optional<std::string>& memberId,
                                                  const std::optional<std::string>& start,
                                                  const std::optional<std::string>& rows, QMSuccess<QMULUserPageModel> successBlock,
                                                  QMFailure failBlock) {
    QMPeopleEndpoints::visitors.send(UserListParams{.memberId = memberId, .start = start, .rows = rows}, std::move(successBlock), std::move(failBlock));
}

void QMUserListService::querySearchUsersWithKeyWord(const std::optional<std::string>& keyword,
                                                    const std::optional<std::string>& start,
                                                    const std::optional<std::string>& rows, QMSuccess<QMList<QMULUserModel>> successBlock,
                                                    QMFailure failBlock) {
    QMPeopleEndpoints::searchUsers.send(UserListParams{.keyword = keyword, .start = start, .rows = rows}, std::move(successBlock), std::move(failBlock));
}

void QMUserListService::queryHotUsersWithStart(const std::optional<std::string>& start,
                                               const std::optional<std::string>& rows, QMSuccess<QMList<QMULUserModel>> successBlock,
                                               QMFailure failBlock) {
    QMPeopleEndpoints::hotUsers.send(UserListParams{.start = start, .rows = rows}, std::move(successBlock), std::move(failBlock));
}

void QMUserListService::addFansWithFansUid(const std::optional<std::string>& fansUid, QMSuccess<QMRawData> successBlock,
                                           QMFailure failBlock) {
    QMPeopleEndpoints::fansAdd.send(FansParams{fansUid}, QMFollowChange::announcing({fansUid.value_or("")}, true, std::move(successBlock)), std::move(failBlock));
}

void QMUserListService::deleteFansWithFansUid(const std::optional<std::string>& fansUid, QMSuccess<QMRawData> successBlock,
                                              QMFailure failBlock) {
    QMPeopleEndpoints::fansDelete.send(FansParams{fansUid}, QMFollowChange::announcing({fansUid.value_or("")}, false, std::move(successBlock)), std::move(failBlock));
}

void QMUserListService::concernAllWithUsers(const std::vector<std::string>& userIds, QMSuccess<QMRawData> success,
                                            QMFailure failure) {
    QMPeopleEndpoints::fansBatchAdd.send(FansParams{batchFansUid(userIds)}, QMFollowChange::announcing(userIds, true, std::move(success)), std::move(failure));
}

void QMUserListService::setFansTopWithMemberUid(const std::optional<std::string>& memberUid,
                                                const std::optional<std::string>& type, QMSuccess<QMRawData> successBlock,
                                                QMFailure failBlock) {
    QMPeopleEndpoints::fansSetTop.send(FansTopParams{.memberId = memberUid, .type = type}, std::move(successBlock), std::move(failBlock));
}

void QMUserListService::cancleFansTopWithMemberUid(const std::optional<std::string>& memberUid,
                                                   const std::optional<std::string>& type, QMSuccess<QMRawData> successBlock,
                                                   QMFailure failBlock) {
    QMPeopleEndpoints::fansCancelTop.send(FansTopParams{.memberId = memberUid, .type = type}, std::move(successBlock), std::move(failBlock));
}
