#include "src/people/QMOtherPersonHomePagePersonModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMOtherPersonHomePagePersonModel, QMBaseModel) {
    QM_NUMBER(t, shows, "shows");
}
