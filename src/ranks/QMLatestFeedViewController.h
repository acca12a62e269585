#pragma once
// The nearby and nationwide feeds of the latest works.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

class QMLatestFeedViewController : public QMCommonViewController {
public:
};
