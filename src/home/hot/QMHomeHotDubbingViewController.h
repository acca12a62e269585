#pragma once
// The hot list, page 1 of the home tab: popular works of the user's level.
// Least form: keeps the level the home page reports and counts its reloads; completed by the
// hot list itself.
#include "src/foundation/screens/QMCommonViewController.h"

class QMHomeHotDubbingViewController : public QMCommonViewController {
public:
    void setCurrentLevel(long level) { currentLevel = level; }
    long currentLevel = 0;
    // Restarts the list from its first page.
    void refrehData() { ++reloads; }
    long reloads = 0;
};
