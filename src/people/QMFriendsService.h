#pragma once
// The friend-recommendation requests: short and full lists of newly recommended friends, the
// grouped page of friends to discover, paged lists of one kind of recommended friend, and the
// upload of the encrypted address book for matching. Every operation builds one request
// (never cached) and hands the callbacks to the request manager unchanged; the screens
// decide what to show.
#include "src/net/QMNetWorkManager.h"

#include <string>

class QMFriendsService {
public:
    // GET "user_fansrecommentsimplenew" with "type": type 1 asks for the short list of new
    // recommended friends (data: a list of QMULUserModel), type 2 tells the server that the
    // viewer has seen them.
    static void queryNewFriendsType(long type, QMNetSuccess successBlock, QMNetFailure failureBlock);
    // GET "user_fansrecommentnew": data is a list of QMFriendTypeDataModel groups.
    static void getNewFriendsListSuccessBlock(QMNetSuccess successBlock, QMNetFailure failureBlock);
    // GET "user_fansrecommentdicover": data is a list of QMFriendTypeDataModel groups.
    static void getDiscoverFriendsListSuccessBlock(QMNetSuccess successBlock, QMNetFailure failureBlock);
    // GET "user_fansrecommentlist" with "type", "start" and "rows" (numbers): one page of a
    // group, a list of QMULUserModel.
    static void getFriendsListType(long long type, long long start, long long row, QMNetSuccess successBlock,
                                   QMNetFailure failureBlock);
    // POST "user_fansrecommentmatchcontacts" with "contacts" = the encoded address book (left
    // out when there is none); data (an encrypted text) arrives raw.
    static void uploadAddressBookToServerWithEncodeString(const std::optional<std::string>& encodeString,
                                                          QMNetSuccess successBlock, QMNetFailure failureBlock);
};
