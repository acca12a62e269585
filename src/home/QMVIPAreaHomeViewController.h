#pragma once
// The second module page of selected content.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

class QMVIPAreaHomeViewController : public QMCommonViewController {
public:
};
