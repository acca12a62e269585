#pragma once
// The friend lists' requests.
//
// Least form: the new-friends request the following feed calls; completed by the people
// feature that owns the service.
#include "src/net/QMNetWorkManager.h"

class QMFriendsService {
public:
    // GET "user_fansrecommentsimplenew" with "type", not cached: type 1 asks for the short
    // list of new recommended friends (data: a list of QMULUserModel), type 2 tells the server
    // that the viewer has seen them.
    static void queryNewFriendsType(long type, QMNetSuccess successBlock, QMNetFailure failureBlock);
};
