#pragma once
// The daily clock-in screen; needs a logged-in user.
// Least form: a plain screen with the daily-reminder switch's store; completed by the feature
// that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

// User-defaults boolean: the user wants the daily clock-in reminder (YES = remind).
inline constexpr const char* kUserClockInNotificationKey = "kUserClockInNotificationKey";

class QMClockInViewController : public QMCommonViewController {
public:
    // The reminder switch as stored; the shell schedules the reminder from it at every
    // activation.
    bool getClockInAlertStatus() const;
    void saveClockInAlertStatus(bool remind);
};
