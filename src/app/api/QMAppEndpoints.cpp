#include "src/app/api/QMAppEndpoints.h"

#include "platform/core/Json.h"
#include "src/app/api/QMSwitchApiModel.h"
#include "src/app/api/QMUpdateVerisonModel.h"
#include "src/app/api/QMCommonMessageModel.h"

namespace QMAppEndpoints {

Json VersionParams::json() const { return Json{{"app", app}}; }
Json SwitchParams::json() const { return Json{{"actionkey", actionKey}}; }
Json MessageListParams::json() const { return Json{{"type", type}, {"start", start}, {"rows", rows}}; }

Json ChatSendParams::json() const {
    Json parameters = {{"content", content}, {"msg_type", messageType}, {"timelen", timeLength}};
    if (cate) parameters["cate"] = *cate;
    return parameters;
}

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(version),      QMRequest::row(actionHidden), QMRequest::row(messageList),
        QMRequest::row(chatMessages), QMRequest::row(chatSend),
    };
}

}  // namespace QMAppEndpoints
