#pragma once
// The destinations of the lessons screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerLessonsRoutes(); nobody registered, they open nothing.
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

class QMLessonsRoutes {
public:
    virtual ~QMLessonsRoutes() = default;

    // The page of one lesson (QMCoursewareDetailViewController).
    virtual std::shared_ptr<UIViewController> lesson(const QMLessonOpening& opening) { (void)opening; return nullptr; }
    // All lessons of the teacher `teacherId`, under `title` (QMTeacherCourseViewController).
    virtual std::shared_ptr<UIViewController> teacherLessons(const std::string& teacherId, const std::string& title) {
        (void)teacherId, (void)title;
        return nullptr;
    }
    // The lessons tab of the teachers' page (QMMainCourseEntranceViewController).
    virtual std::shared_ptr<UIViewController> lessonEntrance() { return nullptr; }
    // The lessons the user bought (QMMyCourseListViewController).
    virtual std::shared_ptr<UIViewController> myLessons() { return nullptr; }
    // A row of the lesson list (QMTeacherCourseListsCell), for a table's cell registration.
    virtual std::shared_ptr<UITableViewCell> lessonRow(const std::string& reuseIdentifier) {
        (void)reuseIdentifier;
        return nullptr;
    }
    // Shows `lesson` in a row made by lessonRow.
    virtual void showLessonInRow(UITableViewCell& row, const std::shared_ptr<QMTeacherCourseListModel>& lesson, const QMLessonRowLook& look) {
        (void)row, (void)lesson, (void)look;
    }
    // The featured lesson row of a teacher's page (QMTeacherCourseTableViewCell), for a table's
    // cell registration.
    virtual std::shared_ptr<UITableViewCell> featuredLessonRow(const std::string& reuseIdentifier) {
        (void)reuseIdentifier;
        return nullptr;
    }
    // Shows `lesson` in a row made by featuredLessonRow; its all-lessons button runs `allLessons`.
    virtual void showFeaturedLessonInRow(UITableViewCell& row, const std::shared_ptr<QMTeacherCourseListModel>& lesson, std::function<void()> allLessons) {
        (void)row, (void)lesson, (void)allLessons;
    }
};
