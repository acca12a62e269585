#pragma once
// Deployment settings of the home tab, read from the bundle's "QMHomeSettings.json": the
// placement ids of the outside ad networks for the home banner and for the hot list, by network
// number (1 Baidu, 2 Tencent, 3 Harmight, 4 iFlytek, 5 InMobi).
#include <string>

namespace QMHomeSettings {
// "" when the network has no placement or the file is missing.
std::string bannerPlacementId(long network);
std::string hotListPlacementId(long network);
}  // namespace QMHomeSettings
