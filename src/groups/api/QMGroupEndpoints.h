#pragma once
// The groups API: every request the groups' services and screens send, declared once. A caller
// that reads a reply otherwise than its service (the whole reply, or the data as JSON) takes a
// view of the same declaration (QMEndpoint::whole(), raw()).
#include "src/net/QMEndpoint.h"

class QMAddTaskModel;
class QMGroupMemberModel;
class QMHotGroupModel;
class QMMyGroupsModel;
class QMRecommondedGroupModel;
class QMRecommondedGroupSectionModel;
class QMUnprocessMatterModel;

namespace QMGroupEndpoints {

// Groups: lists, detail, editing, creation, tags, recommendations, search.
inline constexpr QMEndpoint<QMList<QMRecommondedGroupModel>> groupList{"group_get_group_list", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMHotGroupModel> groupDetail{"group_detail", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMHotGroupModel> editInfo{"group_editInfo", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> changeAvatar{"group_change_avatar", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> groupTags{"group_tag", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMMyGroupsModel> myGroups{"group_my_group_list", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> checkCreate{"group_check_create", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> addGroup{"group_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMList<QMRecommondedGroupSectionModel>> recommendedSections{"groupModule_lists",
                                                                                        QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMRecommondedGroupModel>> backstageGroups{"groupModule_backstageGroup",
                                                                             QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMRecommondedGroupModel>> userTagGroups{"groupModule_userTagGroup",
                                                                           QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMRecommondedGroupModel>> searchGroups{"group_search", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> hotWords{"group_keywords_list", QMHTTPMethod::GET, QMReplyCache::None,
                                                QMReplyForm::Whole};

// Members: lists, joining, invitations, administrators, titles, the to-do list.
inline constexpr QMEndpoint<QMList<QMGroupMemberModel>> memberList{"groupMember_memberList", QMHTTPMethod::POST};
// The members grid's own reload sends the list as a GET; nothing else does.
inline constexpr QMEndpoint<QMRawData> memberListByGet{"groupMember_memberList", QMHTTPMethod::GET,
                                                       QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMRawData> aboutMembers{"member_get_about_member", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> checkVisitor{"group_checkVisitor", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> invitationMember{"groupMember_invitationMember", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> deleteMember{"groupMember_del_group_member", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> agreeJoin{"groupMember_agreeJoin", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> selfJoin{"groupMember_selfJoin", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> selfRefuse{"groupMember_selfRefuse", QMHTTPMethod::POST, QMReplyCache::None,
                                                  QMReplyForm::Whole};
inline constexpr QMEndpoint<QMRawData> addAdmin{"groupMember_add_group_admin", QMHTTPMethod::POST,
                                                QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMRawData> deleteAdmin{"groupMember_del_group_admin", QMHTTPMethod::POST,
                                                   QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMRawData> modifyRank{"groupMember_modify_rank", QMHTTPMethod::POST, QMReplyCache::None,
                                                  QMReplyForm::Whole};
inline constexpr QMEndpoint<QMRawData> editNickname{"group_edit_nickname", QMHTTPMethod::POST, QMReplyCache::None,
                                                    QMReplyForm::Whole};
inline constexpr QMEndpoint<QMList<QMUnprocessMatterModel>> waitProcess{"group_waitProcess", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> deleteProcess{"group_delProcess", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> seeWaitProcess{"group_seeWaitProcess", QMHTTPMethod::POST};

// Tasks and the contribution rankings.
inline constexpr QMEndpoint<QMRawData> taskList{"groupStudy_taskList", QMHTTPMethod::POST, QMReplyCache::None,
                                                QMReplyForm::Whole};
inline constexpr QMEndpoint<QMRawData> addTask{"groupStudy_add_task", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMRawData> deleteTask{"groupStudy_del_task", QMHTTPMethod::POST, QMReplyCache::None,
                                                  QMReplyForm::Whole};
inline constexpr QMEndpoint<QMAddTaskModel> taskCategories{"search_category_list", QMHTTPMethod::GET,
                                                           QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMRawData> finishTaskInfo{"group_groupFinishTaskInfo", QMHTTPMethod::GET,
                                                      QMReplyCache::None, QMReplyForm::Whole};
inline constexpr QMEndpoint<QMRawData> dayTop{"group_groupDayTopInfo", QMHTTPMethod::GET, QMReplyCache::None,
                                              QMReplyForm::Whole};
inline constexpr QMEndpoint<QMRawData> weekTop{"group_groupWeekTopInfo", QMHTTPMethod::GET, QMReplyCache::None,
                                               QMReplyForm::Whole};
inline constexpr QMEndpoint<QMRawData> personTop{"group_groupPersonTopInfo", QMHTTPMethod::GET, QMReplyCache::None,
                                                 QMReplyForm::Whole};
inline constexpr QMEndpoint<QMRawData> personDayShows{"group_groupPersonDayShowList", QMHTTPMethod::GET,
                                                      QMReplyCache::None, QMReplyForm::Whole};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMGroupEndpoints
