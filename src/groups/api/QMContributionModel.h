#pragma once
// One member row of a group's daily or weekly contribution ranking, as the server computes it.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMContributionModel : public QMBaseModel {
public:
    std::string uid;               // "uid": opens the personal page and the member's works
    long rank = 0;                 // "rank": the server's place; the weekly list shows it when positive
    std::string nickname;          // "nickname"
    std::string avatar;            // "avatar"
    std::string lasttime;          // "lasttime": the latest work, seconds since 1970 as text
    std::string shownum;           // "shownum": number of works (daily list)
    std::string dailyliveness;     // "dailyliveness": today's contribution (daily list)
    std::string weekliveness;      // "weekliveness": this week's contribution (weekly list)
    long persiontop = 0;           // "persiontop": not shown
    std::string persionliveness;   // "persionliveness": not shown
    bool isShowRanking = false;    // not mapped, not used
    QM_MODEL(QMContributionModel)
};

// The whole reply of a page of the daily or weekly ranking: its status (nothing where the reply
// has none) and its rows, none unless every row reads as one.
class QMContributionPageModel : public QMBaseModel {
public:
    std::optional<long long> status;                          // "status"
    std::vector<std::shared_ptr<QMContributionModel>> data;   // "data"
    QM_MODEL(QMContributionPageModel)
};
