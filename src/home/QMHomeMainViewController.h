#pragma once
// The first tab's root: the home pages (0 the module page, 1 the hot list, 2 the following feed).
// Least form: remembers the page shown; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMHomeMainViewController : public QMCommonViewController {
public:
    // Shows page `index` (0 the home page, 1 the hot list, any other the following feed).
    void changedFromIndex(long index) { pageIndex = index == 0 || index == 1 ? index : 2; }
    long pageIndex = 0;
};
