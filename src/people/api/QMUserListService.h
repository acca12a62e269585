#pragma once
// The one place that talks to the server about lists of users and about the follow
// relation: a user's follow, fan and visitor lists, user search and hot users, follow, batch
// follow, unfollow, and pinning a user in the viewer's own fan or follow list.
//
// Every operation builds its parameters (ids, offsets and counts as decimal texts; a missing
// argument leaves its key out) and hands both callbacks to the request manager unchanged:
// success(status, msg, data) for every reply, status 1 meaning success; failure on a
// transport failure or when nothing could be sent. Nothing is cached, nothing is shown: the
// screens show every message themselves.
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>
#include <vector>

class QMULUserModel;
class QMULUserPageModel;

class QMUserListService {
public:

    // GET "member_follows" / "member_fans" with "member_id", "keyword", "start", "rows"; data
    // maps to a page of users ({"lists": [...]}, an entry that is no user left out). The
    // keyword loses every plain space and is sent only when something is left.
    static void queryFollowsWithMemberId(const std::optional<std::string>& memberId, const std::optional<std::string>& keyWord,
                                         const std::optional<std::string>& start, const std::optional<std::string>& rows,
                                         QMSuccess<QMULUserPageModel> successBlock, QMFailure failBlock);
    static void queryFansWithMemberId(const std::optional<std::string>& memberId, const std::optional<std::string>& keyWord,
                                      const std::optional<std::string>& start, const std::optional<std::string>& rows,
                                      QMSuccess<QMULUserPageModel> successBlock, QMFailure failBlock);
    // GET "member_visitor" with "member_id", "start", "rows"; data maps to a page of users.
    static void queryVisitorsWithMemberId(const std::optional<std::string>& memberId, const std::optional<std::string>& start,
                                          const std::optional<std::string>& rows, QMSuccess<QMULUserPageModel> successBlock,
                                          QMFailure failBlock);
    // POST "search_search_user" with "keyword" (unchanged), "start", "rows"; data maps to a
    // list of QMULUserModel.
    static void querySearchUsersWithKeyWord(const std::optional<std::string>& keyword, const std::optional<std::string>& start,
                                            const std::optional<std::string>& rows, QMSuccess<QMList<QMULUserModel>> successBlock,
                                            QMFailure failBlock);
    // GET "search_hot_user" with "start", "rows"; data maps to a list of QMULUserModel.
    static void queryHotUsersWithStart(const std::optional<std::string>& start, const std::optional<std::string>& rows,
                                       QMSuccess<QMList<QMULUserModel>> successBlock, QMFailure failBlock);
    // POST "fans_add" / "fans_delete" with "fans_uid" = the user to follow or unfollow.
    static void addFansWithFansUid(const std::optional<std::string>& fansUid, QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    static void deleteFansWithFansUid(const std::optional<std::string>& fansUid, QMSuccess<QMRawData> successBlock,
                                      QMFailure failBlock);
    // POST "fans_batchAdd" with "fans_uid" = every id followed by one comma ("12,34,56,").
    static void concernAllWithUsers(const std::vector<std::string>& userIds, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "fans_set_top" / "fans_cancel_top" with "member_id" = the user to pin or unpin and
    // "type" = the list kind ("fans" or "follow").
    static void setFansTopWithMemberUid(const std::optional<std::string>& memberUid, const std::optional<std::string>& type,
                                        QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    static void cancleFansTopWithMemberUid(const std::optional<std::string>& memberUid, const std::optional<std::string>& type,
                                           QMSuccess<QMRawData> successBlock, QMFailure failBlock);

    // The keyword as the follow and fan lists send it: every U+0020 removed; nothing when
    // the result is empty.
    static std::optional<std::string> listKeyword(const std::optional<std::string>& keyWord);
    // The "fans_uid" text of a batch follow.
    static std::string batchFansUid(const std::vector<std::string>& userIds);
};
