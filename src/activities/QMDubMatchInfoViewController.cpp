#include "src/activities/QMDubMatchInfoViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

void QMDubMatchInfoViewController::initControllerWithParameters(const Json& parameters) {
    contestId = stringValue(jsonAt(parameters, "contestId"));
}

void QMDubMatchInfoViewController::initControllerWithRemoteNotificationParameters(const Json& parameters) {
    contestId = stringValue(jsonAt(parameters, "tyid"));
}
