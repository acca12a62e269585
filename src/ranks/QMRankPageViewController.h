#pragma once
// The rank lists.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

class QMRankPageViewController : public QMCommonViewController {
public:
};
