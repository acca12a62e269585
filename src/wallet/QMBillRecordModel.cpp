#include "src/wallet/QMBillRecordModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMBillRecordModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_NUMBER(t, billOrigin, "from");
    QM_FIELD(t, orderId, "out_order_id");
    QM_NUMBER(t, type, "trade_type");
    QM_FIELD(t, amountString, "amount");
    QM_FIELD(t, desc, "description");
    QM_NUMBER(t, createTime, "create_time");
    QM_FIELD(t, userId, "avatar_uid");
    QM_FIELD(t, userAvatar, "avatar_url");
    QM_NUMBER(t, state, "status");
    QM_FIELD(t, remark, "status_str");
    QM_NUMBER(t, from);
    QM_FIELD(t, failInfo, "remark");
    QM_EXCLUDED(t, createTimeString);
    QM_EXCLUDED(t, titleHeight);
}
