#include "src/ranks/api/QMRankModels.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMHomeShowRecommendModel.h"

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

QM_MODEL_TABLE(QMRankListModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_NUMBER(t, uid);
    QM_FIELD(t, nickname);
    QM_FIELD(t, avatar);
    QM_FIELD(t, courseTitle);
    QM_FIELD(t, video);
    QM_FIELD(t, audio);
    QM_FIELD(t, subtitleEN);
    QM_FIELD(t, subtitleZH);
    QM_NUMBER(t, courseID);
    QM_FIELD(t, createTime);
    QM_NUMBER(t, comments);
    QM_NUMBER(t, supports);
    QM_NUMBER(t, isSupport);
}
