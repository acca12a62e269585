#include "src/groups/discovery/QMTeamTaskService.h"

#include "platform/core/Json.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/discovery/QMHotGroupModel.h"
#include "src/groups/discovery/QMRecommondedGroupModel.h"
#include "src/im/QMMyGroupsModel.h"
#include "src/net/QMLoginManager.h"

namespace {
Json teamServiceParams(const Json& params) { return params.is_null() ? Json::object() : params; }
Json teamServicePage(long start, long rows) { return Json{{"start", start}, {"rows", rows}}; }
}   // namespace

void QMTeamTaskService::getHotGroupsWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::groupList.raw(), teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupDetailWithParams(const Json& params, QMSuccess<QMHotGroupModel> success,
                                                 QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::groupDetail, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::editGroupInfoWithParams(const Json& params, QMSuccess<QMHotGroupModel> success,
                                                QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::editInfo, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupsWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::groupList.raw(), teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupTagsWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::groupTags, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getMyGroupListWithParams(const Json& params, QMSuccess<QMMyGroupsModel> success,
                                                 QMFailure failure) {
    if (!QMLoginManager::sharedManager().hasLogin()) return;
    QMRequest::send(QMGroupEndpoints::myGroups, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupCreatePermissionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::checkCreate, Json::object(), std::move(success), std::move(failure));
}

void QMTeamTaskService::addGroupWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::addGroup, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getTeamTaskWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::taskList, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getTaskCourseDetailWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                      QMFailure failure) {
    QMRequest::send(courseDetail, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getCourseListWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(courseList, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::addTaskWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::addTask, teamServiceParams(params), std::move(success), std::move(failure));
}

void QMTeamTaskService::getRecommondedGroupsWithSuccess(QMSuccess<QMList<QMRecommondedGroupSectionModel>> success,
                                                        QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::recommendedSections, Json::object(), std::move(success), std::move(failure));
}

void QMTeamTaskService::getBackendRecommondedGroupsWithStartIndex(long start, long rows,
                                                                  QMSuccess<QMList<QMRecommondedGroupModel>> success,
                                                                  QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::backstageGroups, teamServicePage(start, rows), std::move(success), std::move(failure));
}

void QMTeamTaskService::getUserRecommondedGroupsWithStartIndex(long start, long rows,
                                                               QMSuccess<QMList<QMRecommondedGroupModel>> success,
                                                               QMFailure failure) {
    QMRequest::send(QMGroupEndpoints::userTagGroups, teamServicePage(start, rows), std::move(success), std::move(failure));
}

void QMTeamTaskService::getCategoryRecommondedGroupsWithCategoryID(const std::string& categoryID, long start, long rows,
                                                                   QMSuccess<QMList<QMRecommondedGroupModel>> success,
                                                                   QMFailure failure) {
    Json params = teamServicePage(start, rows);
    params["category_id"] = categoryID;
    params["tag_id"] = 0;
    QMRequest::send(QMGroupEndpoints::groupList, params, std::move(success), std::move(failure));
}

void QMTeamTaskService::searchGroupWithKeyword(const std::string& keyword, long start, long rows,
                                               QMSuccess<QMList<QMRecommondedGroupModel>> success, QMFailure failure) {
    Json params = teamServicePage(start, rows);
    params["keywords"] = keyword;
    QMRequest::send(QMGroupEndpoints::searchGroups, params, std::move(success), std::move(failure));
}

void QMEditGroupInfo::editGroupInfoWithParamaters(const Json& params, QMSuccess<QMRawData> success,
                                                  QMFailure failBlcok) {
    QMRequest::send(QMGroupEndpoints::editInfo.whole(), teamServiceParams(params), std::move(success),
                    std::move(failBlcok));
}
