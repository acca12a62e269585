#include "src/foundation/web/QMOCToJSModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMOCToJSModel, QMBaseModel) {
    QM_FIELD(t, uid);
    QM_FIELD(t, uc_id);
    QM_FIELD(t, email);
    QM_FIELD(t, nickname);
    QM_FIELD(t, mobile);
    QM_FIELD(t, avatar);
    QM_FIELD(t, sex);
    QM_FIELD(t, area);
    QM_FIELD(t, school);
    QM_FIELD(t, school_str);
    QM_FIELD(t, signature);
    QM_FIELD(t, avatar_url);
    QM_FIELD(t, birthday);
    QM_FIELD(t, identity);
    QM_FIELD(t, type);
}
