#pragma once
// The list of one teacher's lessons.
// Least form: a plain screen for the teacher id; completed by the lessons feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMTeacherCourseViewController : public QMCommonViewController {
public:
    std::string teacherId;
    void setTeacherId(const std::string& identifier) { teacherId = identifier; }
};
