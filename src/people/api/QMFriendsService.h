#pragma once
// The friend-recommendation requests: short and full lists of newly recommended friends, the
// grouped page of friends to discover, paged lists of one kind of recommended friend, and the
// upload of the encrypted address book for matching. Every operation builds one request
// (never cached) and hands the callbacks to the request manager unchanged; the screens
// decide what to show.
#include "src/net/QMEndpoint.h"

#include <optional>

#include <string>

class QMULUserModel;
class QMFriendTypeDataModel;

class QMFriendsService {
public:

    // "type": type 1 asks for the short list of new
    // recommended friends (data: a list of QMULUserModel), type 2 tells the server that the
    // viewer has seen them.
    static void queryNewFriendsType(long type, QMSuccess<QMList<QMULUserModel>> successBlock, QMFailure failureBlock);
        static void getNewFriendsListSuccessBlock(QMSuccess<QMList<QMFriendTypeDataModel>> successBlock,
                                              QMFailure failureBlock);
        static void getDiscoverFriendsListSuccessBlock(QMSuccess<QMList<QMFriendTypeDataModel>> successBlock,
                                                   QMFailure failureBlock);
    // "type", "start" and "rows" (numbers): one page of a
    // group, a list of QMULUserModel.
    static void getFriendsListType(long long type, long long start, long long row,
                                   QMSuccess<QMList<QMULUserModel>> successBlock, QMFailure failureBlock);
    // "contacts" = the encoded address book (left
    // out when there is none); data (an encrypted text) arrives raw.
    static void uploadAddressBookToServerWithEncodeString(const std::optional<std::string>& encodeString,
                                                          QMSuccess<QMRawData> successBlock, QMFailure failureBlock);
};
