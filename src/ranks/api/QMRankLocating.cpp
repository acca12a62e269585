#include "src/ranks/api/QMRankLocating.h"

#include "src/profile/api/QMSwitchLocationService.h"

namespace QMRankLocating {

std::string cityNameWithoutShi(std::string name) {
    const std::string shi = "市";
    for (auto at = name.find(shi); at != std::string::npos; at = name.find(shi)) name.erase(at, shi.size());
    return name;
}

std::shared_ptr<QMLocationModel> listedCity(const std::shared_ptr<QMSwitchLocationModel>& list, const std::string& name) {
    if (!list || name.empty() || name == "全国") return nullptr;
    for (const auto& candidate : list->dataArray)
        if (candidate && candidate->areaName == name) return candidate;
    return nullptr;
}

}  // namespace QMRankLocating
