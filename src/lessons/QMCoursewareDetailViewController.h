#pragma once
// A paid lesson's page.
// Least form: reads the lesson id of a link; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMCoursewareDetailViewController : public QMCommonViewController {
public:
    // "lessonId" is the lesson id.
    void initControllerWithParameters(const Json& parameters) override;
    std::string lessonId;
    // The lesson list item the page was opened from, and whether it also shows the lesson's
    // teacher (set by the personal page's lesson rows).
    std::string ID;
    bool showTeacher = false;
    // Opened from the learner's bought lessons.
    bool myBoughtCourse = false;
};
