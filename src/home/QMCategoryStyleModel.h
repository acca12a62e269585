#pragma once
// The style model of the course category filters. Its fields come with the home screens'
// filters; the foundation's tag buttons only hold one.
#include "src/foundation/model/QMBaseModel.h"

class QMCategoryStyleModel : public QMBaseModel {
public:
    QM_MODEL(QMCategoryStyleModel)
};
