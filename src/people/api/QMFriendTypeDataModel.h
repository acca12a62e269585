#pragma once
// One group of recommended users: its kind (1 is the viewer's address-book friends), the
// server's title for it and its users. A group without "list" has no users (hasLists false).
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMULUserModel;

class QMFriendTypeDataModel : public QMBaseModel {
public:
    long long type = 0;                                  // "type"
    std::string name;                                    // "name"
    std::vector<std::shared_ptr<QMULUserModel>> lists;   // "list"
    bool hasLists = false;                               // whether "list" was a list at all

    QM_MODEL(QMFriendTypeDataModel)
};
