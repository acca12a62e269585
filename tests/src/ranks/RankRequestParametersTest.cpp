// What the feeds and rank lists send, as their parameters structs write them: the keys in the
// order they go, the place first and as numbers, and the works' rank after its page.
#include "platform/core/Json.h"
#include "src/ranks/api/QMRankEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(RankRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    expectParametersAsWritten({
        {"around a place", QMParams::json(QMRankEndpoints::NearFeedsParams{116.4, 39.9, 20, 10}),
         Json{{"lon", 116.4}, {"lat", 39.9}, {"start", 20}, {"rows", 10}}},
        {"the clock-in rank", QMParams::json(QMRankEndpoints::SignRankParams{10, 10, 110000}),
         Json{{"start", 10}, {"rows", 10}, {"area_id", 110000}}},
        {"the works' rank", QMParams::json(QMRankEndpoints::ShowRankParams{{0, 10, 0}, 2, 1}),
         Json{{"start", 0}, {"rows", 10}, {"area_id", 0}, {"time_type", 2}, {"ranking_type", 1}}},
    });
}

}  // namespace
