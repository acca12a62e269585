#include "src/lessons/QMLessonsScreens.h"

#include "platform/ui/UILabel.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/QMMainCourseEntranceViewController.h"
#include "src/lessons/QMMyCourseListViewController.h"
#include "src/lessons/QMTeacherCourseTableViewCell.h"
#include "src/lessons/QMTeacherCourseViewController.h"
#include "src/lessons/api/QMLessonsOpeners.h"

void registerLessonsOpeners() {
    auto& openers = QMLessonsOpeners::shared();
    openers.lesson = [](const QMLessonOpening& opening) -> std::shared_ptr<UIViewController> {
        auto lesson = std::make_shared<QMCoursewareDetailViewController>();
        lesson->lessonID = opening.lessonId;
        lesson->ID = opening.purchaseId;
        lesson->showTeacher = opening.showTeacher;
        lesson->isFromPersonHomePage = opening.fromPersonHomePage;
        return lesson;
    };
    openers.teacherLessons = [](const std::string& teacherId, const std::string& title) -> std::shared_ptr<UIViewController> {
        auto lessons = std::make_shared<QMTeacherCourseViewController>();
        lessons->setTeacherId(teacherId);
        lessons->setTitle(title);
        return lessons;
    };
    openers.lessonEntrance = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMMainCourseEntranceViewController>(); };
    openers.myLessons = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMMyCourseListViewController>(); };
    openers.lessonRow = [](const std::string& reuseIdentifier) -> std::shared_ptr<UITableViewCell> {
        return QMTeacherCourseListsCell::create(reuseIdentifier);
    };
    openers.showLessonInRow = [](UITableViewCell& row, const std::shared_ptr<QMTeacherCourseListModel>& lesson,
                                 const QMLessonRowLook& look) {
        auto* cell = dynamic_cast<QMTeacherCourseListsCell*>(&row);
        if (!cell) return;
        cell->updateCellInfoWithModel(lesson);
        if (!look.separator) cell->setHideConstomSeperator(true);
        if (!look.boughtMark) cell->buyStatus->setHidden(true);
    };
    openers.featuredLessonRow = [](const std::string& reuseIdentifier) -> std::shared_ptr<UITableViewCell> {
        return std::make_shared<QMTeacherCourseTableViewCell>(reuseIdentifier);
    };
    openers.showFeaturedLessonInRow = [](UITableViewCell& row, const std::shared_ptr<QMTeacherCourseListModel>& lesson,
                                         std::function<void()> allLessons) {
        auto* cell = dynamic_cast<QMTeacherCourseTableViewCell*>(&row);
        if (!cell) return;
        cell->updateCellInfoWithModel(lesson);
        cell->toTeacherCourseListController = std::move(allLessons);
    };
}
