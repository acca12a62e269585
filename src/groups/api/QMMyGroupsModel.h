#pragma once
// The user's group list of the messages tab ("group_my_group_list").
// Least form: the reply the group screens read; completed by the messages feature.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMHotGroupModel;

class QMMyGroupsModel : public QMBaseModel {
public:
    std::string newestTime;   // "new_time"
    long unreadCount = 0;     // "wait_nosee_num"
    long undoCount = 0;       // "wait_do_num"
    std::vector<std::shared_ptr<QMHotGroupModel>> myGroupsArray;   // "lists"
    QM_MODEL(QMMyGroupsModel)
};
