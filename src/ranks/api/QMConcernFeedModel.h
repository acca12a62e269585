#pragma once
// One row of the following feed ("feeds_follow"): a feed item (module "feeds", kind 0) or an
// advert (module "adv", kind 1).
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>

class QMAdvertModel;
class QMLatestFeedModel;

class QMConcernFeedModel : public QMBaseModel {
public:
    static constexpr unsigned long long kFeeds = 0, kAdvert = 1;

    std::optional<unsigned long long> type;         // "module": "feeds" 0, "adv" 1
    std::shared_ptr<QMLatestFeedModel> feedModel;   // "feeds"
    std::shared_ptr<QMAdvertModel> adsModel;        // "adv"
    QM_MODEL(QMConcernFeedModel)
};
