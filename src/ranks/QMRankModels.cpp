#include "src/ranks/QMRankModels.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/works/models/QMHomeShowRecommendModel.h"

long QMRankTopInfoModel::rankingPlace() const { return static_cast<long>(longLongValue(ranking)); }

QM_MODEL_TABLE(QMRankTopInfoModel, QMBaseModel) {
    QM_FIELD(t, isVIP, "is_vip");
    QM_FIELD(t, ranking);
    QM_FIELD(t, rankingValue, "ranking_value");
    QM_FIELD(t, show_id);
    QM_FIELD(t, tips);
}

QM_MODEL_TABLE(QMRankMainModel, QMBaseModel) {
    QM_MODEL_FIELD(t, topInfoModel, "top_info");
    QM_MODEL_LIST(t, items, "lists");
}
