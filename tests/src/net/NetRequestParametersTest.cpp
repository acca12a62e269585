// What the request layer's and the account screens' requests send, as their parameters structs'
// field tables write them: keys in the order they go, the device's token and the user only where given.
#include "platform/core/Json.h"
#include "src/net/api/QMNetEndpoints.h"

#include "tests/support/app/ParametersTable.h"

namespace {

TEST(NetRequestParametersTest, EachStructWritesItsKeysInOrderAndTheOptionalOnesOnlyWhereGiven) {
    expectParametersAsWritten({
        {"a like", QMParams::json(QMNetEndpoints::ShowSupportParams{"dev", "1", "1002", "1"}),
         Json{{"devicetoken", "dev"}, {"show_id", "1"}, {"show_uid", "1002"}, {"type", "1"}}},
        {"a like without the device", QMParams::json(QMNetEndpoints::ShowSupportParams{std::nullopt, "1", std::nullopt, "0"}),
         Json{{"show_id", "1"}, {"type", "0"}}},
        {"a login", QMParams::json(QMNetEndpoints::LoginParams{"13800000000", "md5", "dev"}),
         Json{{"mobile", "13800000000"}, {"password", "md5"}, {"devicetoken", "dev"}}},
        {"a login without the device", QMParams::json(QMNetEndpoints::LoginParams{"13800000000", "md5"}),
         Json{{"mobile", "13800000000"}, {"password", "md5"}}},
        {"a member", QMParams::json(QMNetEndpoints::MemberParams{"1001"}), Json{{"member_id", "1001"}}},
        {"a vendor's login", QMParams::json(QMNetEndpoints::ThirdLoginParams{"open", 3, "微信用户", "", "1", "http://a", "dev", "{}"}),
         Json{{"token", "open"}, {"type", 3}, {"nickname", "微信用户"}, {"avatar", ""}, {"sex", "1"}, {"auth_url", "http://a"},
              {"devicetoken", "dev"}, {"device_info", "{}"}}},
        {"a vendor's login without the device", QMParams::json(QMNetEndpoints::ThirdLoginParams{"open", 1, "n", "a", "0", "u"}),
         Json{{"token", "open"}, {"type", 1}, {"nickname", "n"}, {"avatar", "a"}, {"sex", "0"}, {"auth_url", "u"}, {"device_info", ""}}},
        {"a code", QMParams::json(QMNetEndpoints::MobileCodeParams{"13800000000", 1, 3}), Json{{"mobile", "13800000000"}, {"isreset", 1}, {"type", 3}}},
        {"a registration", QMParams::json(QMNetEndpoints::RegisterParams{"13800000000", "md5", "1234", "{}", "dev"}),
         Json{{"mobile", "13800000000"}, {"password", "md5"}, {"code", "1234"}, {"device_info", "{}"}, {"devicetoken", "dev"}}},
        {"a registration without the device", QMParams::json(QMNetEndpoints::RegisterParams{"13800000000", "md5", "1234"}),
         Json{{"mobile", "13800000000"}, {"password", "md5"}, {"code", "1234"}, {"device_info", ""}}},
        {"a new password", QMParams::json(QMNetEndpoints::ResetPasswordParams{"13800000000", "md5", "1234"}),
         Json{{"mobile", "13800000000"}, {"newpassword", "md5"}, {"code", "1234"}}},
        {"a changed password", QMParams::json(QMNetEndpoints::ChangePasswordParams{"13800000000", "", "md5"}),
         Json{{"mobile", "13800000000"}, {"password", ""}, {"newpassword", "md5"}}},
        {"a changed number", QMParams::json(QMNetEndpoints::ChangeMobileParams{"1234", "13800000000", "13900000000"}),
         Json{{"code", "1234"}, {"old_mobile", "13800000000"}, {"new_mobile", "13900000000"}}},
        {"a number bound", QMParams::json(QMNetEndpoints::TieupParams{"13800000000", "md5", "1234", "1001", "t"}),
         Json{{"mobile", "13800000000"}, {"password", "md5"}, {"code", "1234"}, {"uid", "1001"}, {"auth_token", "t"}}},
        {"a number checked", QMParams::json(QMNetEndpoints::TieupParams{"13800000000", "md5", "1234"}),
         Json{{"mobile", "13800000000"}, {"password", "md5"}, {"code", "1234"}}},
    });
}

}  // namespace
