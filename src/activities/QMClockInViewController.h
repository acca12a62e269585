#pragma once
// The daily clock-in screen; needs a logged-in user.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

class QMClockInViewController : public QMCommonViewController {
public:
};
