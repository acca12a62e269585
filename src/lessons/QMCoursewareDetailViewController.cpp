#include "src/lessons/QMCoursewareDetailViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

void QMCoursewareDetailViewController::initControllerWithParameters(const Json& parameters) {
    lessonId = stringValue(jsonAt(parameters, "lessonId"));
}
