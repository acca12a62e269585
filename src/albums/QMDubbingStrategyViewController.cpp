#include "src/albums/QMDubbingStrategyViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

void QMDubbingStrategyViewController::initControllerWithParameters(const Json& parameters) {
    albumId = stringValue(jsonAt(parameters, "albumId"));
}
