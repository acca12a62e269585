#include "src/search/api/QMSearchMatchService.h"

#include "platform/core/Json.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMSearchEndpoints.h"

void QMSearchMatchService::fetchDataWithLastTime(const std::string& lastTime,
                                                 std::function<void(std::shared_ptr<QMSearchMatchModel>)> successBlock,
                                                 std::function<void(const std::optional<NSError>&)> failureBlock) {
    QMSearchEndpoints::optimize.send(
        QMSearchEndpoints::OptimizeParams{lastTime},
        [successBlock](const QMReply<QMSearchMatchModel>& reply) {
            if (successBlock) successBlock(reply.model);
        },
        [failureBlock](const QMNetReply& failure) {
            if (failureBlock) failureBlock(failure.error);
        });
}
