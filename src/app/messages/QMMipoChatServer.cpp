#include "src/app/messages/QMMipoChatServer.h"

#include "platform/core/Json.h"

void QMMipoChatServer::getMipoChatMessageList(const Json& parameters, QMSuccess<QMRawData> successBlock,
                                              QMFailure failBlock) {
    QMRequest::send(messageList, parameters, std::move(successBlock), std::move(failBlock));
}
