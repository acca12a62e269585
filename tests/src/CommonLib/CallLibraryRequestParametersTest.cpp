// What the call library's requests send, as their parameters structs' field tables write them: keys in the
// order they go, the sign check's account only where one is known.
#include "platform/core/Json.h"
#include "src/CommonLib/api/QMCommonLibEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(CallLibraryRequestParametersTest, EachStructWritesItsKeysInOrderAndTheAccountOnlyWhereKnown) {
    expectParametersAsWritten({
        {"sign check of an account", QMParams::json(QMCallSignParams{.nonce = "n0nce", .uid = "1001", .identifier = "tm_1001_1001"}),
         Json{{"nonce", "n0nce"}, {"uid", "1001"}, {"identifier", "tm_1001_1001"}}},
        {"sign check before the account", QMParams::json(QMCallSignParams{.nonce = "n0nce"}), Json{{"nonce", "n0nce"}}},
        {"a kit call", QMParams::json(QMCallKitIdParams{.justalkId = "kit-1"}), Json{{"justalkid", "kit-1"}}},
        {"a call ended", QMParams::json(QMCallInfoParams{.cid = "42"}), Json{{"cid", "42"}}},
        {"a call's minutes", QMParams::json(QMCallRecordParams{.justalkName = "tm_1_1", .cid = "42", .minutes = "3"}),
         Json{{"justalk_name", "tm_1_1"}, {"cid", "42"}, {"minute", "3"}}},
        {"a teacher gone off line", QMParams::json(QMTeacherOfflineParams{.teacherId = "88"}), Json{{"tch_id", "88"}}},
    });
}

}  // namespace
