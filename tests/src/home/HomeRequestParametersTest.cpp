// What the home requests send, as their parameters structs write them: the keys in the order they
// go, the module refresh's count and the hot list's page as numbers, the course and album
// filters each under its own key and the hot courses' filters with none.
#include "platform/core/Json.h"
#include "src/home/api/QMHomeEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(HomeRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    expectParametersAsWritten({
        {"a module refreshed", QMParams::json(QMHomeEndpoints::ModuleRefreshParams{"course", "3"}),
         Json{{"module", "course"}, {"id", "3"}, {"num", 4}}},
        {"a page of the hot list", QMParams::json(QMHomeEndpoints::HotShowsParams{20, 10, 2}), Json{{"start", 20}, {"rows", 10}, {"level", 2}}},
        {"a course category's filters", QMParams::json(QMHomeEndpoints::CategoriesParams::courses("5")),
         Json{{"type", "course"}, {"category_id", "5"}}},
        {"an album class's filters", QMParams::json(QMHomeEndpoints::CategoriesParams::albums("6")),
         Json{{"type", "album"}, {"album_class_id", "6"}}},
        {"the hot courses' filters", QMParams::json(QMHomeEndpoints::CategoriesParams{}), Json::object()},
        {"the home filter saved", QMParams::json(QMHomeEndpoints::FilterSaveParams{2, "[{\"module\":\"course\"}]"}),
         Json{{"current_level", 2}, {"use_modules", "[{\"module\":\"course\"}]"}}},
    });
}

}  // namespace
