#include "src/profile/places/QMChooseSchoolListService.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMNetWorkManager.h"

QM_MODEL_TABLE(QMSchoolListModel, QMBaseModel) {
    QM_FIELD(t, areaId, "area_id");
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, schoolName, "school_name");
    QM_FIELD(t, initialLetter, "initial");
}

QM_MODEL_TABLE(QMSchoolListRootModel, QMBaseRootModel) { QM_MODEL_LIST(t, dataArray, "data"); }

void QMChooseSchoolListService::querySchoolListWithParams(const Json& parameters,
                                                          std::function<void(std::shared_ptr<QMSchoolListRootModel>)> successBlock,
                                                          std::function<void(const std::optional<NSError>&)> failBlock) {
    QMNetWorkManager::sharedInstance()->GET(
        QMAPIGenerate::sharedInstance()->API("user_school_list").value_or(""), parameters, &QMSchoolListRootModel::table(),
        [successBlock](const QMResponseData& data) {
            if (successBlock) successBlock(data.modelAs<QMSchoolListRootModel>());
        },
        [failBlock](std::shared_ptr<const Json>, const std::optional<NSError>& error) {
            if (failBlock) failBlock(error);
        });
}
