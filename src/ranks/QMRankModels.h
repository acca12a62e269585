#pragma once
// The rank API's reply: the viewer's standing (QMRankTopInfoModel) and the ranked works.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>
#include <vector>

class QMHomeShowRecommendModel;

// The viewer's standing in a rank list. A ranking whose integer value is below 1 (an empty
// text included) means not ranked.
class QMRankTopInfoModel : public QMBaseModel {
public:
    std::optional<long> isVIP;            // "is_vip"
    std::string ranking;                  // "ranking": the viewer's place, as text
    Json rankingValue;                    // "ranking_value": likes, score or clock-in days
    std::optional<long long> show_id;     // "show_id": the viewer's ranked work
    std::string tips;                     // "tips": the bar's line
    long rankingPlace() const;
    QM_MODEL(QMRankTopInfoModel)
};

class QMRankMainModel : public QMBaseModel {
public:
    std::shared_ptr<QMRankTopInfoModel> topInfoModel;                 // "top_info"
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> items;     // "lists"
    QM_MODEL(QMRankMainModel)
};
