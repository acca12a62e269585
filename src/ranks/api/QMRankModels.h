#pragma once
// The rank API's reply: the viewer's standing (QMRankTopInfoModel) and the ranked works.
#include "platform/core/Json.h"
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

// One ranked work as the earlier rank rows carried it; no screen reads it.
class QMRankListModel : public QMBaseModel {
public:
    std::string identifier;    // "id"
    long long uid = 0;
    std::string nickname;
    std::string avatar;
    std::string courseTitle;
    std::string video;
    std::string audio;
    std::string subtitleEN;
    std::string subtitleZH;
    long long courseID = 0;
    std::string createTime;
    long long comments = 0;
    long long supports = 0;
    long long isSupport = 0;
    QM_MODEL(QMRankListModel)
};
