#pragma once
// What every course grid that picks into the task basket does alike: a checked course goes into
// the basket while it has room, else the limit hint shows and the check box clears; a course is
// previewed by its clip ("course_detail_new") on a full-screen video page. The next button counts
// the basket through QMSpecialTaskTools::updateNextButton. The grids of other folders reach both
// through QMHomeRoutes (pickCourse, previewCourse).
#include <memory>
#include <string>

class QMCommonViewController;
class QMCourseTile;
class QMHomeCourseModel;
class QMTeamTaskService;

namespace QMCoursePicking {

// Returns whether the course went into the basket.
bool pickCourse(QMCommonViewController& screen, QMCourseTile& cell, const std::shared_ptr<QMHomeCourseModel>& course,
                const std::string& groupID, bool contest);
// Busy indicator, then the preview page; the server's words on a refusal, "network_error"
// on a failure.
void previewCourse(QMCommonViewController& screen, QMTeamTaskService& service, const std::string& courseID);

}  // namespace QMCoursePicking
