#include "src/groups/discovery/QMTeamTaskService.h"

#include "platform/core/Json.h"
#include "src/groups/discovery/QMHotGroupModel.h"
#include "src/groups/discovery/QMRecommondedGroupModel.h"
#include "src/im/QMMyGroupsModel.h"
#include "src/net/QMLoginManager.h"

namespace {
Json teamServiceParams(const Json& params) { return params.is_null() ? Json::object() : params; }
Json teamServicePage(long start, long rows) { return Json{{"start", start}, {"rows", rows}}; }
}   // namespace

void QMTeamTaskService::getHotGroupsWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(groupList, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupDetailWithParams(const Json& params, QMSuccess<QMHotGroupModel> success,
                                                 QMFailure failure) {
    QMRequest::send(groupDetail, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::editGroupInfoWithParams(const Json& params, QMSuccess<QMHotGroupModel> success,
                                                QMFailure failure) {
    QMRequest::send(editInfo, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupsWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(groupList, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupTagsWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(groupTags, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getMyGroupListWithParams(const Json& params, QMSuccess<QMMyGroupsModel> success,
                                                 QMFailure failure) {
    if (!QMLoginManager::sharedManager().hasLogin()) return;
    QMRequest::send(myGroups, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupCreatePermissionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(checkCreate, Json::object(), std::move(success), std::move(failure));
}

void QMTeamTaskService::addGroupWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(addGroup, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getTeamTaskWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(taskList, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getTaskCourseDetailWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                      QMFailure failure) {
    QMRequest::send(courseDetail, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getCourseListWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(courseList, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::addTaskWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(addTask, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getRecommondedGroupsWithSuccess(QMSuccess<QMList<QMRecommondedGroupSectionModel>> success,
                                                        QMFailure failure) {
    QMRequest::send(recommendedSections, Json::object(), std::move(success), std::move(failure));
}

void QMTeamTaskService::getBackendRecommondedGroupsWithStartIndex(long start, long rows,
                                                                  QMSuccess<QMList<QMRecommondedGroupModel>> success,
                                                                  QMFailure failure) {
    QMRequest::send(backstageGroups, teamServicePage(start, rows), std::move(success), std::move(failure));
}

void QMTeamTaskService::getUserRecommondedGroupsWithStartIndex(long start, long rows,
                                                               QMSuccess<QMList<QMRecommondedGroupModel>> success,
                                                               QMFailure failure) {
    QMRequest::send(userTagGroups, teamServicePage(start, rows), std::move(success), std::move(failure));
}

void QMTeamTaskService::getCategoryRecommondedGroupsWithCategoryID(const std::string& categoryID, long start, long rows,
                                                                   QMSuccess<QMList<QMRecommondedGroupModel>> success,
                                                                   QMFailure failure) {
    Json params = teamServicePage(start, rows);
    params["category_id"] = categoryID;
    params["tag_id"] = 0;
    QMRequest::send(categoryGroups, params, std::move(success), std::move(failure));
}

void QMTeamTaskService::searchGroupWithKeyword(const std::string& keyword, long start, long rows,
                                               QMSuccess<QMList<QMRecommondedGroupModel>> success, QMFailure failure) {
    Json params = teamServicePage(start, rows);
    params["keywords"] = keyword;
    QMRequest::send(searchGroups, params, std::move(success), std::move(failure));
}

void QMEditGroupInfo::editGroupInfoWithParamaters(const Json& params, QMSuccess<QMRawData> success,
                                                  QMFailure failBlcok) {
    QMRequest::send(QMTeamTaskService::editInfoWhole, teamServiceParams(params), std::move(success),
                    std::move(failBlcok));
}
