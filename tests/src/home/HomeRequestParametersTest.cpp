// What the home requests send, as their parameters structs write them: the keys in the order they
// go, the module refresh's count and the hot list's page as numbers, the course and album
// filters each under its own key and the hot courses' filters with none.
#include "platform/core/Json.h"
#include "src/home/api/QMHomeEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(HomeRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    using Kind = QMHomeEndpoints::CategoriesParams::Kind;
    expectParametersAsWritten({
        {"a module refreshed", QMHomeEndpoints::ModuleRefreshParams{"course", "3"}.json(),
         Json{{"module", "course"}, {"id", "3"}, {"num", 4}}},
        {"a page of the hot list", QMHomeEndpoints::HotShowsParams{20, 10, 2}.json(), Json{{"start", 20}, {"rows", 10}, {"level", 2}}},
        {"a course category's filters", QMHomeEndpoints::CategoriesParams{Kind::Courses, "5"}.json(),
         Json{{"type", "course"}, {"category_id", "5"}}},
        {"an album class's filters", QMHomeEndpoints::CategoriesParams{Kind::Albums, "6"}.json(),
         Json{{"type", "album"}, {"album_class_id", "6"}}},
        {"the hot courses' filters", QMHomeEndpoints::CategoriesParams{Kind::None, "7"}.json(), Json::object()},
        {"the home filter saved", QMHomeEndpoints::FilterSaveParams{2, "[{\"module\":\"course\"}]"}.json(),
         Json{{"current_level", 2}, {"use_modules", "[{\"module\":\"course\"}]"}}},
    });
}

}  // namespace
