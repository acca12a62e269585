// What the albums' requests send, as their parameters structs write them: the keys in the
// order they go, numbers as numbers, the optional filters only where given, the class code's
// class under both of its keys and the zone ranking's fixed fifty rows as text.
#include "platform/core/Json.h"
#include "src/albums/api/QMAlbumEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(AlbumRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    expectParametersAsWritten({
        {"an album", QMParams::json(QMAlbumEndpoints::AlbumParams{"101"}), Json{{"album_id", "101"}}},
        {"a page of an album", QMParams::json(QMAlbumEndpoints::AlbumPageParams{"101", 20, 10}), Json{{"album_id", "101"}, {"start", 20}, {"rows", 10}}},
        {"a page of strategies", QMParams::json(QMAlbumEndpoints::StrategyPageParams{"1", 10}), Json{{"album_id", "1"}, {"start", 10}}},
        {"a purchase", QMParams::json(QMAlbumEndpoints::PurchaseParams{"101", "9.90", 3}), Json{{"album_id", "101"}, {"amount", "9.90"}, {"type", 3}}},
        {"the latest works", QMParams::json(QMAlbumEndpoints::LatestWorksParams{7, 0, 20, 1}),
         Json{{"course_id", 7}, {"start", 0}, {"rows", 20}, {"rank", 1}}},
        {"a class code", QMParams::json(QMAlbumEndpoints::CheckCodeParams{"3", "MORNING1"}), Json{{"class_id", "3"}, {"code", "MORNING1"}, {"pelmo", "3"}}},
        {"a zone class's courses", QMParams::json(QMAlbumEndpoints::PelmoClassCoursesParams{"3", 150}), Json{{"pelmo", "3"}, {"rows", 150}}},
        {"no filter", QMParams::json(QMAlbumEndpoints::MoreCategoriesParams{}), Json::object()},
        {"the zone's filters", QMParams::json(QMAlbumEndpoints::MoreCategoriesParams{.type = "pelmo", .categoryId = "5"}),
         Json{{"type", "pelmo"}, {"category_id", "5"}}},
        {"a category's filters", QMParams::json(QMAlbumEndpoints::MoreCategoriesParams{.categoryId = ""}), Json{{"category_id", ""}}},
        {"a category's courses", QMParams::json(QMAlbumEndpoints::MoreCoursesParams{5, 0, 20, std::nullopt}),
         Json{{"categoty_id", 5}, {"start", 0}, {"rows", 20}}},
        {"a zone's courses", QMParams::json(QMAlbumEndpoints::MoreCoursesParams{5, 20, 20, "3"}),
         Json{{"categoty_id", 5}, {"start", 20}, {"rows", 20}, {"pelmo", "3"}}},
        {"a zone's top works", QMParams::json(QMAlbumEndpoints::PelmoTopsParams{"1", "3", "0"}),
         Json{{"pelmo", "1"}, {"time_type", "3"}, {"pelmo_type", "0"}, {"rows", "50"}}},
    });
}

}  // namespace
