#include "src/people/QMFriendsService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/people/QMULUserModel.h"

void QMFriendsService::queryNewFriendsType(long type, QMNetSuccess successBlock, QMNetFailure failureBlock) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("user_fansrecommentsimplenew").value_or(""),
                                            false, Json{{"type", type}}, &QMULUserModel::table(), std::move(successBlock),
                                            std::move(failureBlock));
}
