#pragma once
// A word of the word book ("words_index" rows) and the whole list reply.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>
#include <vector>

class QMWordModel : public QMBaseRootModel {
public:
    std::string word;               // "word": also the key of grasp and delete
    std::string wordMeans;          // "meaning"
    std::string wordUsphonetic;     // "usphonetic", without slashes
    std::optional<long> uploaded;   // "uploaded"
    bool isHidden = true;           // the list shows the meaning only once asked
    QM_MODEL(QMWordModel)
};

class QMWordRootModel : public QMBaseRootModel {
public:
    std::vector<std::shared_ptr<QMWordModel>> datas;   // "data"
    QM_MODEL(QMWordRootModel)
};
