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
};
