#pragma once
// Screen tests whose Alipay and WeChat are installed and answer through the application's
// hand-off (the wallet tests' fixture), with an Alipay order the server can hand back.
#include "platform/core/Json.h"
#include "tests/src/wallet/WalletFixtures.h"
#include "tests/support/app/ApiTest.h"

class WithPayAppsFixture : public WithPayApps<ScreenTest> {
protected:
    static Json alipayOrder() {
        return {{"order_id", "R100"},
                {"title", "账户充值"},
                {"desc", "充值到钱包"},
                {"amount", "30.00"},
                {"return_url", "https://pay.larkwell.example.com/notify"},
                {"alipay_pid", "2088000000000001"},
                {"alipay_account", "pay@larkwell.example.com"},
                {"alipay_private_key", merchantKey().privateKeyBase64}};
    }
};
