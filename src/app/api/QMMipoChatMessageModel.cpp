#include "src/app/api/QMMipoChatMessageModel.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMMipoChatMessageModel, QMBaseModel) {
    QM_FIELD(t, Id, "id");
    QM_FIELD(t, from_uid);
    QM_FIELD(t, status);
    QM_FIELD(t, content);
    QM_FIELD(t, messageType, "msg_type");
    QM_FIELD(t, timeLen, "timelen");
    QM_FIELD(t, create_time);
    QM_FIELD(t, sendavatar, "avatar");
    QM_FIELD(t, sendnickname, "nickname");
    QM_FIELD(t, title);
    QM_FIELD(t, pic);
    QM_FIELD(t, url);
    QM_FIELD(t, type);
    QM_FIELD(t, uid);
    QM_FIELD(t, sy_status);
}

std::string QMMipoChatMessageModel::displayText() const {
    const Json parsed = Json::parse(content, nullptr, false);
    if (parsed.is_object()) {
        const Json& inner = jsonAt(parsed, "content");
        if (!isNull(inner)) return stringValue(inner);
    }
    return content;
}

void QMMipoChatMessageModel::fillPictureKey() {
    if (messageType == 1 && picFileKey.empty()) picFileKey = content;
}
