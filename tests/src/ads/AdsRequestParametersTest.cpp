// What the adverts' requests send, as their parameters structs write them: the keys in the
// order they go, the advert's size as text, the attribution's tokens even when empty.
#include "platform/core/Json.h"
#include "src/ads/api/QMAdsEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(AdsRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    expectParametersAsWritten({
        {"a position", QMParams::json(QMAdsEndpoints::PositionParams{"hot_show"}), Json{{"type", "hot_show"}}},
        {"a screen's advert", QMParams::json(QMAdsEndpoints::AdvertParams{"message", std::to_string(2)}), Json{{"type", "message"}, {"size", "2"}}},
        {"not interested", QMParams::json(QMAdsEndpoints::CancelParams{"dev", "3"}), Json{{"devicetoken", "dev"}, {"id", "3"}}},
        {"a view", QMParams::json(QMAdsEndpoints::ViewParams{"4"}), Json{{"id", "4"}}},
        {"the idfa", QMParams::json(QMAdsEndpoints::IdfaParams{""}), Json{{"idfa", ""}}},
        {"an attribution with tokens", QMParams::json(QMAdsEndpoints::YouQianParams{"7", "tok", "idfa-1", "dev"}),
         Json{{"uid", "7"}, {"auth_token", "tok"}, {"youqian_token", "idfa-1"}, {"devicetoken", "dev"}}},
        {"a guest's attribution", QMParams::json(QMAdsEndpoints::YouQianParams{.uid = "", .youqianToken = "idfa-1"}),
         Json{{"uid", ""}, {"auth_token", ""}, {"youqian_token", "idfa-1"}, {"devicetoken", ""}}},
    });
}

}  // namespace
