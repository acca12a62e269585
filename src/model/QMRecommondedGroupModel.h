#pragma once
// Recommended and searched groups as "groupModule_*", "group_get_group_list" (by category) and
// "group_search" give them, and the groups a user has joined for his personal page.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMHotGroupModel;

class QMRecommondedGroupModel : public QMBaseModel {
public:
    std::string identifier;       // "id"
    std::string adminID;          // "uid"
    std::string name;             // "name"
    std::string imageURL;         // "image"
    std::optional<std::string> desc;   // "info"
    std::optional<long long> limitNum;     // "limit_num"
    std::optional<long long> currentNum;   // "cur_num"
    std::string categoryID;       // "category_id"
    std::string tagID;            // "tag_id"
    std::optional<double> weeklyActivity;   // "weekliveness"

    // The placeholder group record the group profile starts from until "group_detail" answers.
    std::shared_ptr<QMHotGroupModel> placeholderGroupRecord() const;
    QM_MODEL(QMRecommondedGroupModel)
};

class QMRecommondedGroupSectionModel : public QMBaseModel {
public:
    std::string module;       // "module"
    std::string categoryID;   // "category_id"
    std::string name;         // "name"
    std::vector<std::shared_ptr<QMRecommondedGroupModel>> groupsArray;   // "lists"
    QM_MODEL(QMRecommondedGroupSectionModel)
};

// The groups a user belongs to ("group_memberGroupList"): how many, and the page asked for. A
// null or missing count leaves the groups readable.
class QMPersonGroupDataModel : public QMBaseModel {
public:
    std::optional<long long> groupNum;                     // "group_num"
    std::vector<std::shared_ptr<QMHotGroupModel>> lists;   // "lists"
    QM_MODEL(QMPersonGroupDataModel)
};
