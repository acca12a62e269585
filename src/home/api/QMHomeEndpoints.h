#pragma once
// The home API: the module pages and their refreshed modules, the hot list, the course lists
// with their filter dimensions, and the user's home filter, declared once, each with the
// parameters it sends.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMHomeCourseModel;
class QMHomeDataModel;
class QMHomeFilterDataModel;
class QMHomeSectionModel;
class QMHotDubModel;
class QMSectionCategoryModel;

namespace QMHomeEndpoints {

// The module pages, answered first from the response cache.
inline constexpr QMEndpoint<QMJsonParams, QMHomeDataModel> homeIndex{"home_index", QMHTTPMethod::GET, QMReplyCache::Kept};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeSectionModel>> vipHome{"home_vip", QMHTTPMethod::GET, QMReplyCache::Kept};
// One module of a page, refreshed.
struct ModuleRefreshParams {
    std::string module;       // "module"
    std::string identifier;   // "id"
    long num = 4;             // "num"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMHomeSectionModel> homeModuleRefresh{"home_indexmoduleRefresh", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMHomeSectionModel> vipModuleRefresh{"home_vipmoduleRefresh", QMHTTPMethod::GET};

// A page of the hot list; every field a number.
struct HotShowsParams {
    long start = 0;   // "start": the rows already held
    long rows = 0;    // "rows"
    long level = 0;   // "level": the user's
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHotDubModel>> hotShows{"StudyShow_hot_show", QMHTTPMethod::GET};

// The filter dimensions of a course list: "type" "course" with "category_id", or "type" "album"
// with "album_class_id"; the hot courses send nothing.
struct CategoriesParams {
    enum class Kind { Courses, Albums, None };
    Kind kind = Kind::None;
    std::string categoryId;
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMSectionCategoryModel>> categories{"basic_cates", QMHTTPMethod::GET};
// The course lists' pages, with the parameters their screens gather.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeCourseModel>> courseList{"course_get_course_list", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeCourseModel>> albumList{"album_get_album_list", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeCourseModel>> hotList{"course_hotlist", QMHTTPMethod::GET};

// The user's level and modules, and saving them.
inline constexpr QMEndpoint<QMJsonParams, QMHomeFilterDataModel> homeFilter{"home_filter", QMHTTPMethod::GET};
struct FilterSaveParams {
    long currentLevel = 0;    // "current_level"
    std::string useModules;   // "use_modules": the modules kept, as JSON text
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> homeFilterSave{"home_filterSave", QMHTTPMethod::POST};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMHomeEndpoints
