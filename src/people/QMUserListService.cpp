#include "src/people/QMUserListService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/people/QMULUserModel.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {
using UserListParam = std::pair<const char*, std::optional<std::string>>;

Json userListParams(std::initializer_list<UserListParam> items) {
    Json params = Json::object();
    for (const auto& [key, value] : items)
        if (value) params[key] = *value;
    return params;
}

std::string userListURL(const char* api) { return QMAPIGenerate::sharedInstance()->API(api).value_or(""); }

void userListGET(const char* api, const Json& params, const QMModelTable* cls, QMNetSuccess s, QMNetFailure f) {
    QMNetWorkManager::sharedInstance()->GET(userListURL(api), false, params, cls, std::move(s), std::move(f));
}

void userListPOST(const char* api, const Json& params, const QMModelTable* cls, QMNetSuccess s, QMNetFailure f) {
    QMNetWorkManager::sharedInstance()->POST(userListURL(api), false, params, cls, std::move(s), std::move(f));
}
}  // namespace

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
                                                 const std::optional<std::string>& rows, QMNetSuccess successBlock,
                                                 QMNetFailure failBlock) {
    userListGET("member_follows",
                userListParams({{"member_id", memberId}, {"keyword", listKeyword(keyWord)}, {"start", start}, {"rows", rows}}),
                nullptr, std::move(successBlock), std::move(failBlock));
}

void QMUserListService::queryFansWithMemberId(const std::optional<std::string>& memberId,
                                              const std::optional<std::string>& keyWord,
                                              const std::optional<std::string>& start,
                                              const std::optional<std::string>& rows, QMNetSuccess successBlock,
                                              QMNetFailure failBlock) {
    userListGET("member_fans",
                userListParams({{"member_id", memberId}, {"keyword", listKeyword(keyWord)}, {"start", start}, {"rows", rows}}),
                nullptr, std::move(successBlock), std::move(failBlock));
}

void QMUserListService::queryVisitorsWithMemberId(const std::optional<std::string>& memberId,
                                                  const std::optional<std::string>& start,
                                                  const std::optional<std::string>& rows, QMNetSuccess successBlock,
                                                  QMNetFailure failBlock) {
    userListGET("member_visitor", userListParams({{"member_id", memberId}, {"start", start}, {"rows", rows}}), nullptr,
                std::move(successBlock), std::move(failBlock));
}

void QMUserListService::querySearchUsersWithKeyWord(const std::optional<std::string>& keyword,
                                                    const std::optional<std::string>& start,
                                                    const std::optional<std::string>& rows, QMNetSuccess successBlock,
                                                    QMNetFailure failBlock) {
    userListPOST("search_search_user", userListParams({{"keyword", keyword}, {"start", start}, {"rows", rows}}),
                 &QMULUserModel::table(), std::move(successBlock), std::move(failBlock));
}

void QMUserListService::queryHotUsersWithStart(const std::optional<std::string>& start,
                                               const std::optional<std::string>& rows, QMNetSuccess successBlock,
                                               QMNetFailure failBlock) {
    userListGET("search_hot_user", userListParams({{"start", start}, {"rows", rows}}), &QMULUserModel::table(),
                std::move(successBlock), std::move(failBlock));
}

void QMUserListService::addFansWithFansUid(const std::optional<std::string>& fansUid, QMNetSuccess successBlock,
                                           QMNetFailure failBlock) {
    userListPOST("fans_add", userListParams({{"fans_uid", fansUid}}), nullptr, std::move(successBlock), std::move(failBlock));
}

void QMUserListService::deleteFansWithFansUid(const std::optional<std::string>& fansUid, QMNetSuccess successBlock,
                                              QMNetFailure failBlock) {
    userListPOST("fans_delete", userListParams({{"fans_uid", fansUid}}), nullptr, std::move(successBlock),
                 std::move(failBlock));
}

void QMUserListService::concernAllWithUsers(const std::vector<std::string>& userIds, QMNetSuccess success,
                                            QMNetFailure failure) {
    userListPOST("fans_batchAdd", userListParams({{"fans_uid", batchFansUid(userIds)}}), nullptr, std::move(success),
                 std::move(failure));
}

void QMUserListService::setFansTopWithMemberUid(const std::optional<std::string>& memberUid,
                                                const std::optional<std::string>& type, QMNetSuccess successBlock,
                                                QMNetFailure failBlock) {
    userListPOST("fans_set_top", userListParams({{"member_id", memberUid}, {"type", type}}), nullptr,
                 std::move(successBlock), std::move(failBlock));
}

void QMUserListService::cancleFansTopWithMemberUid(const std::optional<std::string>& memberUid,
                                                   const std::optional<std::string>& type, QMNetSuccess successBlock,
                                                   QMNetFailure failBlock) {
    userListPOST("fans_cancel_top", userListParams({{"member_id", memberUid}, {"type", type}}), nullptr,
                 std::move(successBlock), std::move(failBlock));
}
