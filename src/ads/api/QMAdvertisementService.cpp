#include "src/ads/api/QMAdvertisementService.h"

#include "platform/core/Json.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdsEndpoints.h"

#include <algorithm>
#include <cctype>
#include <iterator>

long QMAdvertisementService::getThirdPartyType(const std::optional<std::string>& name) {
    if (!name) return 0;
    std::string lower = *name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "baidu") return 1;
    if (lower == "tencent") return 2;
    if (lower == "harmight") return 3;
    if (lower == "iflytek") return 4;
    if (lower == "inmobi") return 5;
    return 0;
}

std::string QMAdvertisementService::getTypeStringWithType(unsigned long type) const {
    static const char* const names[] = {"banner", "pelmo", "course_video", "course", "share", "home",
                                        "top",    "show_end", "message",  "tools",  "hot_show", "follow_list"};
    return type < std::size(names) ? names[type] : std::string();
}

void QMAdvertisementService::getAdsWithType(unsigned long type, QMSuccess<QMList<QMAdvertisementModel>> success,
                                            QMFailure failure) {
    QMAdsEndpoints::advertLists.send(QMAdsEndpoints::PositionParams{getTypeStringWithType(type)}, std::move(success), std::move(failure));
}
