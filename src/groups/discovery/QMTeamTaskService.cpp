#include "src/groups/discovery/QMTeamTaskService.h"

#include "platform/core/Json.h"
#include "src/groups/discovery/QMHotGroupModel.h"
#include "src/groups/discovery/QMRecommondedGroupModel.h"
#include "src/im/QMMyGroupsModel.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginManager.h"

namespace {
std::shared_ptr<QMNetWorkManager> teamServiceNet() { return QMNetWorkManager::sharedInstance(); }
Json teamServiceParams(const Json& params) { return params.is_null() ? Json::object() : params; }
Json teamServicePage(long start, long rows) { return Json{{"start", start}, {"rows", rows}}; }
}  // namespace

std::string QMTeamTaskService::apiURL(const std::string& name) {
    return QMAPIGenerate::sharedInstance()->API(name).value_or("");
}

void QMTeamTaskService::getHotGroupsWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    teamServiceNet()->GET(apiURL("group_get_group_list"), false, teamServiceParams(params), nullptr,
                          std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupDetailWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    teamServiceNet()->GET(apiURL("group_detail"), false, teamServiceParams(params), &QMHotGroupModel::table(),
                          std::move(success), std::move(failure));
}

void QMTeamTaskService::editGroupInfoWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    teamServiceNet()->POST(apiURL("group_editInfo"), false, teamServiceParams(params), &QMHotGroupModel::table(),
                           std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupsWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    teamServiceNet()->GET(apiURL("group_get_group_list"), false, teamServiceParams(params), nullptr,
                          std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupTagsWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    teamServiceNet()->GET(apiURL("group_tag"), false, teamServiceParams(params), nullptr, std::move(success),
                          std::move(failure));
}

void QMTeamTaskService::getMyGroupListWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    if (!QMLoginManager::sharedManager().hasLogin()) return;
    teamServiceNet()->GET(apiURL("group_my_group_list"), false, teamServiceParams(params), &QMMyGroupsModel::table(),
                          std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupCreatePermissionWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    teamServiceNet()->GET(apiURL("group_check_create"), false, Json::object(), nullptr, std::move(success),
                          std::move(failure));
}

void QMTeamTaskService::addGroupWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    teamServiceNet()->POST(apiURL("group_add"), false, teamServiceParams(params), nullptr, std::move(success),
                           std::move(failure));
}

void QMTeamTaskService::getTeamTaskWithParams(const Json& params, QMNetReplySuccess success, QMNetFailure failure) {
    teamServiceNet()->POST(apiURL("groupStudy_taskList"), teamServiceParams(params), nullptr, std::move(success),
                           std::move(failure));
}

void QMTeamTaskService::getTaskCourseDetailWithParams(const Json& params, QMNetSuccess success,
                                                      QMNetFailure failure) {
    teamServiceNet()->GET(apiURL("course_detail_new"), false, teamServiceParams(params), nullptr,
                          std::move(success), std::move(failure));
}

void QMTeamTaskService::getCourseListWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    teamServiceNet()->GET(apiURL("course_get_course_list"), true, teamServiceParams(params), nullptr,
                          std::move(success), std::move(failure));
}

void QMTeamTaskService::addTaskWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    teamServiceNet()->POST(apiURL("groupStudy_add_task"), false, teamServiceParams(params), nullptr,
                           std::move(success), std::move(failure));
}

void QMTeamTaskService::getRecommondedGroupsWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    teamServiceNet()->GET(apiURL("groupModule_lists"), false, Json::object(),
                          &QMRecommondedGroupSectionModel::table(), std::move(success), std::move(failure));
}

void QMTeamTaskService::getBackendRecommondedGroupsWithStartIndex(long start, long rows, QMNetSuccess success,
                                                                  QMNetFailure failure) {
    teamServiceNet()->GET(apiURL("groupModule_backstageGroup"), false, teamServicePage(start, rows),
                          &QMRecommondedGroupModel::table(), std::move(success), std::move(failure));
}

void QMTeamTaskService::getUserRecommondedGroupsWithStartIndex(long start, long rows, QMNetSuccess success,
                                                               QMNetFailure failure) {
    teamServiceNet()->GET(apiURL("groupModule_userTagGroup"), false, teamServicePage(start, rows),
                          &QMRecommondedGroupModel::table(), std::move(success), std::move(failure));
}

void QMTeamTaskService::getCategoryRecommondedGroupsWithCategoryID(const std::string& categoryID, long start,
                                                                   long rows, QMNetSuccess success,
                                                                   QMNetFailure failure) {
    Json params = teamServicePage(start, rows);
    params["category_id"] = categoryID;
    params["tag_id"] = 0;
    teamServiceNet()->GET(apiURL("group_get_group_list"), false, params, &QMRecommondedGroupModel::table(),
                          std::move(success), std::move(failure));
}

void QMTeamTaskService::searchGroupWithKeyword(const std::string& keyword, long start, long rows,
                                               QMNetSuccess success, QMNetFailure failure) {
    Json params = teamServicePage(start, rows);
    params["keywords"] = keyword;
    teamServiceNet()->POST(apiURL("group_search"), false, params, &QMRecommondedGroupModel::table(),
                           std::move(success), std::move(failure));
}

void QMEditGroupInfo::editGroupInfoWithParamaters(const Json& params, QMNetReplySuccess success,
                                                  QMNetFailure failBlcok) {
    QMNetWorkManager::sharedInstance()->POST(QMTeamTaskService::apiURL("group_editInfo"), teamServiceParams(params),
                                             nullptr, std::move(success), std::move(failBlcok));
}
