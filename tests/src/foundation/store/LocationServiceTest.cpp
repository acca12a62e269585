#include "src/foundation/store/QMLBSService.h"

#include "tests/support/AppTest.h"

#include <optional>
#include <string>
#include <vector>

namespace {

class LocationServiceTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        LocationTestHandle::reset();
        LocationTestHandle::setServicesEnabled(true);
        LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
        LocationTestHandle::setLocation(39.9042, 116.4074);
        CLPlacemark beijing;
        beijing.ISOcountryCode = "CN";
        beijing.locality = "北京市";
        LocationTestHandle::addPlace(39.9042, 116.4074, beijing);
        service = std::make_shared<QMLBSService>();
        service->disableBlock = [this] { calls.push_back("disable"); };
        service->permissionDenyBlock = [this] { calls.push_back("denied"); };
    }
    std::shared_ptr<QMLBSService> service;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(LocationServiceTest, OneFixServesTheCoordinatesAndTheCity) {
    service->latitudeAndLongtitude([&](double lat, double lon) { calls.push_back("ll " + std::to_string(lat) + " " + std::to_string(lon)); },
                                   [&] { calls.push_back("llfail"); });
    service->appleCountryCity([&](const std::string& cc, const std::optional<std::string>& city) {
        calls.push_back("city " + cc + " " + city.value_or("<nil>"));
    }, [&] { calls.push_back("fail"); });
    advance(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"ll 39.904200 116.407400", "city CN 北京市"}));
}

TEST_F(LocationServiceTest, ServicesOffCallsDisableThenFailureOnceAndStartsNothing) {
    LocationTestHandle::setServicesEnabled(false);
    service->appleCountryCity([&](const std::string&, const std::optional<std::string>&) { calls.push_back("city"); },
                              [&] { calls.push_back("fail"); });
    advance(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"disable", "fail"}));
    EXPECT_FALSE(service->locationManager->isUpdating());
    EXPECT_FALSE(QMLBSService::canGetLocation());
}

TEST_F(LocationServiceTest, OnlyTheFirstOfSeveralUpdatesReachesTheBlocks) {
    LocationTestHandle::setUpdateInterval(0.5);
    int fixes = 0;
    service->latitudeAndLongtitude([&](double, double) { ++fixes; }, nullptr);
    // Deliver a second update by hand, as a manager that had not stopped in time would.
    advance(1);
    auto second = std::make_shared<CLLocation>(31.23, 121.47);
    service->didUpdateLocations(*service->locationManager, {second});
    advance(5);
    EXPECT_EQ(fixes, 1);
}

TEST_F(LocationServiceTest, PlacesWithoutCityOrNoneAtAll) {
    CLPlacemark noCity;
    noCity.ISOcountryCode = "NZ";
    LocationTestHandle::setLocation(-43.5, 172.6);
    LocationTestHandle::addPlace(-43.5, 172.6, noCity, 100);
    service->appleCountryCity([&](const std::string& cc, const std::optional<std::string>& city) {
        calls.push_back("city " + cc + " " + city.value_or("<nil>"));
    }, [&] { calls.push_back("fail"); });
    advance(5);
    LocationTestHandle::setLocation(0, -160);   // the middle of the ocean: nothing found, no error
    LocationTestHandle::setGeocoderFailure(std::nullopt);
    auto other = std::make_shared<QMLBSService>();
    other->appleCountry([&](const std::string& cc) { calls.push_back("country '" + cc + "'"); }, nullptr);
    other->appleCountryCity([&](const std::string& cc, const std::optional<std::string>& city) {
        calls.push_back("city '" + cc + "' '" + city.value_or("<nil>") + "'");
    }, nullptr);
    advance(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"city NZ <nil>", "country ''", "city '' ''"}));
}

TEST_F(LocationServiceTest, GeocodingFailureCallsTheFailureBlock) {
    LocationTestHandle::setGeocoderFailure(kCLErrorNetwork);
    service->appleCountryCity([&](const std::string&, const std::optional<std::string>&) { calls.push_back("city"); },
                              [&] { calls.push_back("fail"); });
    advance(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"fail"}));
}

TEST_F(LocationServiceTest, NoPositionCallsTheCoordinateFailureOnce) {
    LocationTestHandle::clearLocation();
    int failures = 0;
    service->latitudeAndLongtitude([&](double, double) { calls.push_back("ll"); }, [&] { ++failures; });
    advance(5);
    service->didFailWithError(*service->locationManager, NSError(kCLErrorDomain, kCLErrorLocationUnknown));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LocationServiceTest, DeniedAccessIsReportedAtTheStart) {
    LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusDenied);
    EXPECT_FALSE(QMLBSService::canGetLocation());
    service->latitudeAndLongtitude([&](double, double) { calls.push_back("ll"); }, [&] { calls.push_back("llfail"); });
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "denied");
}

TEST_F(LocationServiceTest, GrantingWhenInUseLetsTheAppLocate) {
    LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusNotDetermined);
    LocationTestHandle::setAuthorizationAnswer(kCLAuthorizationStatusAuthorizedWhenInUse);
    EXPECT_FALSE(QMLBSService::canGetLocation());
    service->latitudeAndLongtitude([](double, double) {}, nullptr);
    advance(1);
    EXPECT_TRUE(QMLBSService::canGetLocation());
}
