#include "src/groups/api/QMGroupEndpoints.h"

#include "src/groups/discovery/QMHotGroupModel.h"
#include "src/groups/discovery/QMRecommondedGroupModel.h"
#include "src/groups/members/QMGroupMemberService.h"
#include "src/groups/tasks/QMAddTaskModel.h"
#include "src/im/QMMyGroupsModel.h"

std::vector<QMEndpointRow> QMGroupEndpoints::all() {
    return {
        QMRequest::row(groupList),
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
