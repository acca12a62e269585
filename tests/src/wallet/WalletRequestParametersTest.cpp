// What the wallet's requests send, as their parameters structs write them: the keys in the order
// they go, amounts as the numbers or texts they go as, and the optional keys only where given.
#include "platform/core/Json.h"
#include "src/wallet/api/QMWalletEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(WalletRequestParametersTest, EachRequestWritesItsKeysInOrderWithTheirTypes) {
    namespace wallet = QMWalletEndpoints;
    expectParametersAsWritten({
        {"an Alipay recharge", QMParams::json(wallet::DepositParams{.amount = 6}), Json{{"amount", 6.0}}},
        {"a WeChat Pay recharge of an activity", QMParams::json(wallet::DepositParams{.amount = 30.5, .payType = 3, .activityId = "8"}),
         Json{{"amount", 30.5}, {"type", 3}, {"act_id", "8"}}},
        {"a code by text message", QMParams::json(wallet::SendCodeParams{.account = "a@b.cn"}), Json{{"with_account", "a@b.cn"}}},
        {"a code by call", QMParams::json(wallet::SendCodeParams{.account = "a@b.cn", .codeType = "1"}), Json{{"with_account", "a@b.cn"}, {"c_type", "1"}}},
        {"an account bound", QMParams::json(wallet::AddAccountParams{.account = "a@b.cn", .code = "1234"}),
         Json{{"with_account", "a@b.cn"}, {"code", "1234"}}},
        {"an account changed", QMParams::json(wallet::AddAccountParams{.account = "c@d.cn", .code = "1234", .oldAccount = "a@b.cn", .oldCode = "5678"}),
         Json{{"with_account", "c@d.cn"}, {"code", "1234"}, {"old_with_account", "a@b.cn"}, {"old_code", "5678"}}},
        {"a work's tippers", QMParams::json(wallet::RewardListParams{"12", 20, 10}), Json{{"show_id", "12"}, {"start", 20}, {"rows", 10}}},
        {"a withdrawal", QMParams::json(wallet::WithdrawParams{"10.5"}), Json{{"amount", "10.5"}}},
        {"the old account checked", QMParams::json(wallet::CheckOldAccountParams{"a@b.cn", "5678"}),
         Json{{"old_with_account", "a@b.cn"}, {"old_code", "5678"}}},
        {"a code redeemed", QMParams::json(wallet::CodeDepositParams{"ABCD"}), Json{{"coupon_code", "ABCD"}}},
        {"a recharge paid again", QMParams::json(wallet::PayDepositParams{"R1"}), Json{{"out_order_id", "R1"}}},
        {"a tip", QMParams::json(wallet::RewardParams{.amount = "2", .showId = "12", .type = "0", .uid = "1001"}),
         Json{{"amount", "2"}, {"show_id", "12"}, {"type", "0"}, {"uid", "1001"}}},
        {"a tip without an amount", QMParams::json(wallet::RewardParams{.amount = std::nullopt, .type = "1"}),
         Json{{"show_id", ""}, {"type", "1"}, {"uid", ""}}},
        {"a course's strategy", QMParams::json(wallet::CourseStrategyParams{9.9, "7", 3}), Json{{"amount", 9.9}, {"course_id", "7"}, {"type", 3}}},
        {"the older wallet", QMParams::json(wallet::AccountParams{"tok", "5"}), Json{{"auth_token", "tok"}, {"tch_id", "5"}}},
        {"the older wallet of nobody", QMParams::json(wallet::AccountParams{std::nullopt, std::nullopt}), Json::object()},
    });
}

}  // namespace
