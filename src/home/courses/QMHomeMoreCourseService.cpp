#include "src/home/courses/QMHomeMoreCourseService.h"

#include "platform/core/Json.h"
#include "src/home/courses/QMHomeCourseModel.h"
#include "src/home/courses/QMSectionCategoryModel.h"

void QMHomeMoreCourseService::getCourseStyleCourseType(long type, const std::string& categoryID,
                                                       QMSuccess<QMList<QMSectionCategoryModel>> success,
                                                       QMFailure failure) {
    Json parameters = Json::object();
    if (type == kCourses) {
        parameters["type"] = "course";
        parameters["category_id"] = categoryID;
    } else if (type == kAlbums) {
        parameters["type"] = "album";
        parameters["album_class_id"] = categoryID;
    }
    QMRequest::send(categories, parameters, std::move(success), std::move(failure));
}

std::string QMHomeMoreCourseService::listAPIName(long courseType) {
    switch (courseType) {
        case kCourses: return "course_get_course_list";
        case kAlbums: return "album_get_album_list";
        case kHotCourses: return "course_hotlist";
        default: return "";
    }
}

void QMHomeMoreCourseService::getListWithParamsDic(const Json& params, long courseType, QMSuccess<Courses> success,
                                                   QMFailure failure) {
    const auto& endpoint = courseType == kCourses      ? courseList
                           : courseType == kAlbums     ? albumList
                           : courseType == kHotCourses ? hotList
                                                       : noList;
    QMRequest::send(endpoint, params, std::move(success), std::move(failure));
}
