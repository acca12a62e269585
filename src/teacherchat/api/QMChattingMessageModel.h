#pragma once
// One text message exchanged during a call, as a row of the call-chat record table.
#include "src/foundation/model/QMBaseModel.h"

#include <cstdint>
#include <string>

class QMChattingMessageModel : public QMBaseModel {
public:
    std::string cid;        // "cid": the call id
    std::string fromId;     // "fromId"
    std::string toId;       // "toId"
    std::string content;    // "content"
    std::string datalen;    // "data_len"
    std::string nickname;   // "nickname"
    double contentWidth = 0;    // laid-out size of the text bubble
    double contentHeight = 0;
    std::string attributedString;   // the styled text for display; not stored
    std::uint64_t date = 0;         // seconds since 1970
    QM_MODEL(QMChattingMessageModel)
};
