#include "src/ads/QMAdvertisementService.h"

#include "platform/core/Json.h"
#include "src/ads/QMAdvertisementModel.h"
#include "src/net/QMAPIGenerate.h"

#include <algorithm>
#include <cctype>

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

std::string QMAdvertisementService::positionName(long type) {
    switch (type) {
        case 5: return "home";
        case 10: return "hot_show";
        case 11: return "follow_list";
        default: return {};
    }
}

void QMAdvertisementService::getAdsWithType(long type, QMNetSuccess success, QMNetFailure failure) {
    const auto url = QMAPIGenerate::sharedInstance()->API("advert_lists");
    Json parameters = Json::object();
    parameters["type"] = positionName(type);
    QMNetWorkManager::sharedInstance()->GET(url.value_or(""), false, parameters, 2.0, &QMAdvertisementModel::table(),
                                            std::move(success), std::move(failure));
}
