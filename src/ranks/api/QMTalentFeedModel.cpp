#include "src/ranks/api/QMTalentFeedModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMTalentFeedModel, QMBaseModel) {
    QM_FIELD(t, title);
    QM_URL(t, imageUrl, "pic");
    QM_URL(t, shareUrl, "share_url");
}
