#pragma once
// The user's home setting as the server keeps it ("home_filter"): the English level and the
// modules shown on the home page in order, besides those that may be added. One
// QMHomeModuleCategoryModel is a module or, in the shipped level list, a level.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMHomeModuleCategoryModel : public QMBaseModel {
public:
    std::string identifier;   // "id": module id; for a level, the level sent as "current_level"
    std::string module;       // "module": the module kind; for a level, the image of its chosen look
    std::string title;        // "title"
    std::string icon;         // "icon": a bundle image name or a URL; for a level, its normal look
    long isEdit = 0;          // "is_edit": 1 the user may remove and move it
    QM_MODEL(QMHomeModuleCategoryModel)
};

class QMHomeFilterDataModel : public QMBaseModel {
public:
    long currentLevel = 0;                                                // "current_level"
    std::vector<std::shared_ptr<QMHomeModuleCategoryModel>> useModules;     // "use_modules"
    std::vector<std::shared_ptr<QMHomeModuleCategoryModel>> otherModules;   // "other_modules"
    QM_MODEL(QMHomeFilterDataModel)
};
