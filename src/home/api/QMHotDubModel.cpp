#include "src/home/api/QMHotDubModel.h"

#include "src/model/QMAdvertisementModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMHomeShowRecommendModel.h"

QM_MODEL_TABLE(QMHotDubModel, QMBaseModel) {
    QM_MAPPED(t, type, "module", {{"shows", 0}, {"adv", 1}});
    QM_MODEL_FIELD(t, showModel, "shows");
    QM_MODEL_FIELD(t, adsModel, "adv");
}
