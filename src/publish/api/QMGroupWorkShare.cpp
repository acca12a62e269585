#include "src/publish/api/QMGroupWorkShare.h"

#include "platform/core/Format.h"
#include "src/model/QMHotGroupModel.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/studio/api/QMDubbingModel.h"

namespace {
constexpr unsigned long kGroupConversation = 3;
constexpr long long kWorkMessage = 3;
}  // namespace

std::shared_ptr<QMMessageBaseModel> QMGroupWorkShare::messageFor(const QMHotGroupModel& group, const QMDubbingModel* dubbing,
                                                                 std::optional<std::int64_t> showId, bool withContent) {
    auto message = QMMessageBaseModel::groupCard(group, kWorkMessage);
    auto& im = *message->imMessage;
    const std::string courseTitle = dubbing ? dubbing->couserTitle : std::string();
    im.dataUrl = dubbing ? dubbing->couserPic : std::string();
    // The whole 64-bit id: a group message names the work exactly.
    im.dataId = showId ? std::to_string(*showId) : std::string();
    im.dataName = format("我分享了%@的配音作品《%@》,快来看看吧", im.senderUserName, courseTitle);
    if (withContent) im.content = format("%@的配音作品《%@》", im.senderUserName, courseTitle);
    return message;
}

void QMGroupWorkShare::send(const QMHotGroupModel& group, const QMDubbingModel* dubbing, std::optional<std::int64_t> showId,
                            bool withContent) {
    auto message = messageFor(group, dubbing, showId, withContent);
    QMIMManager::shareManager()->sendMessage(message->imMessage, kGroupConversation, nullptr);
}
