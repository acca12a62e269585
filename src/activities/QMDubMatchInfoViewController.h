#pragma once
// A dubbing contest's page.
// Least form: reads the contest id of a link or a push; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMDubMatchInfoViewController : public QMCommonViewController {
public:
    // "contestId" of a link, "tyid" of a push, each as text.
    void initControllerWithParameters(const Json& parameters) override;
    void initControllerWithRemoteNotificationParameters(const Json& parameters) override;
    std::string contestId;
};
