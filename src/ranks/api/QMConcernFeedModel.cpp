#include "src/ranks/api/QMConcernFeedModel.h"

#include "src/model/QMAdvertisementModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/ranks/api/QMLatestFeedModel.h"

QM_MODEL_TABLE(QMConcernFeedModel, QMBaseModel) {
    QM_MAPPED(t, type, "module", {{"feeds", 0}, {"adv", 1}});
    QM_MODEL_FIELD(t, feedModel, "feeds");
    QM_MODEL_FIELD(t, adsModel, "adv");
}
