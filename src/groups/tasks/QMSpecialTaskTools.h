#pragma once
// The process-wide basket of videos picked for a group task or a contest: course rows, one per
// id, outliving the screens. The limit is 6 at start and after clearSpecialTask; a screen may
// set another (contest creation sets 10). Adding does not test the limit: pickers do.
//
// Least form: the basket takes course rows and the older video search's course results (turned
// into course rows: the id as decimal text, cover, title, not an album); turning task videos and
// category rows into course rows comes with the group-task feature that owns it. The group id
// argument is not used.
#include <memory>
#include <string>
#include <vector>

class QMHomeCourseModel;
class QMSearchResultCourse;

class QMSpecialTaskTools {
public:
    using Basket = std::vector<std::shared_ptr<QMHomeCourseModel>>;

    // The basket's list itself.
    static std::shared_ptr<Basket> specialTask();
    static void addSpecialTask(const std::shared_ptr<QMHomeCourseModel>& row, const std::string& groupID = {});
    static void removeSpecialTask(const std::shared_ptr<QMHomeCourseModel>& row, const std::string& groupID = {});
    static bool isExistSpecialTask(const std::shared_ptr<QMHomeCourseModel>& row, const std::string& groupID = {});
    static long lengthWithSpecialTaskArray();
    static long maxAllowMultiSelectCount();
    static void setMaxAllowMultiSelectCount(long count);
    // Empties the basket and puts the limit back to 6.
    static void clearSpecialTask();

    // A course result of the older video search, as a course row.
    static std::shared_ptr<QMHomeCourseModel> convertToCourseModelFromModel(const QMSearchResultCourse& course,
                                                                            const std::string& groupID = {});
    static void addSpecialTask(const QMSearchResultCourse& course, const std::string& groupID = {});
    static void removeSpecialTask(const QMSearchResultCourse& course, const std::string& groupID = {});
    static bool isExistSpecialTask(const QMSearchResultCourse& course, const std::string& groupID = {});
};
