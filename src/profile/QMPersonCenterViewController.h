#pragma once
// The fourth tab's root: the personal centre.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMPersonCenterViewController : public QMCommonViewController {
public:
};
