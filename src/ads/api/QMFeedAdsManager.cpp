#include "src/ads/api/QMFeedAdsManager.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/store/NSUserDefaults.h"
#include "src/ads/api/QMAdvertService.h"
#include "src/net/QMDeviceIdentity.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"

namespace {
constexpr const char* kNotInterestAdsKey = "notInterestAdsKey";

std::string userKey() {
    if (QMLoginManager::sharedManager().hasLogin()) {
        if (auto uid = QMLoginUser::userID()) return *uid;
    }
    return "notLoginUserID";
}
}  // namespace

void QMFeedAdsManager::addAdsIDtoNotInterest(const std::string& adsID) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    Json lists = defaults->dictionaryForKey(kNotInterestAdsKey);
    if (!lists.is_object()) lists = Json::object();
    const std::string key = userKey();
    if (!lists[key].is_array()) lists[key] = Json::array();
    lists[key].push_back(adsID);
    defaults->setObject(lists, kNotInterestAdsKey);
    defaults->synchronize();
    QMAdvertService::notInterestAdsWithDeviceToken(
        QMDeviceIdentity::identifierForVendor(), adsID,
        [adsID](const QMReply<QMRawData>& reply) {
            Log::info("advert %@ marked as not interesting: reply.status %@", adsID, reply.status);
        },
        [adsID](const QMNetReply&) {
            Log::info("advert %@ could not be marked as not interesting", adsID);
        });
}

bool QMFeedAdsManager::isAdsInNotInterestList(const std::string& adsID) {
    const Json ids = jsonAt(NSUserDefaults::standardUserDefaults()->dictionaryForKey(kNotInterestAdsKey), userKey());
    if (!ids.is_array()) return false;
    for (const auto& id : ids)
        if (id.is_string() && id.get<std::string>() == adsID) return true;
    return false;
}
