#pragma once
// How other folders open the lessons screens and make their rows. The screens register these at
// launch (registerLessonsOpeners, called by the application delegate); an opener nobody
// registered gives no screen.
#include <functional>
#include <memory>
#include <string>

class QMTeacherCourseListModel;
class UITableViewCell;
class UIViewController;

// Which lesson the lesson page shows, and how.
struct QMLessonOpening {
    std::string lessonId;            // the lesson
    std::string purchaseId{};          // the viewer's purchase record, when the opener knows it
    bool showTeacher = false;        // with the teacher strip
    bool fromPersonHomePage = false;
};

// How a lesson row shows a lesson: a person's page lists lessons without the row's own
// separator and without the bought mark.
struct QMLessonRowLook {
    bool separator = true;
    bool boughtMark = true;
};

struct QMLessonsOpeners {
    // The page of one lesson (QMCoursewareDetailViewController).
    std::function<std::shared_ptr<UIViewController>(const QMLessonOpening& opening)> lesson;
    // All lessons of the teacher `teacherId`, under `title` (QMTeacherCourseViewController).
    std::function<std::shared_ptr<UIViewController>(const std::string& teacherId, const std::string& title)> teacherLessons;
    // The lessons tab of the teachers' page (QMMainCourseEntranceViewController).
    std::function<std::shared_ptr<UIViewController>()> lessonEntrance;
    // The lessons the user bought (QMMyCourseListViewController).
    std::function<std::shared_ptr<UIViewController>()> myLessons;

    // A row of the lesson list (QMTeacherCourseListsCell), for a table's cell registration.
    std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)> lessonRow;
    // Shows `lesson` in a row made by lessonRow.
    std::function<void(UITableViewCell& row, const std::shared_ptr<QMTeacherCourseListModel>& lesson, const QMLessonRowLook& look)>
        showLessonInRow;
    // The featured lesson row of a teacher's page (QMTeacherCourseTableViewCell), for a table's
    // cell registration.
    std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)> featuredLessonRow;
    // Shows `lesson` in a row made by featuredLessonRow; its all-lessons button runs `allLessons`.
    std::function<void(UITableViewCell& row, const std::shared_ptr<QMTeacherCourseListModel>& lesson, std::function<void()> allLessons)>
        showFeaturedLessonInRow;

    static QMLessonsOpeners& shared() {
        static QMLessonsOpeners openers;
        return openers;
    }
};
