#pragma once
// The second tab's root: the teachers.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMCommonTeacherViewController : public QMCommonViewController {
public:
};
