#pragma once
// The app's own requests: the version check, the feature switches, the message centre's lists and
// the assistant chat, declared once, each with the parameters it sends.
#include "src/net/QMEndpoint.h"
#include "src/works/api/QMWorksEndpoints.h"

#include <optional>
#include <string>

class QMCommonMessageModel;
class QMSwitchApiModel;
class QMUpdateHomeVersionModel;

namespace QMAppEndpoints {

// The current version and the server's clock, the whole reply read as one model.
struct VersionParams {
    std::string app = "IOS";
    QM_PARAMS(QMParam("app", &VersionParams::app))
};
QM_ENDPOINT(version, QMWorksEndpoints::version.wholeAs<QMUpdateHomeVersionModel>().sending<VersionParams>());

// Whether a feature is switched on.
struct SwitchParams {
    std::string actionKey;
    QM_PARAMS(QMParam("actionkey", &SwitchParams::actionKey))
};
QM_ENDPOINT(actionHidden, QMEndpoint<SwitchParams, QMSwitchApiModel>{"basic_actionhiden", QMHTTPMethod::GET});

// A page of a message list of the message centre: "comments", "supports" or "fans".
struct MessageListParams {
    std::string type;
    long start = 0;
    long rows = 0;
    QM_PARAMS(QMParam("type", &MessageListParams::type), QMParam("start", &MessageListParams::start),
              QMParam("rows", &MessageListParams::rows))
};
QM_ENDPOINT(messageList, QMEndpoint<MessageListParams, QMList<QMCommonMessageModel>>{"messages_msglist", QMHTTPMethod::GET});

// The assistant chat. Its messages are read from the whole reply's "data" row by row, a message
// of a kind the chat cannot read passed over (a list endpoint would drop the whole list for it).
QM_ENDPOINT(chatMessages, QMEndpoint<QMPageParams, QMRawData>{"messages_msg_system", QMHTTPMethod::GET, QMReplyCache::None,
                                                              QMReplyForm::Whole});
// A message to the assistant, its kind and length; "cate" left out without one.
struct ChatSendParams {
    std::string content;
    std::string messageType;
    std::string timeLength;
    std::optional<std::string> cate;
    QM_PARAMS(QMParam("content", &ChatSendParams::content), QMParam("msg_type", &ChatSendParams::messageType),
              QMParam("timelen", &ChatSendParams::timeLength), QMParam("cate", &ChatSendParams::cate))
};
QM_ENDPOINT(chatSend, QMEndpoint<ChatSendParams, QMRawData>{"messages_send_system", QMHTTPMethod::POST});

}  // namespace QMAppEndpoints
