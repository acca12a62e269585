#include "src/home/api/QMHomeEndpoints.h"

#include "platform/core/Json.h"
#include "src/home/api/QMHomeDataModel.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/model/QMSectionCategoryModel.h"
#include "src/home/api/QMHomeFilterModels.h"
#include "src/home/api/QMHotDubModel.h"
#include "src/home/api/QMHomeSectionModel.h"

namespace QMHomeEndpoints {

Json ModuleRefreshParams::json() const { return Json{{"module", module}, {"id", identifier}, {"num", num}}; }
Json HotShowsParams::json() const { return Json{{"start", start}, {"rows", rows}, {"level", level}}; }

Json CategoriesParams::json() const {
    switch (kind) {
        case Kind::Courses: return Json{{"type", "course"}, {"category_id", categoryId}};
        case Kind::Albums: return Json{{"type", "album"}, {"album_class_id", categoryId}};
        case Kind::None: break;
    }
    return Json::object();
}

Json FilterSaveParams::json() const { return Json{{"current_level", currentLevel}, {"use_modules", useModules}}; }

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(homeIndex),  QMRequest::row(vipHome),    QMRequest::row(homeModuleRefresh),
        QMRequest::row(vipModuleRefresh), QMRequest::row(hotShows), QMRequest::row(categories),
        QMRequest::row(courseList), QMRequest::row(albumList),  QMRequest::row(hotList),
        QMRequest::row(homeFilter), QMRequest::row(homeFilterSave),
    };
}

}  // namespace QMHomeEndpoints
