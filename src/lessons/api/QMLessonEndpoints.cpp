#include "src/lessons/api/QMLessonEndpoints.h"

#include "platform/core/Json.h"

Json QMLessonJoinParams::json() const {
    Json parameters{{"lesson_id", lessonId}};
    parameters["tch_id"] = teacherId ? Json(*teacherId) : Json();
    return parameters;
}
