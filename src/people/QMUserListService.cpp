#include "src/people/QMUserListService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/people/QMULUserModel.h"

void QMUserListService::querySearchUsersWithKeyWord(const std::string& keyword, const std::string& start,
                                                    const std::string& rows, QMNetSuccess successBlock,
                                                    QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API("search_search_user").value_or(""), false,
                                             Json{{"keyword", keyword}, {"start", start}, {"rows", rows}},
                                             &QMULUserModel::table(), std::move(successBlock), std::move(failBlock));
}
