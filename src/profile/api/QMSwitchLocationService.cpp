#include "src/profile/api/QMSwitchLocationService.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/profile/api/QMProfileEndpoints.h"

QM_MODEL_TABLE(QMLocationModel, QMBaseModel) {
    QM_FIELD(t, locationId, "id");
    QM_FIELD(t, areaName, "area_name");
    QM_FIELD(t, initial);
    QM_FIELD(t, ishot);
}

QM_MODEL_TABLE(QMSwitchLocationModel, QMBaseModel) {
    QM_FIELD(t, status);
    QM_FIELD(t, message, "msg");
    // Whether "data" came at all (written back as nothing; the list below writes it).
    QM_TRANSFORMED(t, hasDataArray, "data", [](const Json& v) -> Json { return !v.is_null(); }, [](const Json&) -> Json { return nullptr; });
    QM_MODEL_LIST(t, dataArray, "data");
}

std::string QMLocationModel::withoutCitySuffix(std::string name) {
    const std::string suffix = "市";
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    return name;
}

std::shared_ptr<QMLocationModel> QMSwitchLocationModel::cityWithId(const std::string& locationId) const {
    for (const auto& city : dataArray) {
        if (city && city->locationId == locationId) return city;
    }
    return nullptr;
}

void QMSwitchLocationService::queryLocationDataWithSuccessBlock(
    std::function<void(std::shared_ptr<QMSwitchLocationModel>)> success, std::function<void()> failBlock) {
    QMProfileEndpoints::areaList.send(
        QMNoParams{},
        [success](const QMReply<QMSwitchLocationModel>& reply) {
            if (success) success(reply.model);
        },
        [failBlock](const QMNetReply&) {
            if (failBlock) failBlock();
        });
}
