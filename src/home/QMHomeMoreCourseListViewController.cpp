#include "src/home/QMHomeMoreCourseListViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

void QMHomeMoreCourseListViewController::initControllerWithParameters(const Json& parameters) {
    if (!parameters.is_object()) return;
    cateId = stringValue(jsonAt(parameters, "cateId"));
    isAlbumList = stringValue(jsonAt(parameters, "type")) == "album";
    setTitle(stringValue(jsonAt(parameters, "title")));
}
