#pragma once
// The activity list.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMActivityListViewController : public QMCommonViewController {
public:
};
