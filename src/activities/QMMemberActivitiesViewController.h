#pragma once
// The list of activities and of the user's contests.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

class QMMemberActivitiesViewController : public QMCommonViewController {
public:
};
