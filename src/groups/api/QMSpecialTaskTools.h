#pragma once
// The process-wide basket of videos picked for a group task or a contest: course rows, one per
// id, outliving the screens. The limit is 6 at start and after clearSpecialTask; a screen may
// set another (contest creation sets 10). Adding does not test the limit: pickers do.
//
// The basket takes course rows as they are, and turns the other kinds of picked item into course
// rows: the older video search's course results (the id as decimal text, cover, title, not an
// album), category list courses (id, cover, title, not an album) and task videos (id, preview,
// title, album flag, video and subtitle addresses). Rows are the same when their ids are the
// same text. The group id argument is not used: there is one basket for the whole app.
#include <memory>
#include <string>
#include <vector>

class QMCategoryListModel;
class QMHomeCourseModel;
class QMSearchResultCourse;
class QMTeamTaskVideoModel;
class UIButton;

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
    // A picker's next button: "下一步（count/limit）", enabled while the basket holds a course.
    static void updateNextButton(UIButton& button);
    // Empties the basket and puts the limit back to 6.
    static void clearSpecialTask();

    // A course result of the older video search, as a course row.
    static std::shared_ptr<QMHomeCourseModel> convertToCourseModelFromModel(const QMSearchResultCourse& course,
                                                                            const std::string& groupID = {});
    static void addSpecialTask(const QMSearchResultCourse& course, const std::string& groupID = {});
    static void removeSpecialTask(const QMSearchResultCourse& course, const std::string& groupID = {});
    static bool isExistSpecialTask(const QMSearchResultCourse& course, const std::string& groupID = {});

    // A course of a category list, as a course row.
    static std::shared_ptr<QMHomeCourseModel> convertToCourseModelFromModel(const QMCategoryListModel& course,
                                                                            const std::string& groupID = {});
    static void addSpecialTask(const QMCategoryListModel& course, const std::string& groupID = {});
    static void removeSpecialTask(const QMCategoryListModel& course, const std::string& groupID = {});
    static bool isExistSpecialTask(const QMCategoryListModel& course, const std::string& groupID = {});

    // A video picked for a task, as a course row.
    static std::shared_ptr<QMHomeCourseModel> convertToCourseModelFromModel(const QMTeamTaskVideoModel& video,
                                                                            const std::string& groupID = {});
    static void addSpecialTask(const QMTeamTaskVideoModel& video, const std::string& groupID = {});
    static void removeSpecialTask(const QMTeamTaskVideoModel& video, const std::string& groupID = {});
    static bool isExistSpecialTask(const QMTeamTaskVideoModel& video, const std::string& groupID = {});
};
