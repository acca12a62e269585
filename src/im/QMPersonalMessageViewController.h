#pragma once
// The private messages.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMPersonalMessageViewController : public QMCommonViewController {
public:
};
