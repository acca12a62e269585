#include "src/studio/QMDubbingPublicViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

namespace {
std::string materialIdText(const Json& parameters, const char* key) {
    const Json& value = jsonAt(parameters, key);
    return isNull(value) ? std::string("(null)") : stringValue(value);
}
}  // namespace

void QMDubbingPublicViewController::initControllerWithParameters(const Json& parameters) {
    courseId_ = materialIdText(parameters, "couserId");
}

void QMDubbingPublicViewController::initControllerWithRemoteNotificationParameters(const Json& parameters) {
    courseId_ = materialIdText(parameters, "tyid");
}
