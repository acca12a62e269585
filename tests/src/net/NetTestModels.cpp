#include "tests/src/net/NetTestModels.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMTestShowModel, QMBaseModel) {
    t.field("showId", &QMTestShowModel::showId, "id");
    t.field("title", &QMTestShowModel::title);
}

QM_MODEL_TABLE(QMTestBestShowModel, QMTestShowModel) { t.field("score", &QMTestBestShowModel::score); }

QM_MODEL_TABLE(QMTestOtherModel, QMBaseModel) { t.field("name", &QMTestOtherModel::name); }

QM_MODEL_TABLE(QMTestRootModel, QMBaseRootModel) { t.field("token", &QMTestRootModel::token, "data.token"); }
