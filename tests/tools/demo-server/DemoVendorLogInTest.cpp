// A vendor log-in in the launched app, as on the phone of the run: the log-in screen's other
// ways, the vendor's button, the vendor's app (the stand-in the program's launch installs)
// handing back its answer, the vendor's open API on the demo server giving the account's
// profile, and the demo server's log-in of a new user under that name, whom the profile tab
// then shows.
#include "tests/tools/demo-server/DemoAppFixture.h"

#include "src/app/window/LarkwellVendorApps.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/account/QMLoginViewController.h"

namespace {

struct VendorCase {
    const char* vendor;
    std::shared_ptr<QMDirectionButton> QMLoginViewController::*button;
    const char* nickname;
};

class DemoVendorLogInTest : public DemoAppFixture, public ::testing::WithParamInterface<VendorCase> {};

}  // namespace

TEST_P(DemoVendorLogInTest, ANewUserLogsInThroughTheVendorsAppAndTheProfileShowsHim) {
    const VendorCase& c = GetParam();
    LarkwellVendorApps::install();
    ASSERT_NO_FATAL_FAILURE(launchApp());
    ASSERT_TRUE(tapTab(QMLocalization::stringForKey("person_center")));
    ASSERT_TRUE(tapOn("请登录"));
    auto login = waitForScreen<QMLoginViewController>();
    ASSERT_TRUE(login);
    ASSERT_TRUE(tapOn("其他方式登录"));
    picture(std::string("demo_vendor_login_panel_") + c.vendor);
    ASSERT_TRUE(tapOnView((*login).*c.button)) << "the vendor's button is not there to tap";
    ASSERT_TRUE(runUntil(
        [&] {
            advance(0.2);
            return QMLoginUser::authToken().has_value();
        },
        30))
        << "the vendor log-in was not answered";
    EXPECT_EQ(QMLoginUser::nickname().value_or(""), c.nickname);
    const long long uid = std::stoll(QMLoginUser::userID().value_or("0"));
    EXPECT_GT(uid, 1006) << "a new user, none of the sample people";
    // Back on the profile tab, which shows him.
    ASSERT_TRUE(runUntil(
        [&] {
            advance(0.5);
            return !top<QMLoginViewController>();
        },
        30));
    settleScreen();
    EXPECT_TRUE(waitForText(c.nickname));
    picture(std::string("demo_vendor_login_profile_") + c.vendor);
}

INSTANTIATE_TEST_SUITE_P(Vendors, DemoVendorLogInTest,
                         ::testing::Values(VendorCase{"WeChat", &QMLoginViewController::weChatLoginButton, "微信用户"},
                                           VendorCase{"QQ", &QMLoginViewController::qqLoginButton, "QQ用户"},
                                           VendorCase{"Weibo", &QMLoginViewController::weiboLoginButton, "微博用户"}),
                         [](const ::testing::TestParamInfo<VendorCase>& info) { return std::string(info.param.vendor); });
