#include "src/ranks/QMLatestFeedService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/ranks/QMConcernFeedModel.h"

void QMLatestFeedService::getConcernFeedsWithStartIndex(long start, long rows, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("feeds_follow").value_or(""), false,
                                            Json{{"start", start}, {"rows", rows}}, &QMConcernFeedModel::table(),
                                            std::move(success), std::move(failure));
}
