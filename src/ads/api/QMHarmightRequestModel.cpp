#include "src/ads/api/QMHarmightRequestModel.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"

namespace {
template <class T> void putIf(Json& out, const char* key, const std::optional<T>& value) {
    if (value) out[key] = *value;
}
template <class M> void putModelIf(Json& out, const char* key, const std::shared_ptr<M>& model) {
    if (model) out[key] = model->dictionaryValue();
}
}  // namespace

Json QMHarmightGeoModel::dictionaryValue() const {
    Json out = Json::object();
    putIf(out, "lat", latitude);
    putIf(out, "lon", longitude);
    return out;
}

Json QMHarmightBannerModel::dictionaryValue() const {
    Json out = Json::object();
    putIf(out, "spaceid", identifier);
    putIf(out, "type", type);
    putIf(out, "w", width);
    putIf(out, "h", height);
    return out;
}

Json QMHarmightImpressionModel::dictionaryValue() const {
    Json out = Json::object();
    putIf(out, "id", identifier);
    putModelIf(out, "banner", bannerModel);
    return out;
}

Json QMHarmightAppModel::dictionaryValue() const {
    Json out = Json::object();
    putIf(out, "id", identifier);
    putIf(out, "cat", category);
    putIf(out, "name", appName);
    putIf(out, "bundle", bundle);
    return out;
}

Json QMHarmightDeviceModel::dictionaryValue() const {
    Json out = Json::object();
    putIf(out, "w", width);
    putIf(out, "h", height);
    putIf(out, "ua", userAgent);
    putModelIf(out, "geo", geoModel);
    putIf(out, "did", deviceID);
    putIf(out, "ifa", idfa);
    putIf(out, "make", producerName);
    putIf(out, "model", modelName);
    putIf(out, "os", operationSystem);
    putIf(out, "osv", osVersion);
    putIf(out, "carrier", carrier);
    putIf(out, "connectiontype", network);
    putIf(out, "devicetype", deviceType);
    return out;
}

Json QMHarmightRequestModel::dictionaryValue() const {
    Json out = Json::object();
    putIf(out, "id", identifier);
    Json imps = Json::array();
    for (const auto& imp : impModelArray) {
        if (imp) imps.push_back(imp->dictionaryValue());
    }
    out["imp"] = imps;
    putModelIf(out, "app", appModel);
    putModelIf(out, "device", deviceModel);
    return out;
}

Json QMHarmightRequestModel::JSONValue() const {
    Json out = dictionaryValue();
    for (const char* key : {"imp", "app", "device"}) {
        if (out.contains(key)) out[key] = jsonText(out[key], 2);
    }
    return out;
}
