#include "src/albums/QMSpecialViewController.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"

void QMSpecialViewController::initControllerWithParameters(const Json& parameters) {
    album_id_ = stringValue(jsonAt(parameters, "albumId"));
}

void QMSpecialViewController::initControllerWithRemoteNotificationParameters(const Json& parameters) {
    album_id_ = stringValue(jsonAt(parameters, "tyid"));
}
