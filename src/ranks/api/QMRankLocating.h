#pragma once
// How the rank screens turn the located place into one of the server's cities: the city's
// name without "市", looked up by exact name in the city list.
#include <memory>
#include <string>

class QMLocationModel;
class QMSwitchLocationModel;

namespace QMRankLocating {
// The name with every "市" removed.
std::string cityNameWithoutShi(std::string name);
// The first listed city of exactly that name; none for "全国", an empty name or no list.
std::shared_ptr<QMLocationModel> listedCity(const std::shared_ptr<QMSwitchLocationModel>& list, const std::string& name);
}  // namespace QMRankLocating
