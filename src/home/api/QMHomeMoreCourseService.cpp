#include "src/home/api/QMHomeMoreCourseService.h"

#include "platform/core/Json.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/model/QMSectionCategoryModel.h"

namespace {
// The list endpoint of a kind. An unknown kind has no API: its request is refused before
// sending, as a failure.
constexpr QMEndpoint<QMJsonParams, QMHomeMoreCourseService::Courses> noList{"", QMHTTPMethod::GET};

const QMEndpoint<QMJsonParams, QMHomeMoreCourseService::Courses>& listEndpoint(long courseType) {
    switch (courseType) {
        case QMHomeMoreCourseService::kCourses: return QMHomeEndpoints::courseList;
        case QMHomeMoreCourseService::kAlbums: return QMHomeEndpoints::albumList;
        case QMHomeMoreCourseService::kHotCourses: return QMHomeEndpoints::hotList;
        default: return noList;
    }
}
}  // namespace

void QMHomeMoreCourseService::getCourseStyleCourseType(long type, const std::string& categoryID,
                                                       QMSuccess<QMList<QMSectionCategoryModel>> success,
                                                       QMFailure failure) {
    using QMHomeEndpoints::CategoriesParams;
    const CategoriesParams params = type == kCourses  ? CategoriesParams::courses(categoryID)
                                    : type == kAlbums ? CategoriesParams::albums(categoryID)
                                                      : CategoriesParams{};
    QMHomeEndpoints::categories.send(params, std::move(success), std::move(failure));
}

void QMHomeMoreCourseService::getListWithParamsDic(const Json& params, long courseType, QMSuccess<Courses> success,
                                                   QMFailure failure) {
    listEndpoint(courseType).send(params, std::move(success), std::move(failure));
}
