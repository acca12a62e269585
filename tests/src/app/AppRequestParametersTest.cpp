// What the app's own requests send, as their parameters structs' field tables write them: keys in
// the order they go, the assistant message's "cate" only where given.
#include "platform/core/Json.h"
#include "src/app/api/QMAppEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(AppRequestParametersTest, EachStructWritesItsKeysInOrderAndTheCateOnlyWhereGiven) {
    expectParametersAsWritten({
        {"the version", QMParams::json(QMAppEndpoints::VersionParams{}), Json{{"app", "IOS"}}},
        {"a switch", QMParams::json(QMAppEndpoints::SwitchParams{"teacher"}), Json{{"actionkey", "teacher"}}},
        {"a page of fans", QMParams::json(QMAppEndpoints::MessageListParams{"fans", 20, 10}), Json{{"type", "fans"}, {"start", 20}, {"rows", 10}}},
        {"a message with its kind", QMParams::json(QMAppEndpoints::ChatSendParams{"hi", "0", "0", "2"}),
         Json{{"content", "hi"}, {"msg_type", "0"}, {"timelen", "0"}, {"cate", "2"}}},
        {"a message", QMParams::json(QMAppEndpoints::ChatSendParams{"hi", "1", "5", std::nullopt}),
         Json{{"content", "hi"}, {"msg_type", "1"}, {"timelen", "5"}}},
    });
}

}  // namespace
