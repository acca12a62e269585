#pragma once
// One row of the hot list: a work ("module" "shows") or an own advert the server placed among
// the works ("adv"). Only the part the module names is filled.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>

class QMAdvertModel;
class QMHomeShowRecommendModel;

class QMHotDubModel : public QMBaseModel {
public:
    enum : unsigned long { kWork = 0, kAdvert = 1 };
    std::optional<unsigned long long> type;                // "module": "shows" 0, "adv" 1; other texts leave it empty
    std::shared_ptr<QMHomeShowRecommendModel> showModel;   // "shows"
    std::shared_ptr<QMAdvertModel> adsModel;               // "adv"

    bool isWork() const { return type.value_or(0) == kWork && type.has_value(); }
    bool isAdvert() const { return type.value_or(0) == kAdvert && type.has_value(); }

    QM_MODEL(QMHotDubModel)
};
