#include "src/profile/api/QMChooseSchoolListService.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/profile/api/QMProfileEndpoints.h"

QM_MODEL_TABLE(QMSchoolListModel, QMBaseModel) {
    QM_FIELD(t, areaId, "area_id");
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, schoolName, "school_name");
    QM_FIELD(t, initialLetter, "initial");
}

QM_MODEL_TABLE(QMSchoolListRootModel, QMBaseRootModel) { QM_MODEL_LIST(t, dataArray, "data"); }

void QMChooseSchoolListService::querySchoolListWithParams(const QMProfileEndpoints::SchoolListParams& parameters,
                                                          std::function<void(std::shared_ptr<QMSchoolListRootModel>)> successBlock,
                                                          std::function<void(const std::optional<NSError>&)> failBlock) {
    QMProfileEndpoints::schoolList.send(
        parameters,
        [successBlock](const QMReply<QMSchoolListRootModel>& reply) {
            if (successBlock) successBlock(reply.model);
        },
        [failBlock](const QMNetReply& failure) {
            if (failBlock) failBlock(failure.error);
        });
}
