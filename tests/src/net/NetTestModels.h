#pragma once
// Small models the network tests map replies to.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMTestShowModel : public QMBaseModel {
public:
    std::string showId;   // "id"
    std::string title;    // "title"
    QM_MODEL(QMTestShowModel)
};

class QMTestBestShowModel : public QMTestShowModel {
public:
    long score = 0;   // "score"
    QM_MODEL(QMTestBestShowModel)
};

class QMTestOtherModel : public QMBaseModel {
public:
    std::string name;   // "name"
    QM_MODEL(QMTestOtherModel)
};

class QMTestRootModel : public QMBaseRootModel {
public:
    std::string token;   // "data.token"
    QM_MODEL(QMTestRootModel)
};
