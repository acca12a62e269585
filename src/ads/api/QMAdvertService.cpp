#include "src/ads/api/QMAdvertService.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdsEndpoints.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/foundation/store/QMiOSCache.h"
#include "src/foundation/utils/QMCommonTool.h"

namespace {
constexpr const char* kAdvertLocalModelsName = "kQMAdvertLocalModelsName";
constexpr const char* kAdvertHomeFullScreenUrlName = "kQMAdvertHomeFullScreenUrlName";
constexpr const char* kAdvertHomeFullScreenDicName = "kQMAdvertHomeFullScreenDicName";
constexpr const char* kAdvertHomeFullScreenClickStatusName = "kQMAdvertHomeFullScreenClickStatusName";

constexpr long kDay = 24 * 3600;

std::shared_ptr<NSUserDefaults> advertDefaults() { return NSUserDefaults::standardUserDefaults(); }

long nowSeconds() { return long(Clock::now()); }

// Every stored record keyed by its id; a later record with the same id replaces the earlier.
std::map<std::string, std::shared_ptr<QMAdvertLocalModel>> storedRecords() {
    std::map<std::string, std::shared_ptr<QMAdvertLocalModel>> records;
    const Json stored = advertDefaults()->arrayForKey(kAdvertLocalModelsName);
    if (!stored.is_array()) return records;
    for (const auto& dictionary : stored) {
        if (auto record = QMAdvertLocalModel::initWithJSONDictionary(dictionary)) records[record->advertId] = record;
    }
    return records;
}

std::shared_ptr<QMAdvertLocalModel> newRecord(const std::string& advertId) {
    auto record = std::make_shared<QMAdvertLocalModel>();
    record->advertId = advertId;
    record->needShow = true;
    record->lastShowTime = nowSeconds();
    return record;
}
}  // namespace

QMAdvertService::QMAdvertService()
    : isTest(boolValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("APITestMode"))),
      fullScreenAdvertImagePath(homeScreenImagePath()) {}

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

void QMAdvertService::queryAdvertWithType(long type, long advertSize, QMSuccess<QMAdvertModel> success,
                                          QMFailure failure) {
    QMAdsEndpoints::advert.send(QMAdsEndpoints::AdvertParams{positionName(type), std::to_string(advertSize)}, std::move(success),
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

void QMAdvertService::loadTopAdvertWithResultBlock(ResultBlock block, long type) {
    if (type == kQMAdvertPositionTop) {
        auto defaults = advertDefaults();
        const std::string key = "topAdvertTypeName" + std::to_string(kQMAdvertPositionTop);
        const long last = defaults->integerForKey(key);
        const long now = nowSeconds();
        if (last > 0 && now - last < (isTest ? 20 : 1800)) return;
        defaults->setInteger(now, key);
        defaults->synchronize();
    }
    resultBlock = std::move(block);
    queryAdvertWithType(
        type, 3,
        guarded(this, [](QMAdvertService& me, const QMReply<QMAdvertModel>& reply) {
            auto advert = reply.ok() ? reply.model : nullptr;
            if (!advert) return me.finish(0, nullptr, nullptr);
            me.topAdvertArrived(advert);
        }),
        guarded(this, [](QMAdvertService& me, const QMNetReply&) {
            me.finish(0, nullptr, nullptr);
        }));
}

void QMAdvertService::topAdvertArrived(const std::shared_ptr<QMAdvertModel>& advert) {
    advertModel = advert;
    if (advert->advertId.empty()) return;
    if (auto record = getAdvertLocalModel(advert->advertId)) {
        // Shown again once a whole day has passed since it was last fetched for showing.
        if (nowSeconds() - record->lastShowTime < (isTest ? 60 : kDay)) return;
        record->needShow = true;
    }
    const std::string advertId = advert->advertId;
    pictureLoad_ = WebImageManager::sharedManager()->loadImageWithURL(
        advert->pic, 0, nullptr,
        guarded(this, [advertId](QMAdvertService& me, const std::shared_ptr<UIImage>& image, const std::optional<NSError>&,
                                 ImageCacheType, const std::string&) {
            me.pictureLoad_.reset();
            if (!image) return me.finish(0, nullptr, nullptr);
            // The popup saves the record when the user closes it.
            me.finish(1, image, newRecord(advertId));
        }));
}

void QMAdvertService::dowloadHomeScreenAdvert(const std::shared_ptr<UIViewController>& screen, bool force) {
    auto defaults = advertDefaults();
    const std::string key = (screen ? screen->className() : std::string()) + "dowload";
    const long now = nowSeconds();
    if (!force) {
        const long last = defaults->integerForKey(key);
        const long interval = isTest ? 20 : 600;
        if (last >= 1 && now - last < interval) return;
    }
    // Written before the request: a failed request still uses up the interval.
    defaults->setInteger(now, key);
    defaults->synchronize();
    const long size = advertSizeForWidth(UIScreen::mainScreen()->bounds().size.width);
    queryAdvertWithType(
        kQMAdvertPositionHomeFullScreen, size,
        guarded(this, [](QMAdvertService& me, const QMReply<QMAdvertModel>& reply) {
            if (!reply.ok()) return me.finish(0, nullptr, nullptr);
            me.homeAdvertArrived(reply.model);
        }),
        guarded(this, [](QMAdvertService& me, const QMNetReply&) {
            me.finish(0, nullptr, nullptr);
        }));
}

void QMAdvertService::homeAdvertArrived(const std::shared_ptr<QMAdvertModel>& advert) {
    advertModel = advert;
    if (advert) QMiOSCache::setObject(QMResponseData::fromJSON(advert->toJSON()), kAdvertHomeFullScreenDicName);
    const std::string path = fullScreenAdvertImagePath;
    if (!advert || advert->advertId.empty()) {
        NSFileManager::defaultManager()->removeItemAtPath(path);
        return;
    }
    const std::string recordId = advert->advertId + "advert";
    if (getAdvertLocalModel(recordId) && NSFileManager::defaultManager()->fileExistsAtPath(path)) return;
    const std::string url = advert->url;
    pictureLoad_ = WebImageManager::sharedManager()->loadImageWithURL(
        advert->pic, 0, nullptr,
        guarded(this, [path, recordId, url](QMAdvertService& me, const std::shared_ptr<UIImage>& image,
                                            const std::optional<NSError>&, ImageCacheType, const std::string&) {
            me.pictureLoad_.reset();
            auto jpeg = image ? UIImageJPEGRepresentation(image, 0.75) : std::nullopt;
            if (!jpeg || !FileIO::writeFileAtomically(path, *jpeg)) return me.finish(0, nullptr, nullptr);
            auto record = newRecord(recordId);
            me.saveAdvertLocalModel(record);
            saveAdvertHomeFullScreenUrl(url);
            me.finish(1, image, record);
        }));
}

void QMAdvertService::finish(long status, const std::shared_ptr<UIImage>& image,
                             const std::shared_ptr<QMAdvertLocalModel>& record) {
    if (resultBlock) resultBlock(status, image, record);
}

std::map<std::string, std::shared_ptr<QMAdvertLocalModel>>& QMAdvertService::advertLocalModels() {
    if (!localModels_) localModels_ = storedRecords();
    return *localModels_;
}

std::shared_ptr<QMAdvertLocalModel> QMAdvertService::getAdvertLocalModel(const std::string& advertId) {
    auto& records = advertLocalModels();
    auto found = records.find(advertId);
    return found == records.end() ? nullptr : found->second;
}

void QMAdvertService::saveAdvertLocalModel(const std::shared_ptr<QMAdvertLocalModel>& record) {
    if (!record) return;
    // Read the stored list afresh: another service (the home page's, another popup's) may have
    // saved records since this one loaded, and rewriting from this copy alone would lose them.
    localModels_ = storedRecords();
    (*localModels_)[record->advertId] = record;
    Json records = Json::array();
    for (const auto& [id, held] : *localModels_) records.push_back(held->dictionaryValue());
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

void QMAdvertService::saveAdvertHomeFullScreenDic(const Json& dictionary) {
    advertDefaults()->setObject(dictionary, kAdvertHomeFullScreenDicName);
    advertDefaults()->synchronize();
}

Json QMAdvertService::getAdvertHomeFullScreenDic() { return advertDefaults()->dictionaryForKey(kAdvertHomeFullScreenDicName); }

void QMAdvertService::notInterestAdsWithDeviceToken(const std::string& deviceToken, const std::string& adsID,
                                                    QMSuccess<QMRawData> success, QMFailure failure) {
    QMAdsEndpoints::advertCancel.send(QMAdsEndpoints::CancelParams{deviceToken, adsID}, std::move(success), std::move(failure));
}

void QMAdvertService::reportAdsViewWithAdsID(const std::string& adsID, QMSuccess<QMRawData> success,
                                             QMFailure failure) {
    QMAdsEndpoints::advertViews.send(QMAdsEndpoints::ViewParams{adsID}, std::move(success), std::move(failure));
}

void QMAdvertService::uploadIdfaWithSuccessBlock(QMSuccess<QMRawData> success, QMFailure failure) {
    QMAdsEndpoints::reportIdfa.send(QMAdsEndpoints::IdfaParams{QMCommonTool::IDFAString()}, std::move(success), std::move(failure));
}
