#pragma once
// Requests of the course list: the filter dimensions of a list ("basic_cates", a list of
// QMSectionCategoryModel) and its pages ("course_get_course_list", "album_get_album_list" or
// "course_hotlist" by kind, a list of QMHomeCourseModel). GET without the cache flag; replies of
// another status reach the success block with that status.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMHomeCourseModel;
class QMSectionCategoryModel;

class QMHomeMoreCourseService {
public:
    using Courses = QMList<QMHomeCourseModel>;

    // Kinds: 0 courses, 1 albums, 4 hot courses.
    enum : long { kCourses = 0, kAlbums = 1, kHotCourses = 4 };
    // Kind 0 sends "type" "course" with "category_id", kind 1 "type" "album" with
    // "album_class_id"; kind 4 sends no parameters.
    static void getCourseStyleCourseType(long type, const std::string& categoryID,
                                         QMSuccess<QMList<QMSectionCategoryModel>> success, QMFailure failure);
    // The caller's dictionary is the whole parameter set.
    static void getListWithParamsDic(const Json& params, long courseType, QMSuccess<Courses> success,
                                     QMFailure failure);
};
