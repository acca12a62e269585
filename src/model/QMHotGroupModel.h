#pragma once
// The group record: one study group as the groups API describes it, with the viewer's own
// standing in it (role, nickname and title in the group). "group_detail" and "group_editInfo"
// map straight into it; group lists hold arrays of it; every group screen is handed one.
//
// The viewer's `level`: "0" not a member, "1" leader, "2" administrator, "3" and above an
// ordinary member, below 0 not a member. `joinSet`: "-1" anyone may join, "0" or more a
// request needs approval and the number is the least count of dubbing works, "-2" nobody.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMGroupDatabaseModel;
class QMIMConversationModel;

// A category or tag as the group record carries them ({"id", "name"}).
class QMHotGroupSimpleCategoryModel : public QMBaseModel {
public:
    std::string identifier;   // "id"
    std::string name;         // "name"
    QM_MODEL(QMHotGroupSimpleCategoryModel)
};

class QMHotGroupSimpleTagModel : public QMBaseModel {
public:
    std::string identifier;   // "id"
    std::string name;         // "name"
    QM_MODEL(QMHotGroupSimpleTagModel)
};

class QMHotGroupModel : public QMBaseModel {
public:
    std::string identifier;        // "id": also the group number and the IM target id
    std::string adminId;           // "uid": the leader
    std::string groupName;         // "name"
    std::string imageUrlString;    // "image"
    std::optional<std::string> desc;   // "info"; see setDesc
    std::optional<long long> maxCount;       // "limit_num"
    std::optional<long long> currentCount;   // "cur_num"
    std::optional<std::string> categoryString;   // "category": JSON text of [{id, name}]
    std::optional<std::string> tagString;        // "tag": JSON text of [{id, name}], "[]" for none
    std::vector<std::shared_ptr<QMHotGroupSimpleCategoryModel>> categories;   // parsed categoryString
    std::vector<std::shared_ptr<QMHotGroupSimpleTagModel>> tags;              // parsed tagString
    std::string latitude;          // "latitude"
    std::string longitude;         // "longitude"
    std::string createTime;        // "create_time": seconds since 1970, as text
    std::optional<std::string> level;   // "level": the viewer's role
    std::string nickName;          // "nickname": the viewer's nickname in the group
    std::string rank;              // "rank": the viewer's title in the group
    std::string areaID;            // "area_id"
    std::string weekliveness;      // "weekliveness"
    std::string weektop;           // "weektop": "0" when not ranked
    std::string groupBBS;          // "group_bbs": the notice
    std::string joinSet;           // "join_set"
    std::string reportUrl;         // "report_url"
    std::shared_ptr<QMIMConversationModel> conversation;   // filled by the messages tab

    // An empty introduction becomes the text of "no_group_desc"; anything else, nothing
    // included, is stored unchanged.
    void setDesc(const std::optional<std::string>& value);
    // Store the text, then parse it into `categories` / `tags`. A text that is not a JSON array
    // of objects, and no text at all, give an empty list.
    void setCategoryString(const std::optional<std::string>& value);
    void setTagString(const std::optional<std::string>& value);

    // The integer value of `level` (0 without one).
    long levelValue() const;
    // Whether the viewer leads or administers the group (level 1 or 2).
    bool isManagedByViewer() const;

    // What the group profile lacks: picture, introduction, name, tags.
    bool lacksPicture() const;
    bool lacksIntroduction() const;
    bool lacksName() const;
    bool lacksTags() const;
    // How many of the four are missing.
    int missingProfileItemCount() const;
    // A group the viewer manages (level text "1" or "2") that lacks any of the four.
    bool isIncomplete() const;

    // The group rows' texts: "小组号:<id>" and "<members>/<limit>" (a missing number reads 0).
    std::string groupNumberText() const;
    std::string memberCountText() const;

    // The group as a row of the local team list: id, leader, name and picture; the IM id stays
    // empty (a group's chat uses the group id).
    std::shared_ptr<QMGroupDatabaseModel> toDatabaseModel() const;

    QM_MODEL(QMHotGroupModel)
};

// The group-task context the task screens hand to the dubbing and publishing screens; built
// in code only.
class QMGroupModel : public QMBaseModel {
public:
    std::string gotyeGroupId;   // the group id (the group's IM group id)
    std::string groupId;
    std::string taskID;
    QM_MODEL(QMGroupModel)
};
