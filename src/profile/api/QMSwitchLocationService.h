#pragma once
// The server's city list ("basic_area_list") and its records.
// Callers make their own service and ask whenever they need the list; nothing is cached.
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMLocationModel : public QMBaseModel {
public:
    std::string locationId;   // "id": the area id
    std::string areaName;     // "area_name"
    std::string initial;      // "initial"
    std::string ishot;        // "ishot"
    // A located city's name is compared with `areaName` after every "市" is taken out of it.
    static std::string withoutCitySuffix(std::string name);
    QM_MODEL(QMLocationModel)
};

class QMSwitchLocationModel : public QMBaseModel {
public:
    long status = 0;                                          // "status"
    std::string message;                                      // "msg"
    std::vector<std::shared_ptr<QMLocationModel>> dataArray;  // "data"
    bool hasDataArray = false;   // whether the reply held a list at all (an empty one counts)
    // The city of that id, or nothing.
    std::shared_ptr<QMLocationModel> cityWithId(const std::string& locationId) const;
    QM_MODEL(QMSwitchLocationModel)
};

class QMSwitchLocationService : public Object {
public:
    // GET "basic_area_list"; the whole reply as a QMSwitchLocationModel, or the failure block.
    void queryLocationDataWithSuccessBlock(std::function<void(std::shared_ptr<QMSwitchLocationModel>)> success,
                                           std::function<void()> failBlock);
};
