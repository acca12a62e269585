// The account side as the foundation sees it once the networking subsystem installed itself.
#include "src/net/QMLoginAccountServices.h"

#include "src/foundation/log/QMGetDeviceInfoService.h"
#include "src/foundation/utils/QMFoundationSettings.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

namespace {
class LoginAccountServicesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QMLoginAccountServices::install();
    }
    void TearDown() override {
        QMAccountServices::install(nullptr);
        AppTest::TearDown();
    }
};
}  // namespace

TEST_F(LoginAccountServicesTest, TheFoundationReadsTheUserStoreAndTheLoginState) {
    QMLoginUser::setUserID("1024");
    QMLoginUser::setNickname("Tom");
    QMLoginUser::setSex(2);
    auto account = QMAccountServices::current();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->userID(), "1024");
    const QMStoredUser user = account->storedUser();
    EXPECT_EQ(user.userID, "1024");
    EXPECT_EQ(user.nickname, "Tom");
    EXPECT_EQ(user.sex, 2);
    EXPECT_FALSE(user.email);
    EXPECT_FALSE(account->hasLogin());
    QMLoginUser::setAuthToken("tok");
    EXPECT_TRUE(account->hasLogin());
}

TEST_F(LoginAccountServicesTest, TheDeviceInfoLookupFillsTheLoginManagersEmptyAddress) {
    QMFoundationSettings::setValueForTests("publicIPServiceURL", api().url("/ip"));
    api().on("/ip", [](const RecordedRequest&, LoopbackResponse& r) { r.body = " 198.51.100.4\n"; });
    auto& manager = QMLoginManager::sharedManager();
    manager.setIpAddress(std::nullopt);
    // The next read of the empty address starts a lookup, which stores the text as it came.
    EXPECT_FALSE(manager.getIpAddress());
    ASSERT_TRUE(waitForRequest("/ip"));
    ASSERT_TRUE(runUntil([&] { return manager.ipAddress().has_value(); }));
    EXPECT_EQ(manager.getIpAddress(), " 198.51.100.4\n");
    EXPECT_EQ(QMAccountServices::current()->ipAddress(), " 198.51.100.4\n");
}
