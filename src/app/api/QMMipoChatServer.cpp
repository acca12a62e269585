#include "src/app/api/QMMipoChatServer.h"

#include "platform/core/Json.h"
#include "src/app/api/QMAppEndpoints.h"

void QMMipoChatServer::getMipoChatMessageList(const QMPageParams& page, QMSuccess<QMRawData> successBlock,
                                              QMFailure failBlock) {
    QMAppEndpoints::chatMessages.send(page, std::move(successBlock), std::move(failBlock));
}
