#include "src/model/QMHotGroupModel.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/model/QMGroupDatabaseModel.h"

QM_MODEL_TABLE(QMHotGroupSimpleCategoryModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, name);
}

QM_MODEL_TABLE(QMHotGroupSimpleTagModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, name);
}

QM_MODEL_TABLE(QMHotGroupModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, adminId, "uid");
    QM_FIELD(t, groupName, "name");
    QM_FIELD(t, imageUrlString, "image");
    QM_SETTER(t, desc, "info", &QMHotGroupModel::setDesc);
    QM_FIELD(t, maxCount, "limit_num");
    QM_FIELD(t, currentCount, "cur_num");
    QM_SETTER(t, categoryString, "category", &QMHotGroupModel::setCategoryString);
    QM_SETTER(t, tagString, "tag", &QMHotGroupModel::setTagString);
    QM_FIELD(t, latitude);
    QM_FIELD(t, longitude);
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, level);
    QM_FIELD(t, nickName, "nickname");
    QM_FIELD(t, rank);
    QM_FIELD(t, areaID, "area_id");
    QM_FIELD(t, weekliveness);
    QM_FIELD(t, weektop);
    QM_FIELD(t, groupBBS, "group_bbs");
    QM_FIELD(t, joinSet, "join_set");
    QM_FIELD(t, reportUrl, "report_url");
}

QM_MODEL_TABLE(QMGroupModel, QMBaseModel) {
    QM_EXCLUDED(t, gotyeGroupId);
    QM_EXCLUDED(t, groupId);
    QM_EXCLUDED(t, taskID);
}

namespace {
// The list of {id, name} objects a category or tag text holds; empty for anything else.
template <class M> std::vector<std::shared_ptr<M>> groupRecordParseList(const std::optional<std::string>& text) {
    if (!text) return {};
    auto parsed = parseJSON(*text);
    if (!parsed || !parsed->is_array()) return {};
    auto list = QMModelAdapter::modelsOfClass<M>(*parsed);
    return list ? *list : std::vector<std::shared_ptr<M>>{};
}
}  // namespace

void QMHotGroupModel::setDesc(const std::optional<std::string>& value) {
    if (value && value->empty()) desc = QMLocalization::stringForKey("no_group_desc");
    else desc = value;
}

void QMHotGroupModel::setCategoryString(const std::optional<std::string>& value) {
    categoryString = value;
    categories = groupRecordParseList<QMHotGroupSimpleCategoryModel>(value);
}

void QMHotGroupModel::setTagString(const std::optional<std::string>& value) {
    tagString = value;
    tags = groupRecordParseList<QMHotGroupSimpleTagModel>(value);
}

long QMHotGroupModel::levelValue() const { return level ? intValue(*level) : 0; }

bool QMHotGroupModel::isManagedByViewer() const {
    const long value = levelValue();
    return value == 1 || value == 2;
}

bool QMHotGroupModel::lacksPicture() const { return imageUrlString.empty(); }
bool QMHotGroupModel::lacksIntroduction() const { return !desc || desc->empty() || *desc == "暂无小组介绍"; }
bool QMHotGroupModel::lacksName() const { return groupName.empty(); }
bool QMHotGroupModel::lacksTags() const { return !tagString || tagString->empty() || *tagString == "[]"; }

int QMHotGroupModel::missingProfileItemCount() const {
    return int(lacksPicture()) + int(lacksIntroduction()) + int(lacksName()) + int(lacksTags());
}

bool QMHotGroupModel::isIncomplete() const {
    return level && (*level == "1" || *level == "2") && missingProfileItemCount() > 0;
}

std::string QMHotGroupModel::groupNumberText() const {
    return format("%@:%@", QMLocalization::stringForKey("group_id_text"), identifier);
}

std::string QMHotGroupModel::memberCountText() const {
    return format("%lld/%lld", currentCount.value_or(0), maxCount.value_or(0));
}

std::shared_ptr<QMGroupDatabaseModel> QMHotGroupModel::toDatabaseModel() const {
    auto row = std::make_shared<QMGroupDatabaseModel>();
    row->identifier = identifier;
    row->adminId = adminId;
    row->groupName = groupName;
    row->imageUrlString = imageUrlString;
    return row;
}
