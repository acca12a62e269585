#include "src/groups/api/QMTeamTaskService.h"

#include "platform/core/Json.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMMyGroupsModel.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/net/QMLoginManager.h"
#include "src/studio/api/QMStudioEndpoints.h"

void QMTeamTaskService::getHotGroupsWithParams(const QMGroupEndpoints::GroupListParams& params, QMSuccess<QMList<QMHotGroupModel>> success,
                                               QMFailure failure) {
    QMGroupEndpoints::hotGroupList.send(params, std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupDetailWithParams(const QMGroupEndpoints::GroupParams& params, QMSuccess<QMHotGroupModel> success,
                                                 QMFailure failure) {
    QMGroupEndpoints::groupDetail.send(params, std::move(success), std::move(failure));
}

void QMTeamTaskService::editGroupInfoWithParams(const QMGroupEndpoints::EditInfoParams& params, QMSuccess<QMHotGroupModel> success,
                                                QMFailure failure) {
    QMGroupEndpoints::editInfo.send(params, std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupsWithParams(const QMGroupEndpoints::GroupListParams& params, QMSuccess<QMList<QMHotGroupModel>> success,
                                            QMFailure failure) {
    QMGroupEndpoints::hotGroupList.send(params, std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupTagsWithParams(const QMGroupEndpoints::GroupTagsParams& params, QMSuccess<QMList<QMTeamTypeModel>> success,
                                               QMFailure failure) {
    QMGroupEndpoints::groupTags.send(params, std::move(success), std::move(failure));
}

void QMTeamTaskService::getMyGroupListWithParams(const QMPageParams& params, QMSuccess<QMMyGroupsModel> success,
                                                 QMFailure failure) {
    if (!QMLoginManager::sharedManager().hasLogin()) return;
    QMGroupEndpoints::myGroups.send(params, std::move(success), std::move(failure));
}

void QMTeamTaskService::getGroupCreatePermissionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMGroupEndpoints::checkCreate.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMTeamTaskService::addGroupWithParams(const QMGroupEndpoints::AddGroupParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMGroupEndpoints::addGroup.send(params, std::move(success), std::move(failure));
}

void QMTeamTaskService::getTeamTaskWithParams(const QMGroupEndpoints::TaskListParams& params, QMSuccess<QMTeamTaskPageModel> success,
                                              QMFailure failure) {
    QMGroupEndpoints::taskList.send(params, std::move(success), std::move(failure));
}

void QMTeamTaskService::getTaskCourseDetailWithParams(const QMCourseDetailParams& params, QMSuccess<QMRawData> success,
                                                      QMFailure failure) {
    QMStudioEndpoints::courseDetail.raw().send(params, std::move(success), std::move(failure));
}

void QMTeamTaskService::getCourseListWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMHomeEndpoints::courseList.raw().cached(), params.is_null() ? Json::object() : params, std::move(success),
                    std::move(failure));
}

void QMTeamTaskService::addTaskWithParams(const QMGroupEndpoints::AddTaskParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    QMGroupEndpoints::addTask.send(params, std::move(success), std::move(failure));
}

void QMTeamTaskService::getRecommondedGroupsWithSuccess(QMSuccess<QMList<QMRecommondedGroupSectionModel>> success,
                                                        QMFailure failure) {
    QMGroupEndpoints::recommendedSections.send(QMNoParams{}, std::move(success), std::move(failure));
}

void QMTeamTaskService::getBackendRecommondedGroupsWithStartIndex(long start, long rows,
                                                                  QMSuccess<QMList<QMRecommondedGroupModel>> success,
                                                                  QMFailure failure) {
    QMGroupEndpoints::backstageGroups.send(QMPageParams{start, rows}, std::move(success), std::move(failure));
}

void QMTeamTaskService::getUserRecommondedGroupsWithStartIndex(long start, long rows,
                                                               QMSuccess<QMList<QMRecommondedGroupModel>> success,
                                                               QMFailure failure) {
    QMGroupEndpoints::userTagGroups.send(QMPageParams{start, rows}, std::move(success), std::move(failure));
}

void QMTeamTaskService::getCategoryRecommondedGroupsWithCategoryID(const std::string& categoryID, long start, long rows,
                                                                   QMSuccess<QMList<QMRecommondedGroupModel>> success,
                                                                   QMFailure failure) {
    const QMGroupEndpoints::GroupListParams params{.categoryId = categoryID, .start = start, .rows = rows};
    QMGroupEndpoints::groupList.send(params, std::move(success), std::move(failure));
}

void QMTeamTaskService::searchGroupWithKeyword(const std::string& keyword, long start, long rows,
                                               QMSuccess<QMList<QMRecommondedGroupModel>> success, QMFailure failure) {
    QMGroupEndpoints::searchGroups.send(QMGroupEndpoints::SearchGroupsParams{start, rows, keyword}, std::move(success), std::move(failure));
}

void QMEditGroupInfo::editGroupInfoWithParamaters(const QMGroupEndpoints::EditInfoParams& params, QMSuccess<QMRawData> success,
                                                  QMFailure failBlcok) {
    QMGroupEndpoints::editInfo.whole().send(params, std::move(success), std::move(failBlcok));
}
