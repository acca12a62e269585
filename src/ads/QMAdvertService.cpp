#include "src/ads/QMAdvertService.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/ads/QMAdvertisementModel.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/foundation/store/QMiOSCache.h"
#include "src/net/QMAPIGenerate.h"

namespace {
constexpr const char* kAdvertLocalModelsName = "kQMAdvertLocalModelsName";
constexpr const char* kAdvertHomeFullScreenUrlName = "kQMAdvertHomeFullScreenUrlName";
constexpr const char* kAdvertHomeFullScreenDicName = "kQMAdvertHomeFullScreenDicName";
constexpr const char* kAdvertHomeFullScreenClickStatusName = "kQMAdvertHomeFullScreenClickStatusName";

std::shared_ptr<NSUserDefaults> advertDefaults() { return NSUserDefaults::standardUserDefaults(); }
}  // namespace

std::string QMAdvertService::positionName(long type) {
    switch (type) {
        case 1005: return "fortch_list";
        case 1006: return "group_list";
        case 1007: return "tools";
        case 10002: return "top";
        case 10003: return "show_end";
        case 10004: return "message";
        default: return "home";
    }
}

void QMAdvertService::queryAdvertWithType(long type, long advertSize, QMNetSuccess success, QMNetFailure failure) {
    const auto url = QMAPIGenerate::sharedInstance()->API("basic_advert");
    Json parameters = {{"type", positionName(type)}, {"size", std::to_string(advertSize)}};
    QMNetWorkManager::sharedInstance()->GET(url.value_or(""), false, parameters, &QMAdvertModel::table(), std::move(success),
                                            std::move(failure));
}

long QMAdvertService::advertSizeForWidth(double width) {
    const long points = long(width);
    if (points <= 320) return 1;
    if (points <= 413) return 2;
    return 3;
}

std::string QMAdvertService::homeScreenImagePath() {
    return NSSearchPathForDirectoriesInDomains(NSCachesDirectory, NSUserDomainMask).front() + "/kQMAdvertHomeScreenImgName.jpg";
}

void QMAdvertService::dowloadHomeScreenAdvert(const std::shared_ptr<UIViewController>& screen, bool force) {
    auto defaults = advertDefaults();
    const std::string key = (screen ? screen->className() : std::string()) + "dowload";
    const long now = long(Clock::now());
    if (!force) {
        const long last = defaults->integerForKey(key);
        const long interval = QMAPIGenerate::sharedInstance()->isTestMode() ? 20 : 600;
        if (last >= 1 && now - last < interval) return;
    }
    // Written before the request: a failed request still uses up the interval.
    defaults->setInteger(now, key);
    defaults->synchronize();
    const long size = advertSizeForWidth(UIScreen::mainScreen()->bounds().size.width);
    queryAdvertWithType(
        kQMAdvertPositionHomeFullScreen, size,
        guarded(this, [](QMAdvertService& me, long status, const QMNetMessage&, const QMResponseData& data) {
            if (status != 1) return me.finish(0, nullptr, Json());
            me.homeAdvertArrived(data.modelAs<QMAdvertModel>());
        }),
        guarded(this, [](QMAdvertService& me, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            me.finish(0, nullptr, Json());
        }));
}

void QMAdvertService::homeAdvertArrived(const std::shared_ptr<QMAdvertModel>& advert) {
    advertModel = advert;
    if (advert) QMiOSCache::setObject(QMResponseData::fromJSON(advert->toJSON()), kAdvertHomeFullScreenDicName);
    const std::string path = homeScreenImagePath();
    if (!advert || advert->advertId.empty()) {
        NSFileManager::defaultManager()->removeItemAtPath(path);
        return;
    }
    const std::string recordId = advert->advertId + "advert";
    if (!getAdvertLocalModel(recordId).is_null() && NSFileManager::defaultManager()->fileExistsAtPath(path)) return;
    const std::string url = advert->url;
    pictureLoad_ = WebImageManager::sharedManager()->loadImageWithURL(
        advert->pic, 0, nullptr,
        guarded(this, [path, recordId, url](QMAdvertService& me, const std::shared_ptr<UIImage>& image,
                                            const std::optional<NSError>&, ImageCacheType, const std::string&) {
            me.pictureLoad_.reset();
            auto jpeg = image ? UIImageJPEGRepresentation(image, 0.75) : std::nullopt;
            if (!jpeg || !FileIO::writeFileAtomically(path, *jpeg)) return me.finish(0, nullptr, Json());
            Json record = {{"advertId", recordId}, {"needShow", true}, {"lastShowTime", long(Clock::now())}};
            saveAdvertLocalModel(record);
            saveAdvertHomeFullScreenUrl(url);
            me.finish(1, image, record);
        }));
}

void QMAdvertService::finish(long status, const std::shared_ptr<UIImage>& image, const Json& record) {
    if (resultBlock) resultBlock(status, image, record);
}

Json QMAdvertService::getAdvertLocalModel(const std::string& advertId) {
    Json found;
    const Json records = advertDefaults()->arrayForKey(kAdvertLocalModelsName);
    if (!records.is_array()) return found;
    for (const auto& record : records) {
        if (stringValue(jsonAt(record, "advertId")) == advertId) found = record;   // a later record wins
    }
    return found;
}

void QMAdvertService::saveAdvertLocalModel(const Json& record) {
    const std::string id = stringValue(jsonAt(record, "advertId"));
    Json records = Json::array();
    const Json stored = advertDefaults()->arrayForKey(kAdvertLocalModelsName);
    if (stored.is_array()) {
        for (const auto& r : stored)
            if (stringValue(jsonAt(r, "advertId")) != id) records.push_back(r);
    }
    records.push_back(record);
    advertDefaults()->setObject(records, kAdvertLocalModelsName);
    advertDefaults()->synchronize();
}

void QMAdvertService::saveAdvertHomeFullScreenUrl(const std::string& url) {
    advertDefaults()->setString(url, kAdvertHomeFullScreenUrlName);
    advertDefaults()->synchronize();
}

std::string QMAdvertService::getAdvertHomeFullScreenUrl() {
    return advertDefaults()->stringForKey(kAdvertHomeFullScreenUrlName).value_or("");
}

void QMAdvertService::setClickAdvertHomeFullScreenStatus(bool clicked) {
    advertDefaults()->setBool(clicked, kAdvertHomeFullScreenClickStatusName);
    advertDefaults()->synchronize();
}

bool QMAdvertService::didClickAdvertHomeFullScreen() { return advertDefaults()->boolForKey(kAdvertHomeFullScreenClickStatusName); }
