#include "src/search/api/QMWordModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMWordModel, QMBaseRootModel) {
    QM_FIELD(t, word);
    QM_FIELD(t, wordMeans, "meaning");
    QM_FIELD(t, wordUsphonetic, "usphonetic");
    QM_FIELD(t, uploaded);
    QM_EXCLUDED(t, isHidden);
}

QM_MODEL_TABLE(QMWordRootModel, QMBaseRootModel) { QM_MODEL_LIST(t, datas, "data"); }
