#include "src/home/courses/QMHomeMoreCourseService.h"

#include "platform/core/Json.h"
#include "src/home/courses/QMHomeCourseModel.h"
#include "src/home/courses/QMSectionCategoryModel.h"
#include "src/net/QMAPIGenerate.h"

void QMHomeMoreCourseService::getCourseStyleCourseType(long type, const std::string& categoryID, QMNetSuccess success,
                                                       QMNetFailure failure) {
    Json parameters = Json::object();
    if (type == kCourses) {
        parameters["type"] = "course";
        parameters["category_id"] = categoryID;
    } else if (type == kAlbums) {
        parameters["type"] = "album";
        parameters["album_class_id"] = categoryID;
    }
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("basic_cates").value_or(""), false, parameters,
                                            &QMSectionCategoryModel::table(), std::move(success), std::move(failure));
}

std::string QMHomeMoreCourseService::listAPIName(long courseType) {
    switch (courseType) {
        case kCourses: return "course_get_course_list";
        case kAlbums: return "album_get_album_list";
        case kHotCourses: return "course_hotlist";
        default: return "";
    }
}

void QMHomeMoreCourseService::getListWithParamsDic(const Json& params, long courseType, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API(listAPIName(courseType)).value_or(""), false, params,
                                            &QMHomeCourseModel::table(), std::move(success), std::move(failure));
}
