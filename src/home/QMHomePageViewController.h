#pragma once
// The home page inside the first tab; a screen of this class or a subclass keeps the tab bar
// when a link or a push opens it.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMHomePageViewController : public QMCommonViewController {
public:
};
