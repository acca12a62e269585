#pragma once
// The ad exchange's request: one impression with one banner space, the application and the
// device. Each model writes its JSON object with dictionaryValue(); a value that is missing is
// left out (the key is absent, never null).
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMHarmightGeoModel : public QMBaseModel {
public:
    std::optional<double> latitude;    // "lat"
    std::optional<double> longitude;   // "lon"
    Json dictionaryValue() const;
};

class QMHarmightBannerModel : public QMBaseModel {
public:
    std::optional<std::string> identifier;   // "spaceid"
    std::optional<long> type;                // "type"
    std::optional<double> width;             // "w"
    std::optional<double> height;            // "h"
    Json dictionaryValue() const;
};

class QMHarmightImpressionModel : public QMBaseModel {
public:
    std::optional<std::string> identifier;              // "id"
    std::shared_ptr<QMHarmightBannerModel> bannerModel;   // "banner"
    Json dictionaryValue() const;
};

class QMHarmightAppModel : public QMBaseModel {
public:
    std::optional<std::string> identifier;                 // "id"
    std::optional<std::vector<std::string>> category;      // "cat"
    std::optional<std::string> appName;                    // "name"
    std::optional<std::string> bundle;                     // "bundle"
    Json dictionaryValue() const;
};

class QMHarmightDeviceModel : public QMBaseModel {
public:
    std::optional<double> width;                      // "w"
    std::optional<double> height;                     // "h"
    std::optional<std::string> userAgent;             // "ua"
    std::shared_ptr<QMHarmightGeoModel> geoModel;     // "geo"
    std::optional<std::string> deviceID;              // "did"
    std::optional<std::string> idfa;                  // "ifa"
    std::optional<std::string> producerName;          // "make"
    std::optional<std::string> modelName;             // "model"
    std::optional<std::string> operationSystem;       // "os"
    std::optional<std::string> osVersion;             // "osv"
    std::optional<std::string> carrier;               // "carrier"
    std::optional<long> network;                      // "connectiontype"
    std::optional<long> deviceType;                   // "devicetype"
    Json dictionaryValue() const;
};

class QMHarmightRequestModel : public QMBaseModel {
public:
    std::optional<std::string> identifier;                                  // "id"
    std::vector<std::shared_ptr<QMHarmightImpressionModel>> impModelArray;   // "imp"
    std::shared_ptr<QMHarmightAppModel> appModel;                           // "app"
    std::shared_ptr<QMHarmightDeviceModel> deviceModel;                     // "device"
    Json dictionaryValue() const;
    // The same object with "imp", "app" and "device" as pretty-printed JSON texts.
    Json JSONValue() const;
};
