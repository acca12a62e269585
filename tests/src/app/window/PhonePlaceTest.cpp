// The program's launch set-up locates the phone: after it the app's location service finds the
// phone in Beijing, by the city name the nearby groups and the city switch look up in the demo
// server's city list ("北京" once the screens drop "市"); before it the geocoder names nothing.
#include "platform/core/DateFormat.h"
#include "platform/core/TimeZone.h"
#include "platform/device/CLLocationManager.h"
#include "src/app/window/LarkwellPhonePlace.h"
#include "src/foundation/store/QMLBSService.h"
#include "tests/support/AppTest.h"

#include <optional>
#include <string>
#include <vector>

namespace {

class PhonePlaceTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        LocationTestHandle::reset();
        LocationTestHandle::setAuthorizationAnswer(kCLAuthorizationStatusAuthorizedWhenInUse);
    }
    void TearDown() override {
        LocationTestHandle::reset();
        AppTest::TearDown();
    }
    // The city the app's location service reports, "<none>" when it fails.
    std::string city() {
        auto service = std::make_shared<QMLBSService>();
        std::string found = "<none>";
        service->appleCountryCity([&](const std::string& country, const std::optional<std::string>& name) {
            found = name && !name->empty() ? country + " " + *name : "<none>";
        }, [&] { found = "<none>"; });
        advance(5);
        return found;
    }
};

}  // namespace

TEST_F(PhonePlaceTest, ThePhoneIsLocatedInBeijingOnceInstalled) {
    EXPECT_EQ(city(), "<none>");
    LarkwellPhonePlace::install();
    EXPECT_EQ(city(), "CN 北京市");
}

// The program runs on machines set to any zone; the phone it plays keeps China time, so a time
// formatted in the device's zone reads as the same time read from a server text in Beijing.
TEST_F(PhonePlaceTest, ThePhoneKeepsChinaTimeOnAMachineSetToAnotherZone) {
    ASSERT_TRUE(TimeZone::setDeviceZone("UTC"));
    const Date at = 1766152140;   // 2025-12-19 13:49:00 UTC, 21:49 in Beijing
    EXPECT_EQ(NSDateFormatter::format(at, "HH:mm"), "13:49");
    LarkwellPhonePlace::install();
    EXPECT_EQ(TimeZone::device().name(), "Asia/Shanghai");
    EXPECT_EQ(NSDateFormatter::format(at, "HH:mm"), "21:49");
    EXPECT_EQ(NSDateFormatter::format(at, "HH:mm"), NSDateFormatter::format(at, "HH:mm", TimeZone::named("Asia/Shanghai")));
}
