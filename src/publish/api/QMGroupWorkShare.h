#pragma once
// Sends one of the user's published works into a group chat as a work message (type 3): the
// group is the addressee, the user the sender, the course picture and the work's id go with
// it. The share page and the review screen share works into groups this way.
#include <cstdint>
#include <optional>
#include <memory>
#include <string>

class QMDubbingModel;
class QMHotGroupModel;
class QMMessageBaseModel;

class QMGroupWorkShare {
public:
    // The message for the group; `content` is left empty when not given. The work id is sent
    // whole (64 bits) in decimal.
    static std::shared_ptr<QMMessageBaseModel> messageFor(const QMHotGroupModel& group, const QMDubbingModel* dubbing,
                                                          std::optional<std::int64_t> showId, bool withContent);
    // Builds the message and hands it to the IM service for the group conversation; the
    // service's answer is not waited for.
    static void send(const QMHotGroupModel& group, const QMDubbingModel* dubbing, std::optional<std::int64_t> showId,
                     bool withContent);
};
