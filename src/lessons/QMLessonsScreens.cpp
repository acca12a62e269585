#include "src/lessons/QMLessonsScreens.h"

#include "platform/ui/UILabel.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/QMMainCourseEntranceViewController.h"
#include "src/lessons/QMMyCourseListViewController.h"
#include "src/lessons/QMTeacherCourseTableViewCell.h"
#include "src/lessons/QMTeacherCourseViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMLessonsRoutes.h"

namespace {

class LessonsRoutes final : public QMLessonsRoutes {
public:
    std::shared_ptr<UIViewController> lesson(const QMLessonOpening& opening) override {
        auto lesson = std::make_shared<QMCoursewareDetailViewController>();
        lesson->lessonID = opening.lessonId;
        lesson->ID = opening.purchaseId;
        lesson->showTeacher = opening.showTeacher;
        lesson->isFromPersonHomePage = opening.fromPersonHomePage;
        return lesson;
    }
    std::shared_ptr<UIViewController> teacherLessons(const std::string& teacherId, const std::string& title) override {
        auto lessons = std::make_shared<QMTeacherCourseViewController>();
        lessons->setTeacherId(teacherId);
        lessons->setTitle(title);
        return lessons;
    }
    std::shared_ptr<UIViewController> lessonEntrance() override { return std::make_shared<QMMainCourseEntranceViewController>(); }
    std::shared_ptr<UIViewController> myLessons() override { return std::make_shared<QMMyCourseListViewController>(); }
    std::shared_ptr<UITableViewCell> lessonRow(const std::string& reuseIdentifier) override {
        return QMTeacherCourseListsCell::create(reuseIdentifier);
    }
    void showLessonInRow(UITableViewCell& row, const std::shared_ptr<QMTeacherCourseListModel>& lesson, const QMLessonRowLook& look) override {
        auto* cell = dynamic_cast<QMTeacherCourseListsCell*>(&row);
        if (!cell) return;
        cell->updateCellInfoWithModel(lesson);
        if (!look.separator) cell->setHideConstomSeperator(true);
        if (!look.boughtMark) cell->buyStatus->setHidden(true);
    }
    std::shared_ptr<UITableViewCell> featuredLessonRow(const std::string& reuseIdentifier) override {
        return std::make_shared<QMTeacherCourseTableViewCell>(reuseIdentifier);
    }
    void showFeaturedLessonInRow(UITableViewCell& row, const std::shared_ptr<QMTeacherCourseListModel>& lesson, std::function<void()> allLessons) override {
        auto* cell = dynamic_cast<QMTeacherCourseTableViewCell*>(&row);
        if (!cell) return;
        cell->updateCellInfoWithModel(lesson);
        cell->toTeacherCourseListController = std::move(allLessons);
    }
};

}  // namespace

void registerLessonsRoutes() { QMRouter::registerRoutes<QMLessonsRoutes>(std::make_shared<LessonsRoutes>()); }
