#include "src/activities/QMClockInViewController.h"

#include "platform/store/NSUserDefaults.h"

bool QMClockInViewController::getClockInAlertStatus() const {
    return NSUserDefaults::standardUserDefaults()->boolForKey(kUserClockInNotificationKey);
}

void QMClockInViewController::saveClockInAlertStatus(bool remind) {
    NSUserDefaults::standardUserDefaults()->setBool(remind, kUserClockInNotificationKey);
}
