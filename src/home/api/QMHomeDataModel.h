#pragma once
// The reply of the home page's request: the user's level and the modules in display order.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <vector>

class QMHomeSectionModel;

class QMHomeDataModel : public QMBaseModel {
public:
    long currentLevel = 0;                                    // "current_level"
    std::vector<std::shared_ptr<QMHomeSectionModel>> lists;   // "list"

    QM_MODEL(QMHomeDataModel)
};
