#pragma once
// One option of a course-list filter dimension: its caption ("全部", "最新", "简单" ...) and the
// value sent under the dimension's request key. The foundation's tag buttons hold one too.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMCategoryStyleModel : public QMBaseModel {
public:
    std::string styleName;    // "name": the caption shown, also the key of the analytics tables
    std::string styleValue;   // "value": the value sent under the dimension's key
    QM_MODEL(QMCategoryStyleModel)
};
