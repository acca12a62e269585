#include "src/teachers/BVForeignTeacherInfoViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

void BVForeignTeacherInfoViewController::initControllerWithParameters(const Json& parameters) {
    teacherId = integerValue(jsonAt(parameters, "tch_id"));
}
