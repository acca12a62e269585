#pragma once
// The summary of the newest assistant message ("msg_system" of the message-centre counts) and
// the assistant read mark: the id of the newest assistant message the user has seen, kept
// in user defaults for the whole device ("kLoginUserSystemId" while logged in,
// "kNoLoginUserSystemId" otherwise). The assistant counts as unread when the newest id is
// above 0 and differs from the mark of the current login state.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

inline constexpr const char* kLoginUserSystemIdKey = "kLoginUserSystemId";
inline constexpr const char* kNoLoginUserSystemIdKey = "kNoLoginUserSystemId";

class QMMessageCenterSystemModel : public QMBaseModel {
public:
    std::optional<std::string> identifier;   // "id"
    std::string senderId;                    // "from_uid"
    std::optional<long long> messageStatus;  // "status"
    std::string content;                     // "content"
    std::optional<long long> messageType;    // "msg_type"
    std::optional<double> audioTime;         // "timelen"
    std::optional<long long> createTime;     // "create_time"

    // The mark's key for the current login state.
    static const char* readMarkKey();
    // The stored mark of the current login state (0 when none).
    static long long storedReadMark();
    // 1 when the newest id (0 without a summary) is above 0 and differs from the stored mark.
    static long long unreadCount(const std::shared_ptr<QMMessageCenterSystemModel>& summary);
    // Stores the summary's id under the current state's key (none removes the mark).
    static void markRead(const std::shared_ptr<QMMessageCenterSystemModel>& summary);

    QM_MODEL(QMMessageCenterSystemModel)
};

// The message-centre counts ("messages_index" data).
class QMMessageCenterMainModel : public QMBaseModel {
public:
    long long commentCount = 0;     // "comments"
    long long supportsCount = 0;    // "supports"
    long long fansCount = 0;        // "fans"
    long long myVisitorsCount = 0;  // "unvisitors"
    long long systemCount = 0;      // the assistant row's dot, computed on the device
    std::shared_ptr<QMMessageCenterSystemModel> systemModel;   // "msg_system"

    QM_MODEL(QMMessageCenterMainModel)
};
