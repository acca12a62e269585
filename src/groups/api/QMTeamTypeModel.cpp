#include "src/groups/api/QMTeamTypeModel.h"

#include "platform/core/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <limits>

QM_MODEL_TABLE(QMTeamTagModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, parentId, "parent_id");
    QM_SETTER(t, name, "name", &QMTeamTagModel::setName);
}

QM_MODEL_TABLE(QMTeamTypeModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, parentId, "parent_id");
    QM_FIELD(t, name);
    QM_FIELD(t, imageUrlString, "path_img");
    QM_MODEL_LIST(t, tagArray, "tag");
}

void QMTeamTagModel::setName(const std::string& value) {
    name = value;
    NSStringAttributes attributes;
    attributes.font = QMStyleSheet::currentStyleSheet()->fontOfH3;
    const double most = std::numeric_limits<double>::max();
    textSize = NSStringDrawing::boundingRectWithSize(name, CGSize{most, most}, NSStringDrawingUsesLineFragmentOrigin,
                                                     attributes)
                   .size;
}
