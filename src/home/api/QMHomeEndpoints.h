#pragma once
// The home API: the module pages and their refreshed modules, the hot list, the course lists
// with their filter dimensions, and the user's home filter, declared once, each with the
// parameters it sends.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMHomeCourseModel;
class QMHomeDataModel;
class QMHomeFilterDataModel;
class QMHomeSectionModel;
class QMHotDubModel;
class QMSectionCategoryModel;

namespace QMHomeEndpoints {

// The module pages, answered first from the response cache.
QM_ENDPOINT(homeIndex, QMEndpoint<QMNoParams, QMHomeDataModel>{"home_index", QMHTTPMethod::GET, QMReplyCache::Kept});
QM_ENDPOINT(vipHome, QMEndpoint<QMNoParams, QMList<QMHomeSectionModel>>{"home_vip", QMHTTPMethod::GET, QMReplyCache::Kept});
// One module of a page, refreshed.
struct ModuleRefreshParams {
    std::string module;
    std::string identifier;
    long num = 4;
    QM_PARAMS(QMParam("module", &ModuleRefreshParams::module), QMParam("id", &ModuleRefreshParams::identifier),
              QMParam("num", &ModuleRefreshParams::num))
};
QM_ENDPOINT(homeModuleRefresh, QMEndpoint<ModuleRefreshParams, QMHomeSectionModel>{"home_indexmoduleRefresh", QMHTTPMethod::GET});
QM_ENDPOINT(vipModuleRefresh, QMEndpoint<ModuleRefreshParams, QMHomeSectionModel>{"home_vipmoduleRefresh", QMHTTPMethod::GET});

// A page of the hot list; every field a number.
struct HotShowsParams {
    long start = 0;   // the rows already held
    long rows = 0;
    long level = 0;   // the user's
    QM_PARAMS(QMParam("start", &HotShowsParams::start), QMParam("rows", &HotShowsParams::rows),
              QMParam("level", &HotShowsParams::level))
};
QM_ENDPOINT(hotShows, QMEndpoint<HotShowsParams, QMList<QMHotDubModel>>{"StudyShow_hot_show", QMHTTPMethod::GET});

// The filter dimensions of a course list: "type" "course" with the course category, or "type"
// "album" with the album class; the hot courses send nothing.
struct CategoriesParams {
    std::optional<std::string> type{};
    std::optional<std::string> categoryId{};
    std::optional<std::string> albumClassId{};
    static CategoriesParams courses(const std::string& categoryId) { return {"course", categoryId, std::nullopt}; }
    static CategoriesParams albums(const std::string& albumClassId) { return {"album", std::nullopt, albumClassId}; }
    QM_PARAMS(QMParam("type", &CategoriesParams::type), QMParam("category_id", &CategoriesParams::categoryId),
              QMParam("album_class_id", &CategoriesParams::albumClassId))
};
QM_ENDPOINT(categories, QMEndpoint<CategoriesParams, QMList<QMSectionCategoryModel>>{"basic_cates", QMHTTPMethod::GET});
// The course lists' pages, with the dictionaries their screens gather (their filters' keys are
// the server's).
QM_ENDPOINT(courseList, QMEndpoint<QMJsonParams, QMList<QMHomeCourseModel>>{"course_get_course_list", QMHTTPMethod::GET});
QM_ENDPOINT(albumList, QMEndpoint<QMJsonParams, QMList<QMHomeCourseModel>>{"album_get_album_list", QMHTTPMethod::GET});
QM_ENDPOINT(hotList, QMEndpoint<QMJsonParams, QMList<QMHomeCourseModel>>{"course_hotlist", QMHTTPMethod::GET});

// The user's level and modules, and saving them.
QM_ENDPOINT(homeFilter, QMEndpoint<QMNoParams, QMHomeFilterDataModel>{"home_filter", QMHTTPMethod::GET});
struct FilterSaveParams {
    long currentLevel = 0;
    std::string useModules;   // the modules kept, as JSON text
    QM_PARAMS(QMParam("current_level", &FilterSaveParams::currentLevel), QMParam("use_modules", &FilterSaveParams::useModules))
};
QM_ENDPOINT(homeFilterSave, QMEndpoint<FilterSaveParams, QMRawData>{"home_filterSave", QMHTTPMethod::POST});

}  // namespace QMHomeEndpoints
