#pragma once
// The assistant conversation on the API server: GET "messages_msg_system" with the caller's
// parameters, the whole reply handed to the success callback as the reply's JSON.
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMEndpoint.h"

class QMMipoChatServer : public QMBaseModel {
public:
    // A page of the chat: "start" and "rows".
    static void getMipoChatMessageList(const QMPageParams& page, QMSuccess<QMRawData> successBlock, QMFailure failBlock);
};
