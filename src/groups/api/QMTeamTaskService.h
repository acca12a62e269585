#pragma once
// The client of the groups API: one operation per API name for group lists, detail, editing,
// creation, tags, recommended groups, search and the user's own groups, plus the task and
// course calls of the group task screens. It holds no state and shows nothing: each operation
// resolves its API name, hands the caller's parameters to the request manager and passes the
// reply to the caller's blocks. Every screen creates its own instance.
//
// QMEditGroupInfo is the one-operation service that saves the join setting.
#include "platform/core/JsonFwd.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

namespace QMGroupEndpoints {
struct AddGroupParams;
struct AddTaskParams;
struct EditInfoParams;
struct GroupListParams;
struct GroupParams;
struct GroupTagsParams;
struct TaskListParams;
}  // namespace QMGroupEndpoints

class QMHotGroupModel;
struct QMCourseDetailParams;
class QMMyGroupsModel;
class QMRecommondedGroupModel;
class QMRecommondedGroupSectionModel;
class QMTeamTaskPageModel;
class QMTeamTypeModel;

class QMTeamTaskService : public QMBaseService {
public:
    // "group_get_group_list", GET, a QMHotGroupModel list.
    void getHotGroupsWithParams(const QMGroupEndpoints::GroupListParams& params, QMSuccess<QMList<QMHotGroupModel>> success,
                                QMFailure failure);
    // "group_detail", GET, a QMHotGroupModel.
    void getGroupDetailWithParams(const QMGroupEndpoints::GroupParams& params, QMSuccess<QMHotGroupModel> success, QMFailure failure);
    // "group_editInfo", POST, a QMHotGroupModel.
    void editGroupInfoWithParams(const QMGroupEndpoints::EditInfoParams& params, QMSuccess<QMHotGroupModel> success, QMFailure failure);
    // "group_get_group_list", GET, a QMHotGroupModel list.
    void getGroupsWithParams(const QMGroupEndpoints::GroupListParams& params, QMSuccess<QMList<QMHotGroupModel>> success,
                             QMFailure failure);
    // "group_tag", GET, the categories (QMTeamTypeModel list) in order.
    void getGroupTagsWithParams(const QMGroupEndpoints::GroupTagsParams& params, QMSuccess<QMList<QMTeamTypeModel>> success,
                                QMFailure failure);
    // "group_my_group_list", GET, a QMMyGroupsModel; sends nothing and calls neither block
    // while nobody is logged in.
    void getMyGroupListWithParams(const QMPageParams& params, QMSuccess<QMMyGroupsModel> success, QMFailure failure);
    // "group_check_create", GET, raw, no parameters.
    void getGroupCreatePermissionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure);
    // "group_add", POST, raw.
    void addGroupWithParams(const QMGroupEndpoints::AddGroupParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // "groupStudy_taskList", POST, the whole reply mapped as a page of tasks.
    void getTeamTaskWithParams(const QMGroupEndpoints::TaskListParams& params, QMSuccess<QMTeamTaskPageModel> success,
                               QMFailure failure);
    // "course_detail_new", GET, raw.
    void getTaskCourseDetailWithParams(const QMCourseDetailParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // "course_get_course_list", GET with the cache flag, raw, with the caller's dictionary (may
    // answer twice: from the reply cache, then with the fresh reply).
    void getCourseListWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    // "groupStudy_add_task", POST, raw.
    void addTaskWithParams(const QMGroupEndpoints::AddTaskParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // "groupModule_lists", GET, QMRecommondedGroupSectionModel list, no parameters.
    void getRecommondedGroupsWithSuccess(QMSuccess<QMList<QMRecommondedGroupSectionModel>> success, QMFailure failure);
    // "groupModule_backstageGroup" / "groupModule_userTagGroup", GET, QMRecommondedGroupModel list.
    void getBackendRecommondedGroupsWithStartIndex(long start, long rows,
                                                   QMSuccess<QMList<QMRecommondedGroupModel>> success,
                                                   QMFailure failure);
    void getUserRecommondedGroupsWithStartIndex(long start, long rows,
                                                QMSuccess<QMList<QMRecommondedGroupModel>> success, QMFailure failure);
    // "group_get_group_list" with "category_id", "tag_id" 0, "start", "rows".
    void getCategoryRecommondedGroupsWithCategoryID(const std::string& categoryID, long start, long rows,
                                                    QMSuccess<QMList<QMRecommondedGroupModel>> success,
                                                    QMFailure failure);
    // "group_search", POST, "keywords", "start", "rows".
    void searchGroupWithKeyword(const std::string& keyword, long start, long rows,
                                QMSuccess<QMList<QMRecommondedGroupModel>> success, QMFailure failure);
};

class QMEditGroupInfo : public Object {
public:
    // "group_editInfo", POST, the whole reply unmapped.
    void editGroupInfoWithParamaters(const QMGroupEndpoints::EditInfoParams& params, QMSuccess<QMRawData> success, QMFailure failBlcok);
};
