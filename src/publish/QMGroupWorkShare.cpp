#include "src/publish/QMGroupWorkShare.h"

#include "platform/core/Format.h"
#include "src/groups/discovery/QMHotGroupModel.h"
#include "src/im/QMIMManager.h"
#include "src/im/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/QMDubbingModel.h"

namespace {
constexpr unsigned long kGroupConversation = 3;
constexpr long long kWorkMessage = 3;
}  // namespace

std::shared_ptr<QMMessageBaseModel> QMGroupWorkShare::groupCard(const QMHotGroupModel& group, long long type) {
    auto message = std::make_shared<QMMessageBaseModel>();
    auto& im = *message->imMessage;
    im.type = type;
    im.targetId = group.identifier;
    im.receiveUserId = group.identifier;
    im.receiveAvadar = group.imageUrlString;
    im.receiveUserName = group.groupName;
    im.senderAvadar = QMLoginUser::avatar().value_or("");
    im.senderUserName = QMLoginUser::nickname().value_or("");
    im.senderUserId = QMLoginUser::userID().value_or("");
    return message;
}

std::shared_ptr<QMMessageBaseModel> QMGroupWorkShare::messageFor(const QMHotGroupModel& group, const QMDubbingModel* dubbing,
                                                                 std::optional<std::int64_t> showId, bool withContent) {
    auto message = groupCard(group, kWorkMessage);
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
