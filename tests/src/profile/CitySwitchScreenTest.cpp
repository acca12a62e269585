// The city switch screen: the hot-city grid headed by "全国", sections ascending with the
// unlettered cities last, the search, the located city, and both ways of reporting the choice.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/CLLocationManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "src/profile/edit/NewUserInfoEditViewController.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/profile/places/QMSwitchLocationViewController.h"
#include "src/profile/places/QMSwitchView.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

Json cityRow(const std::string& id, const std::string& name, const std::string& initial, bool hot = false) {
    return Json{{"id", id}, {"area_name", name}, {"initial", initial}, {"ishot", hot ? "1" : "0"}};
}

Json cityList() {
    return Json::array({cityRow("3100", "上海", "S", true), cityRow("1100", "北京", "B", true), cityRow("2701", "杭州", "H"),
                        cityRow("4401", "广州", "G", true), cityRow("9901", "无名", ""), cityRow("1200", "天津", "T"),
                        cityRow("2702", "Hangzhou", "H")});
}

class CityReceiver : public Object {
public:
    void returnCity(const std::shared_ptr<QMLocationModel>& city) { chosen.push_back(city); }
    std::vector<std::shared_ptr<QMLocationModel>> chosen;
};

class CitySwitchScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        LocationTestHandle::reset();
        logIn();
        receiver = std::make_shared<CityReceiver>();
    }
    void locateIn(const std::string& locality) {
        LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
        LocationTestHandle::setLocation(31.2, 121.5);
        CLPlacemark place;
        place.ISOcountryCode = "CN";
        place.locality = locality;
        LocationTestHandle::addPlace(31.2, 121.5, place);
    }
    std::shared_ptr<QMSwitchLocationViewController> open(const Json& cities, bool worker = false) {
        api().onEnvelope(QMProfileEndpoints::areaList, 1, "ok", cities);
        auto screen = std::make_shared<QMSwitchLocationViewController>();
        if (worker) screen->isUserIdentifierWoker = true;
        else screen->setTargetAction(receiver, &CityReceiver::returnCity);
        pushScreen(screen);
        EXPECT_TRUE(runUntil([&] { return screen->locationModel != nullptr; }));
        driver().advance(2);   // the location and its address
        return screen;
    }
    std::shared_ptr<UITableView> cities(const std::shared_ptr<QMSwitchLocationViewController>& screen) {
        return driver().find(QMCitySwitchIds::cities, screen);
    }
    std::shared_ptr<QMSwitchView> head(const std::shared_ptr<QMSwitchLocationViewController>& screen) {
        return driver().find(QMCitySwitchIds::head, screen);
    }
    std::vector<std::shared_ptr<UILabel>> hotCities(const std::shared_ptr<QMSwitchLocationViewController>& screen) {
        return driver().findAll(QMCityHeadIds::hotCity, head(screen));
    }
    std::vector<std::string> rowNames(const std::shared_ptr<QMSwitchLocationViewController>& screen, NSInteger section) {
        std::vector<std::string> names;
        auto& table = *cities(screen);
        for (NSInteger row = 0; row < screen->tableViewNumberOfRowsInSection(table, section); ++row)
            names.push_back(screen->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, section))->textLabel()->text());
        return names;
    }
    std::shared_ptr<CityReceiver> receiver;
};

TEST_F(CitySwitchScreenTest, HotCitiesStartWithTheWholeCountryAndSectionsRunAscendingWithUnletteredLast) {
    locateIn("上海市");
    auto screen = open(cityList());
    const auto hot = hotCities(screen);
    std::vector<std::string> names;
    for (const auto& button : hot) names.push_back(button->text());
    EXPECT_EQ(names, (std::vector<std::string>{"全国", "上海", "北京", "广州"}));
    EXPECT_EQ(screen->sectionArray, (std::vector<std::string>{"B", "G", "H", "S", "T", "#"}));
    EXPECT_EQ(rowNames(screen, 2), (std::vector<std::string>{"杭州", "Hangzhou"}));
    EXPECT_EQ(rowNames(screen, 5), (std::vector<std::string>{"无名"}));
    EXPECT_EQ(screen->sectionIndexTitlesForTableView(*cities(screen)), screen->sectionArray);
    // Two rows of three: the head ends 20 points under the second row.
    EXPECT_EQ(head(screen)->frame().size.height, 80 + 45 + 35 + 20);
    EXPECT_EQ(hot[3]->frame().origin.x, 10);
    EXPECT_EQ(hot[3]->frame().origin.y, 125);
    EXPECT_EQ(driver().find(QMCityHeadIds::located, head(screen))->text(), "上海");
    // The letters stand at the table's right edge; a tap on one brings its cities to the top.
    auto table = cities(screen);
    const CGRect edge = table->convertRect(table->bounds(), nullptr);
    auto indexLetter = [&](const std::string& title) -> std::shared_ptr<UIView> {
        for (const auto& view : driver().findAll([&](const UIView& v) { return UIDriver::textOf(v) == title; })) {
            const CGRect at = view->convertRect(view->bounds(), nullptr);
            if (at.origin.x >= CGRectGetMaxX(edge) - 16 - 0.5 && CGRectGetMaxX(at) <= CGRectGetMaxX(edge) + 0.5) return view;
        }
        return nullptr;
    };
    for (const auto& title : screen->sectionArray) EXPECT_TRUE(indexLetter(title)) << title;
    screenshot("city_switch");
    auto s = indexLetter("S");
    ASSERT_TRUE(s);
    const CGRect sAt = s->convertRect(s->bounds(), nullptr);
    driver().tapAt({CGRectGetMidX(sAt), CGRectGetMidY(sAt)});
    // (as far up as the short list lets it go)
    EXPECT_GT(table->contentOffset().y, 0);
    EXPECT_NEAR(table->contentOffset().y,
                std::min(table->rectForSection(3).origin.y - table->contentInset().top, table->maximumContentOffset().y), 0.5);
    // The index stays in view as the list scrolls.
    auto b = indexLetter("B");
    ASSERT_TRUE(b);
    EXPECT_TRUE(driver().isVisible(b));
    table->setContentOffset({0, 0});

    // "全国" from the grid reports the id "0"; the screen pops.
    ASSERT_TRUE(driver().tap(hot[0]));
    driver().advance(1);
    ASSERT_EQ(receiver->chosen.size(), 1u);
    EXPECT_EQ(receiver->chosen[0]->locationId, "0");
    EXPECT_NE(top(), screen);
}

TEST_F(CitySwitchScreenTest, TwelveHotCitiesMakeAHeadOf270Points) {
    Json cities = Json::array();
    for (int i = 0; i < 11; ++i) cities.push_back(cityRow(std::to_string(100 + i), "城" + std::to_string(i), "C", true));
    auto screen = open(cities);
    EXPECT_EQ(hotCities(screen).size(), 12u);
    EXPECT_EQ(head(screen)->frame().size.height, 270);
}

TEST_F(CitySwitchScreenTest, AHotCityAndItsRowReportTheSameListEntry) {
    auto screen = open(cityList());
    ASSERT_TRUE(driver().tap(hotCities(screen).at(1)));
    driver().advance(1);
    screen = open(cityList());
    ASSERT_TRUE(tapTableRow(cities(screen), NSIndexPath::indexPathForRow(0, 3)));
    driver().advance(1);
    ASSERT_EQ(receiver->chosen.size(), 2u);
    EXPECT_EQ(receiver->chosen[0]->areaName, "上海");
    EXPECT_EQ(receiver->chosen[1]->areaName, "上海");
    EXPECT_EQ(receiver->chosen[0]->locationId, "3100");
}

TEST_F(CitySwitchScreenTest, TheSearchMatchesAnyPartCaseSensitivelyAndAnEmptyOneRestoresTheList) {
    auto screen = open(cityList());
    struct Case {
        const char* text;
        std::vector<std::string> sections;
        bool hint;
    } cases[] = {{"州", {"G", "H"}, false}, {"hang", {}, true}, {"Hang", {"H"}, false}, {"", {"B", "G", "H", "S", "T", "#"}, false}};
    for (const auto& c : cases) {
        driver().tap(screen->selectTextFeild);
        screen->selectTextFeild->setText(c.text);
        driver().pressReturn(screen->selectTextFeild);
        driver().runUntilIdle();
        EXPECT_EQ(screen->sectionArray, c.sections) << c.text;
        EXPECT_EQ(bool(driver().findText("无相关结果")), c.hint) << c.text;
        if (std::string(c.text) == "hang") screenshot("city_switch_no_result");
        driver().advance(2.5);
    }
    // The grid is left as it was.
    EXPECT_EQ(hotCities(screen).size(), 4u);
}

TEST_F(CitySwitchScreenTest, TheLocatedCityChoosesTheListCityOrJustReturns) {
    struct Case {
        std::optional<std::string> locality;   // nothing: no location can be had
        const char* shown;
        std::optional<std::string> chosenId;
    } cases[] = {{std::string("上海市"), "上海", std::string("3100")},
                 {std::string("苏州市"), "苏州", std::nullopt},
                 {std::nullopt, "全国", std::string("0")}};
    for (const auto& c : cases) {
        LocationTestHandle::reset();
        if (c.locality) locateIn(*c.locality);
        else LocationTestHandle::setServicesEnabled(false);
        receiver->chosen.clear();
        auto screen = open(cityList());
        EXPECT_EQ(driver().find(QMCityHeadIds::located, head(screen))->text(), c.shown);
        if (!c.locality) { EXPECT_EQ(driver().find(QMCityHeadIds::gpsStatus, head(screen))->text(), "GPS定位失败"); }
        ASSERT_TRUE(driver().tap(driver().find(QMCityHeadIds::located, head(screen))));
        driver().advance(1);
        EXPECT_NE(top(), screen) << c.shown;
        ASSERT_EQ(receiver->chosen.size(), c.chosenId ? 1u : 0u) << c.shown;
        if (c.chosenId) { EXPECT_EQ(receiver->chosen[0]->locationId, *c.chosenId); }
    }
}

TEST_F(CitySwitchScreenTest, OfficeWorkerModePostsTheAreaAndReturnsToTheProfileEditor) {
    api().onEnvelope(QMProfileEndpoints::editMember, 1, "ok", nullptr);
    auto editor = std::make_shared<NewUserInfoEditViewController>();
    pushScreen(editor);
    std::vector<Json> posted;
    auto token = NSNotificationCenter::defaultCenter().addObserver(
        "kNewUserInfoupdateUserAreaInfo", [&](const NSNotification& n) { posted.push_back(n.userInfo()); });
    for (int way = 0; way < 3; ++way) {
        locateIn("北京市");
        auto screen = open(cityList(), true);
        const auto saves = api().count(QMProfileEndpoints::editMember);
        if (way == 0) driver().tap(hotCities(screen).at(2));
        if (way == 1) { ASSERT_TRUE(tapTableRow(cities(screen), NSIndexPath::indexPathForRow(0, 0))); }
        if (way == 2) driver().tap(driver().find(QMCityHeadIds::located, head(screen)));
        // The save reaches the server before the test clock moves past its time-out.
        ASSERT_TRUE(waitForRequest("user_edit_member", saves + 1)) << way;
        driver().advance(1);
        // The notice follows the server's answer to the area's save.
        ASSERT_TRUE(runUntil([&] { return posted.size() == std::size_t(way + 1); })) << way;
        driver().advance(1);
        EXPECT_EQ(posted.back(), (Json{{"locationId", "1100"}, {"arername", "北京"}})) << way;
        EXPECT_EQ(top(), editor) << way;
    }
    // Without a profile editor on the stack the notice is posted and the screen stays.
    navigation()->popToRootViewControllerAnimated(false);
    runUntilIdle();
    auto alone = open(cityList(), true);
    driver().tap(hotCities(alone).at(1));
    driver().advance(1);
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_EQ(top(), alone);
}

TEST_F(CitySwitchScreenTest, AFailedListLeavesAnEmptyTableAndOnlyTheNationwideLocation) {
    LocationTestHandle::setServicesEnabled(false);
    api().fail(QMProfileEndpoints::areaList);
    auto screen = std::make_shared<QMSwitchLocationViewController>();
    screen->setTargetAction(receiver, &CityReceiver::returnCity);
    pushScreen(screen);
    ASSERT_TRUE(waitForRequest("basic_area_list"));
    driver().advance(2);
    EXPECT_TRUE(hotCities(screen).empty());
    EXPECT_EQ(screen->numberOfSectionsInTableView(*cities(screen)), 0);
    ASSERT_TRUE(driver().tap(driver().find(QMCityHeadIds::located, head(screen))));
    driver().advance(1);
    ASSERT_EQ(receiver->chosen.size(), 1u);
    EXPECT_EQ(receiver->chosen[0]->areaName, "全国");
}

}  // namespace
