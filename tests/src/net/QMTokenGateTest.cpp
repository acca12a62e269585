#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/net/QMSignInStatus.h"
#include "src/net/api/QMNetEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

class TokenGateTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        logoutToken_ = NSNotificationCenter::defaultCenter().addObserver(
            kPostLogoutNotification, [this](const NSNotification&) { ++logoutNotices; });
    }
    int logoutNotices = 0;

    // Sends one gated request; true when it was refused before sending.
    bool refusedAtOnce() {
        bool refused = false;
        bool done = false;
        QMNetWorkManager::sharedInstance()->GET(
            url("show_detail"), false, Json::object(), nullptr,
            [&](long, const QMNetMessage&, const QMResponseData&) { done = true; },
            [&](std::shared_ptr<const Json> object, const std::optional<NSError>& error) {
                refused = !object && !error;
                done = true;
            });
        if (refused) return true;
        runUntil([&] { return done; });
        return false;
    }
    static std::string url(const std::string& name) {
        return QMAPIGenerate::sharedInstance()->API(name).value_or("");
    }

private:
    NSNotificationToken logoutToken_;
};

TEST_F(TokenGateTest, TheGateDecidesByExpiryAndRefreshToken) {
    api().onEnvelope("show_detail", 1, "ok");
    api().hold(path("user_auth_login"));
    struct Case {
        std::string name;
        std::optional<double> expiresIn;   // nothing: no expiry stored
        bool refreshToken;
        bool token;
        bool passes;
    } cases[] = {
        {"guest", 10, true, false, true},
        {"more than three days", 259201, true, true, true},
        {"exactly three days", 259200, true, true, false},
        {"expired with refresh token", -5, true, true, false},
        {"expired without refresh token", -5, false, true, true},
        {"no expiry stored", std::nullopt, true, true, true},
    };
    for (const auto& c : cases) {
        QMRefreshTokenService::shareService()->setRefreshing(false);
        QMLoginUser::setUserID("1001");
        QMLoginUser::setAuthToken(c.token ? Json("tok") : Json());
        QMLoginUser::setRefreshToken(c.refreshToken ? Json("ref") : Json());
        QMLoginUser::setAuthTokenExpire(c.expiresIn ? Json(static_cast<long long>(Clock::now() + *c.expiresIn)) : Json());
        EXPECT_EQ(QMSignInStatus::isAccessTokenValid(), c.passes) << c.name;
        EXPECT_EQ(QMRefreshTokenService::shareService()->refreshing(), !c.passes) << c.name;
    }
    // The refreshes end here: answered later, they would end the next test's refresh as theirs.
    api().release(path("user_auth_login"));
    ASSERT_TRUE(waitUntilQuiet());
}

TEST_F(TokenGateTest, ManyRequestsNearExpiryAreRefusedWhileOneRefreshRuns) {
    logIn("1001", 3600);
    api().onEnvelope("show_detail", 1, "ok");
    api().onEnvelope(QMNetEndpoints::tokenRefresh, 1, "ok",
                     {{"auth_token", "new-token"},
                      {"refresh_token", "new-refresh"},
                      {"endtime", static_cast<long long>(Clock::now()) + 30 * 86400},
                      {"upload_msgtoken", "msg-up"}});
    QMLoginUser::setUploadToken("old-upload");
    api().hold(path("user_auth_login"));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(refusedAtOnce()) << i;
    ASSERT_TRUE(runUntil([&] { return api().waiting(path("user_auth_login")) == 1; }));
    EXPECT_EQ(api().count("show_detail"), 0u);

    api().release(path("user_auth_login"));
    ASSERT_TRUE(runUntil([&] { return !QMRefreshTokenService::shareService()->refreshing(); }));
    EXPECT_EQ(api().count(QMNetEndpoints::tokenRefresh), 1u);
    auto refresh = api().last(QMNetEndpoints::tokenRefresh);
    EXPECT_EQ(refresh.query("refresh_token"), "refresh-1001");
    EXPECT_EQ(refresh.query("uid"), "1001");
    EXPECT_FALSE(refresh.hasQuery("sign"));
    EXPECT_FALSE(refresh.hasQuery("auth_token"));

    EXPECT_EQ(QMLoginUser::authToken(), "new-token");
    EXPECT_EQ(QMLoginUser::refreshToken(), "new-refresh");
    EXPECT_EQ(QMLoginUser::uploadToken(), "old-upload");   // the reply had none
    EXPECT_EQ(QMLoginUser::uploadMessageToken(), "msg-up");

    EXPECT_FALSE(refusedAtOnce());
    EXPECT_EQ(api().last("show_detail").query("auth_token"), "new-token");
    EXPECT_EQ(logoutNotices, 0);
}

TEST_F(TokenGateTest, RefreshOutcomes) {
    struct Case {
        std::string name;
        std::function<void()> arrange;
        bool success;
        int logouts;
    } cases[] = {
        {"refused with status 0", [this] { api().onEnvelope(QMNetEndpoints::tokenRefresh, 0, "expired"); }, false, 1},
        // A reply without a status tells nothing about the login: a failed refresh only.
        {"no status", [this] { api().on(QMNetEndpoints::tokenRefresh, Json{{"msg", "?"}}); }, false, 0},
        {"status 1 without data", [this] { api().onEnvelope(QMNetEndpoints::tokenRefresh, 1, "ok"); }, false, 0},
        {"other status", [this] { api().onEnvelope(QMNetEndpoints::tokenRefresh, 2, "busy", {{"auth_token", "x"}}); }, false, 0},
        {"server error", [this] { api().fail(path("user_auth_login"), 502); }, false, 0},
        {"new tokens", [this] { api().onEnvelope(QMNetEndpoints::tokenRefresh, 1, "ok", {{"auth_token", "t2"}}); }, true, 0},
    };
    for (const auto& c : cases) {
        logIn("1001", 100);
        api().clearFaults(path("user_auth_login"));
        c.arrange();
        logoutNotices = 0;
        int successes = 0;
        int failures = 0;
        QMRefreshTokenService::shareService()->changeAcessTokenWithRefreshToken(
            "refresh-1001", [&] { ++successes; }, [&] { ++failures; });
        ASSERT_TRUE(runUntil([&] { return successes + failures == 1; })) << c.name;
        EXPECT_FALSE(QMRefreshTokenService::shareService()->refreshing()) << c.name;
        EXPECT_EQ(successes, c.success ? 1 : 0) << c.name;
        EXPECT_EQ(logoutNotices, c.logouts) << c.name;
        EXPECT_EQ(QMLoginUser::authToken(), c.success ? "t2" : "token-1001") << c.name;
    }
}

TEST_F(TokenGateTest, AskingWhileARefreshRunsGetsNoCallback) {
    api().onEnvelope(QMNetEndpoints::tokenRefresh, 2, "busy");
    api().hold(path("user_auth_login"));
    int calls = 0;
    auto service = QMRefreshTokenService::shareService();
    service->changeAcessTokenWithRefreshToken("r", [&] { ++calls; }, [&] { ++calls; });
    service->changeAcessTokenWithRefreshToken("r", [&] { calls += 100; }, [&] { calls += 100; });
    service->changeAcessTokenWithRefreshToken(std::nullopt, [&] { calls += 100; }, [&] { calls += 100; });
    api().release(path("user_auth_login"));
    ASSERT_TRUE(runUntil([&] { return calls > 0; }));
    runUntilIdle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(api().count(QMNetEndpoints::tokenRefresh), 1u);
}

TEST_F(TokenGateTest, ALikeSendsItsParametersAndIsRefusedDuringARefresh) {
    logIn("1001");
    api().onEnvelope(QMNetEndpoints::showSupport, 403, "kicked");
    QMBaseService service;
    QMReply<QMRawData> reply;
    bool done = false;
    service.updateCourseSupportStatusShowID("55", "66", "dev-token", 1, [&](const QMReply<QMRawData>& r) {
        reply = r;
        done = true;
    }, nullptr);
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(reply.json()["status"], 403);
    EXPECT_EQ(reply.status, 403);
    EXPECT_EQ(logoutNotices, 1);
    auto request = api().last(QMNetEndpoints::showSupport);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.form("show_id"), "55");
    EXPECT_EQ(request.form("show_uid"), "66");
    EXPECT_EQ(request.form("devicetoken"), "dev-token");
    EXPECT_EQ(request.form("type"), "1");

    QMRefreshTokenService::shareService()->setRefreshing(true);
    logIn("1001", 60);
    bool refused = false;
    service.updateCourseSupportStatusShowID(std::nullopt, "66", std::nullopt, 0, nullptr,
                                            [&](const QMNetReply& failure) {
                                                refused = failure.failed && !failure.data && !failure.error;
                                            });
    EXPECT_TRUE(refused);
    EXPECT_EQ(api().count(QMNetEndpoints::showSupport), 1u);
}

}  // namespace
