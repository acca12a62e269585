#include "src/groups/api/QMGroupEndpoints.h"

#include "platform/core/Json.h"

#include "src/groups/api/QMContributionModel.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMProductionModel.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/api/QMAddTaskModel.h"
#include "src/groups/api/QMMyGroupsModel.h"
#include "src/groups/api/QMTaskCompleteModel.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/groups/api/QMTeamTypeModel.h"

namespace QMGroupEndpoints {

Json GroupParams::json() const { return Json{{"group_id", groupId}}; }

Json GroupListParams::json() const {
    Json parameters{{"category_id", categoryId}, {"tag_id", tagId}, {"start", start}, {"rows", rows}};
    QMPutIfGiven(parameters, "uid", uid);
    QMPutIfGiven(parameters, "auth_token", authToken);
    QMPutIfGiven(parameters, "area_id", areaId);
    return parameters;
}

Json EditInfoParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "group_bbs", groupBBS);
    QMPutIfGiven(parameters, "id", id);
    QMPutIfGiven(parameters, "name", name);
    QMPutIfGiven(parameters, "info", info);
    QMPutIfGiven(parameters, "category_id", categoryId);
    QMPutIfGiven(parameters, "tag_id", tagId);
    if (joinSet) parameters["join_set"] = *joinSet;
    return parameters;
}

Json GroupTagsParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "category_id", categoryId);
    return parameters;
}

Json AddGroupParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "name", name);
    QMPutIfGiven(parameters, "category_id", categoryId);
    QMPutIfGiven(parameters, "tag_id", tagId);
    QMPutIfGiven(parameters, "latitude", latitude);
    QMPutIfGiven(parameters, "longitude", longitude);
    QMPutIfGiven(parameters, "area_id", areaId);
    return parameters;
}

Json ChangeAvatarParams::json() const { return Json{{"uid", uid}, {"id", id}, {"img_key", imgKey}}; }

Json AboutMembersParams::json() const {
    return Json{{"group_id", groupId}, {"type", type}, {"start", start}, {"rows", rows}, {"name", name}};
}

Json AdminParams::json() const { return Json{{"group_id", groupId}, {"admin_uid", adminUid}}; }
Json ModifyRankParams::json() const { return Json{{"group_id", groupId}, {"rank", rank}, {"group_uid", groupUid}}; }
Json EditNicknameParams::json() const { return Json{{"group_id", groupId}, {"nickname", nickname}}; }
Json SearchGroupsParams::json() const { return Json{{"start", start}, {"rows", rows}, {"keywords", keywords}}; }
Json MemberListParams::json() const { return Json{{"group_id", groupId}, {"type", type}}; }
Json JoinRequestParams::json() const {
    Json parameters{{"type", type}, {"group_id", groupId}};
    QMPutIfGiven(parameters, "invited_uid", invitedUid);
    parameters["remark"] = remark;
    return parameters;
}
Json DeleteMemberParams::json() const { return Json{{"group_id", groupId}, {"type", type}, {"del_uid", uid}}; }
Json AgreeJoinParams::json() const { return Json{{"group_id", groupId}, {"apply_uid", applyUid}}; }
Json DeleteProcessParams::json() const { return Json{{"id", ids}}; }

Json SeeWaitProcessParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "wait_id", ids);
    return parameters;
}

Json TaskListParams::json() const {
    return Json{{"group_id", groupId}, {"start", start}, {"type", type}, {"rows", rows}};
}

Json AddTaskParams::json() const { return Json{{"group_id", groupId}, {"course_list", courseList}, {"remark", remark}}; }

Json DeleteTaskParams::json() const {
    return Json{{"uid", uid}, {"group_id", groupId}, {"task_id", taskId}, {"auth_token", authToken}};
}

Json TaskCategoriesParams::json() const { return Json{{"uid", uid}}; }
Json FinishTaskParams::json() const { return Json{{"group_id", groupId}, {"task_id", taskId}, {"course_id", courseId}}; }

Json ContributionPageParams::json() const {
    Json parameters{{"start", start}, {"rows", rows}, {"group_id", groupId}};
    QMPutIfGiven(parameters, "Uid", uid);
    QMPutIfGiven(parameters, "memberid", memberId);
    return parameters;
}

Json PersonTopParams::json() const { return Json{{"Uid", uid}, {"type", type}, {"group_id", groupId}}; }

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(groupList),
        QMRequest::row(hotGroupList),
        QMRequest::row(groupDetail),
        QMRequest::row(editInfo),
        QMRequest::row(changeAvatar),
        QMRequest::row(groupTags),
        QMRequest::row(myGroups),
        QMRequest::row(checkCreate),
        QMRequest::row(addGroup),
        QMRequest::row(recommendedSections),
        QMRequest::row(backstageGroups),
        QMRequest::row(userTagGroups),
        QMRequest::row(searchGroups),
        QMRequest::row(hotWords),
        QMRequest::row(memberList),
        QMRequest::row(memberListByGet),
        QMRequest::row(aboutMembers),
        QMRequest::row(checkVisitor),
        QMRequest::row(invitationMember),
        QMRequest::row(deleteMember),
        QMRequest::row(agreeJoin),
        QMRequest::row(selfJoin),
        QMRequest::row(selfRefuse),
        QMRequest::row(addAdmin),
        QMRequest::row(deleteAdmin),
        QMRequest::row(modifyRank),
        QMRequest::row(editNickname),
        QMRequest::row(waitProcess),
        QMRequest::row(deleteProcess),
        QMRequest::row(seeWaitProcess),
        QMRequest::row(taskList),
        QMRequest::row(addTask),
        QMRequest::row(deleteTask),
        QMRequest::row(taskCategories),
        QMRequest::row(finishTaskInfo),
        QMRequest::row(dayTop),
        QMRequest::row(weekTop),
        QMRequest::row(personTop),
        QMRequest::row(personDayShows),
    };
}

}  // namespace QMGroupEndpoints
