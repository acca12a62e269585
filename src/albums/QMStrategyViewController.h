#pragma once
// The study strategies a user made (type 0) or bought (type 1), under the title its opener
// gives.
//
// Least form: the kind, user and title its openers set; the list itself is completed by the
// albums feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMStrategyViewController : public QMCommonViewController {
public:
    long type = 0;
    std::string userID;
};
