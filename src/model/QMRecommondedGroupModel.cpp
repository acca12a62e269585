#include "src/model/QMRecommondedGroupModel.h"

#include "platform/core/Format.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMHotGroupModel.h"

QM_MODEL_TABLE(QMRecommondedGroupModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, adminID, "uid");
    QM_FIELD(t, name);
    QM_URL(t, imageURL, "image");
    QM_FIELD(t, desc, "info");
    QM_FIELD(t, limitNum, "limit_num");
    QM_FIELD(t, currentNum, "cur_num");
    QM_FIELD(t, categoryID, "category_id");
    QM_FIELD(t, tagID, "tag_id");
    QM_FIELD(t, weeklyActivity, "weekliveness");
}

QM_MODEL_TABLE(QMRecommondedGroupSectionModel, QMBaseModel) {
    QM_FIELD(t, module);
    QM_FIELD(t, categoryID, "category_id");
    QM_FIELD(t, name);
    QM_MODEL_LIST(t, groupsArray, "lists");
}

QM_MODEL_TABLE(QMPersonGroupDataModel, QMBaseModel) {
    QM_FIELD(t, groupNum, "group_num");
    QM_MODEL_LIST(t, lists);
}

std::shared_ptr<QMHotGroupModel> QMRecommondedGroupModel::placeholderGroupRecord() const {
    auto group = std::make_shared<QMHotGroupModel>();
    group->identifier = identifier;
    group->adminId = adminID;
    group->groupName = name;
    group->imageUrlString = imageURL;
    group->setDesc(desc);
    group->maxCount = limitNum;
    group->currentCount = currentNum;
    group->setCategoryString(categoryID);
    group->setTagString(tagID);
    group->weekliveness = weeklyActivity ? format("%@", *weeklyActivity) : std::string();
    return group;
}
