#include "src/profile/api/QMMessageCenterSystemModel.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSUserDefaults.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMLoginManager.h"

#include <cstdlib>

QM_MODEL_TABLE(QMMessageCenterSystemModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, senderId, "from_uid");
    QM_FIELD(t, messageStatus, "status");
    QM_FIELD(t, content);
    QM_FIELD(t, messageType, "msg_type");
    QM_FIELD(t, audioTime, "timelen");
    QM_FIELD(t, createTime, "create_time");
}

QM_MODEL_TABLE(QMMessageCenterMainModel, QMBaseModel) {
    QM_FIELD(t, commentCount, "comments");
    QM_FIELD(t, supportsCount, "supports");
    QM_FIELD(t, fansCount, "fans");
    QM_FIELD(t, myVisitorsCount, "unvisitors");
    QM_EXCLUDED(t, systemCount);
    QM_MODEL_FIELD(t, systemModel, "msg_system");
}

const char* QMMessageCenterSystemModel::readMarkKey() {
    return QMLoginManager::sharedManager().hasLogin() ? kLoginUserSystemIdKey : kNoLoginUserSystemIdKey;
}

long long QMMessageCenterSystemModel::storedReadMark() {
    return integerValue(NSUserDefaults::standardUserDefaults()->objectForKey(readMarkKey()));
}

long long QMMessageCenterSystemModel::unreadCount(const std::shared_ptr<QMMessageCenterSystemModel>& summary) {
    const long long newest = summary && summary->identifier ? std::atoll(summary->identifier->c_str()) : 0;
    return newest > 0 && newest != storedReadMark() ? 1 : 0;
}

void QMMessageCenterSystemModel::markRead(const std::shared_ptr<QMMessageCenterSystemModel>& summary) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (summary && summary->identifier) defaults->setObject(*summary->identifier, readMarkKey());
    else defaults->removeObjectForKey(readMarkKey());
    defaults->synchronize();
}
