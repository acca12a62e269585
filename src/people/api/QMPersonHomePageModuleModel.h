#pragma once
// The info tab's modules of one user: joined groups, bought lessons, made and bought
// strategies, hosted contests. Each module has the server's total (which may exceed the items
// sent) and its first items. Built by hand from the "member_moudeList" data array.
#include "platform/core/JsonFwd.h"
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <vector>

class QMHotGroupModel;
class QMTeacherCourseListModel;
class QMUserMadeStrategyModel;
class QMUserBoughtStrategyModel;
class QMOriginalDubCompetitionListModel;

class QMPersonHomePageModuleModel : public QMBaseModel {
public:
    long joinedGroupsCount = 0;                                          // "group"
    std::vector<std::shared_ptr<QMHotGroupModel>> joinedGroups;
    long boughtCoursesCount = 0;                                         // "funLesson"
    std::vector<std::shared_ptr<QMTeacherCourseListModel>> boughtCourses;
    long madeStrategyCount = 0;                                          // "authorState"
    std::vector<std::shared_ptr<QMUserMadeStrategyModel>> madeStrategy;
    long boughtStrategyCount = 0;                                        // "memberState"
    std::vector<std::shared_ptr<QMUserBoughtStrategyModel>> boughtStategy;
    long hostCompetitionCount = 0;                                       // "myContest"
    std::vector<std::shared_ptr<QMOriginalDubCompetitionListModel>> hostCompetitions;

    // Each element {"moudel": name, "num": total (number or numeric text), name: [items]}.
    // Unknown modules are skipped; a later element of a module replaces the earlier one; a
    // list that is missing, not a list, or has an item that does not map, is stored empty.
    static std::shared_ptr<QMPersonHomePageModuleModel> parseArrayToModel(const Json& array);
    QM_MODEL(QMPersonHomePageModuleModel)
};
