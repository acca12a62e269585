#include "src/search/QMSearchMatchService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/search/QMCourseBaseModel.h"

void QMSearchMatchService::fetchDataWithLastTime(const std::string& lastTime,
                                                 std::function<void(std::shared_ptr<QMSearchMatchModel>)> successBlock,
                                                 std::function<void(const std::optional<NSError>&)> failureBlock) {
    const auto url = QMAPIGenerate::sharedInstance()->API("search_search_course_optimize").value_or("");
    Json parameters = {{"last_time", lastTime}};
    QMNetWorkManager::sharedInstance()->GET(
        url, parameters, &QMSearchMatchModel::table(),
        [successBlock](const QMResponseData& result) {
            if (successBlock) successBlock(result.modelAs<QMSearchMatchModel>());
        },
        [failureBlock](std::shared_ptr<const Json>, const std::optional<NSError>& error) {
            if (failureBlock) failureBlock(error);
        });
}
