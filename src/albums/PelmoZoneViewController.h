#pragma once
// The brand zone, shown with the title and background its caller sets.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

class PelmoZoneViewController : public QMCommonViewController {
public:
};
