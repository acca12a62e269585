#include "tests/src/net/NetTestModels.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMTestShowModel, QMBaseModel) {
    QM_FIELD(t, showId, "id");
    QM_FIELD(t, title);
}

QM_MODEL_TABLE(QMTestBestShowModel, QMTestShowModel) { QM_FIELD(t, score); }

QM_MODEL_TABLE(QMTestOtherModel, QMBaseModel) { QM_FIELD(t, name); }

QM_MODEL_TABLE(QMTestRootModel, QMBaseRootModel) { QM_FIELD(t, token, "data.token"); }
