#pragma once
// The form that creates a user's dubbing contest. Its video list and the task chooser find it
// in the navigation stack: the chooser's back button, opened from an empty video list, comes
// straight back here.
//
// Least form: a plain screen; completed by the contests feature.
#include "src/foundation/screens/QMCommonViewController.h"

class QMCreateUserDCViewController : public QMCommonViewController {
public:
};
