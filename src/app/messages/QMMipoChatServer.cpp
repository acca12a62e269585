#include "src/app/messages/QMMipoChatServer.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

void QMMipoChatServer::getMipoChatMessageList(const Json& parameters, QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    const auto url = QMAPIGenerate::sharedInstance()->API("messages_msg_system");
    QMNetWorkManager::sharedInstance()->GET(url.value_or(""), parameters, nullptr, std::move(successBlock), std::move(failBlock));
}
