#pragma once
// The user lists' requests.
//
// Least form: the user search the search screens call; completed by the people feature that
// owns the service.
#include "src/net/QMNetWorkManager.h"

#include <string>

class QMUserListService {
public:
    // POST "search_search_user" with "keyword", "start" and "rows", not cached; data maps to
    // a list of QMULUserModel.
    static void querySearchUsersWithKeyWord(const std::string& keyword, const std::string& start, const std::string& rows,
                                            QMNetSuccess successBlock, QMNetFailure failBlock);
};
