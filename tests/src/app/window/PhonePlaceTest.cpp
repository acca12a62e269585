// The program's launch set-up locates the phone: after it the app's location service finds the
// phone in Beijing, by the city name the nearby groups and the city switch look up in the demo
// server's city list ("北京" once the screens drop "市"); before it the geocoder names nothing.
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
