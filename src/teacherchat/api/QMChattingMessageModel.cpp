#include "src/teacherchat/api/QMChattingMessageModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMChattingMessageModel, QMBaseModel) {
    QM_FIELD(t, cid, "cid");
    QM_FIELD(t, fromId, "fromId");
    QM_FIELD(t, toId, "toId");
    QM_FIELD(t, content, "content");
    QM_FIELD(t, datalen, "data_len");
    QM_FIELD(t, nickname, "nickname");
}
