#pragma once
// A foreign teacher's page.
// Least form: reads the teacher id of a link; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class BVForeignTeacherInfoViewController : public QMCommonViewController {
public:
    // "tch_id" (integer value) is the teacher id.
    void initControllerWithParameters(const Json& parameters) override;
    long teacherId = 0;
    // Set when opened from a personal page: the page's link to the teacher's personal page
    // then goes back instead of opening it again.
    bool isDubbingCenterEntrance = false;
};
