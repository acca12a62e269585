#pragma once
// The app's own requests: the version check, the feature switches, the message centre's lists and
// the assistant chat, declared once, each with the parameters it sends.
#include "platform/core/JsonFwd.h"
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
    std::string app = "IOS";   // "app"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMUpdateHomeVersionModel> version =
    QMWorksEndpoints::version.wholeAs<QMUpdateHomeVersionModel>();

// Whether a feature is switched on.
struct SwitchParams {
    std::string actionKey;   // "actionkey"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMSwitchApiModel> actionHidden{"basic_actionhiden", QMHTTPMethod::GET};

// A page of a message list of the message centre.
struct MessageListParams {
    std::string type;   // "type": "comments", "supports" or "fans"
    long start = 0;     // "start"
    long rows = 0;      // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMCommonMessageModel>> messageList{"messages_msglist", QMHTTPMethod::GET};

// The assistant chat. Its messages are read from the whole reply's "data" row by row, a message
// of a kind the chat cannot read passed over (a list endpoint would drop the whole list for it).
// QMPageParams.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> chatMessages{"messages_msg_system", QMHTTPMethod::GET, QMReplyCache::None,
                                                    QMReplyForm::Whole};
struct ChatSendParams {
    std::string content;              // "content"
    std::string messageType;          // "msg_type"
    std::string timeLength;           // "timelen"
    std::optional<std::string> cate;  // "cate", left out without one
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> chatSend{"messages_send_system", QMHTTPMethod::POST};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMAppEndpoints
