#include "src/activities/QMPersonPageUserCompetitionViewController.h"

void QMPersonPageUserCompetitionViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("举办的大赛");
}
