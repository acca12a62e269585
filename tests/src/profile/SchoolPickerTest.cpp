// The school picker and the school search: requests by mode, sections, paging at 30, the city
// from the location and the city list in either order, stale pages dropped, choosing, the empty
// view and adding a school by name.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/device/CLLocationManager.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/edit/NewUserInfoEditViewController.h"
#include "src/profile/places/QMChooseSchoolController.h"
#include "src/profile/api/QMChooseSchoolListService.h"
#include "src/profile/places/QMSearchChooseSchoolViewController.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/profile/places/QMSwitchLocationViewController.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

Json schools(int from, int count, const std::string& letters = "ABC") {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i)
        list.push_back({{"id", std::to_string(i)}, {"school_name", "学校" + std::to_string(i)},
                        {"initial", std::string(1, letters[std::size_t(i) % letters.size()])}, {"area_id", "1100"}});
    return list;
}

Json cities() {
    return Json::array({Json{{"id", "1100"}, {"area_name", "北京"}, {"initial", "B"}, {"ishot", "1"}},
                        Json{{"id", "3201"}, {"area_name", "南京"}, {"initial", "N"}, {"ishot", "0"}}});
}

class SchoolPickerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        copyAppImages();
        copyAppResource("ProvincesAndCities.plist");
        LocationTestHandle::reset();
        logIn();
        QMLoginUser::setUserStationInfoUserIdentity(1);
        QMLoginUser::setUserSchoolInfoUserIdentity(2);
        QMLoginUser::setSchoolName("旧学校");
        QMLoginUser::setArea("1100");
        token = NSNotificationCenter::defaultCenter().addObserver(
            "kNewUserInfoupdateUserSchoolInfo", [this](const NSNotification& n) { posted.push_back(n.userInfo()); });
    }
    void TearDown() override {
        LocationTestHandle::reset();
        ScreenTest::TearDown();
    }
    void locateIn(const std::string& locality, double latency = 0.2) {
        LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
        LocationTestHandle::setLocation(32.0, 118.8);
        LocationTestHandle::setGeocoderLatency(latency);
        CLPlacemark place;
        place.ISOcountryCode = "CN";
        place.locality = locality;
        LocationTestHandle::addPlace(32.0, 118.8, place);
    }
    std::shared_ptr<QMChooseSchoolController> openPicker(long identifier = 0, bool needArea = false) {
        auto picker = std::make_shared<QMChooseSchoolController>();
        picker->userIdentifier = identifier;
        picker->needChooseArea = needArea;
        pushScreen(picker);
        return picker;
    }
    std::vector<Json> posted;
    NSNotificationToken token;
};

TEST_F(SchoolPickerTest, TheFirstPageBySectionsAndLoadMoreAtThirtyAndTwentyNine) {
    LocationTestHandle::setServicesEnabled(false);
    api().onEnvelope(QMProfileEndpoints::areaList, 1, "ok", cities());
    api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", schools(0, 30));
    auto picker = openPicker();
    ASSERT_TRUE(runUntil([&] { return picker->dataArray.size() == 30; }));
    auto first = api().last(QMProfileEndpoints::schoolList);
    EXPECT_EQ(first.query("area_id"), "1100");
    EXPECT_EQ(first.query("typeid"), "2");
    EXPECT_EQ(first.query("rows"), "30");
    EXPECT_EQ(first.query("start"), "0");
    EXPECT_FALSE(first.hasQuery("keyword"));
    EXPECT_EQ(picker->sectionArray, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(picker->tableViewNumberOfRowsInSection(*driver().find(QMSchoolPickerIds::schools, picker), 0), 10);
    EXPECT_FALSE(picker->refreshFooter->isHidden());
    EXPECT_EQ(QMLoginUser::area(), "1100");
    driver().advance(1);
    screenshot("school_picker");

    api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", schools(30, 29));
    picker->refreshFooter->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return picker->dataArray.size() == 59; }));
    EXPECT_EQ(api().last(QMProfileEndpoints::schoolList).query("start"), "30");
    EXPECT_TRUE(picker->refreshFooter->isHidden());
    // Schools of one letter far apart in load order share a section, in load order.
    auto names = std::vector<std::string>{};
    auto& schools = *driver().find(QMSchoolPickerIds::schools, picker);
    for (NSInteger row = 0; row < picker->tableViewNumberOfRowsInSection(schools, 0); ++row)
        names.push_back(picker->tableViewCellForRowAtIndexPath(schools, NSIndexPath::indexPathForRow(row, 0))->textLabel()->text());
    EXPECT_EQ(names.size(), 20u);
    EXPECT_EQ(names[10], "学校30");

    // A refused page shows its message and keeps the list; a failure shows the error.
    api().onEnvelope(QMProfileEndpoints::schoolList, 0, "没有权限", nullptr);
    picker->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return bool(driver().findText("没有权限")); }));
    EXPECT_EQ(picker->dataArray.size(), 59u);
    driver().advance(2.5);
    api().fail(QMProfileEndpoints::schoolList);
    picker->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return bool(driver().findText("获取学校错误.")); }));
}

TEST_F(SchoolPickerTest, AnOfficeWorkerAsksWithoutCityOrStageAndNeverWritesTheArea) {
    locateIn("南京市");
    api().onEnvelope(QMProfileEndpoints::areaList, 1, "ok", cities());
    api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", schools(0, 3));
    QMLoginUser::setArea("5555");
    auto picker = openPicker(4);
    ASSERT_TRUE(runUntil([&] { return picker->dataArray.size() == 3; }));
    driver().advance(2);
    EXPECT_EQ(api().last(QMProfileEndpoints::schoolList).query("area_id"), "0");
    EXPECT_EQ(api().last(QMProfileEndpoints::schoolList).query("typeid"), "0");
    EXPECT_TRUE(driver().find(QMSchoolPickerIds::cityRow, picker)->isHidden());
    EXPECT_EQ(api().count(QMProfileEndpoints::areaList), 0u);
    EXPECT_EQ(api().count(QMProfileEndpoints::schoolList), 1u);
    EXPECT_EQ(QMLoginUser::area(), "5555");
}

TEST_F(SchoolPickerTest, TheLocatedCityIsFoundWhicheverOfLocationAndListComesLast) {
    for (bool listFirst : {true, false}) {
        api().clearLog();
        locateIn("南京市", listFirst ? 2.0 : 0.1);
        if (!listFirst) api().hold(QMProfileEndpoints::areaList);
        api().onEnvelope(QMProfileEndpoints::areaList, 1, "ok", cities());
        api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", schools(0, 2));
        auto picker = openPicker();
        // Beijing's page and the city list are asked together on opening and may reach the
        // server in either order; the test lets Beijing's page arrive before going on.
        ASSERT_TRUE(waitForRequest("user_school_list", 1)) << listFirst;
        if (listFirst) {
            ASSERT_TRUE(runUntil([&] { return picker->switchLocationModel != nullptr; }));
            ASSERT_TRUE(waitUntilQuiet());
            EXPECT_EQ(api().count(QMProfileEndpoints::schoolList), 1u);   // no lookup before the location
            driver().advance(3);
        } else {
            driver().advance(2);
            EXPECT_EQ(driver().find(QMSchoolPickerIds::city, picker)->text(), "江苏省 南京市");
            api().release(QMProfileEndpoints::areaList);
        }
        ASSERT_TRUE(waitForRequest("user_school_list", 2)) << listFirst;
        EXPECT_EQ(api().last(QMProfileEndpoints::schoolList).query("area_id"), "3201");
        EXPECT_EQ(api().last(QMProfileEndpoints::schoolList).query("start"), "0");
        EXPECT_EQ(driver().find(QMSchoolPickerIds::city, picker)->text(), "江苏省 南京市");
        ASSERT_TRUE(runUntil([&] { return QMLoginUser::area() == std::string("3201"); }));
        navigation()->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(SchoolPickerTest, APageForACityNoLongerShownIsDropped) {
    LocationTestHandle::setServicesEnabled(false);
    api().onEnvelope(QMProfileEndpoints::areaList, 1, "ok", cities());
    api().on(QMProfileEndpoints::schoolList, [](const RecordedRequest& request, LoopbackResponse& response) {
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", request.query("area_id") == "3201" ? schools(100, 2) : schools(0, 5)));
    });
    api().hold(QMProfileEndpoints::schoolList);
    auto picker = openPicker();
    ASSERT_TRUE(waitForRequest("user_school_list", 1));
    // The user picks Nanjing while Beijing's page is still on its way.
    auto city = std::make_shared<QMLocationModel>();
    city->locationId = "3201";
    city->areaName = "南京";
    picker->returnCity(city);
    ASSERT_TRUE(waitForRequest("user_school_list", 2));
    EXPECT_EQ(api().last(QMProfileEndpoints::schoolList).query("area_id"), "3201");
    api().release(QMProfileEndpoints::schoolList);
    ASSERT_TRUE(runUntil([&] { return api().waiting(QMProfileEndpoints::schoolList) == 0 && picker->dataArray.size() == 2; }));
    waitUntilQuiet();
    EXPECT_EQ(picker->dataArray.size(), 2u);
    EXPECT_EQ(picker->dataArray[0]->schoolName, "学校100");
    EXPECT_EQ(QMLoginUser::area(), "3201");
    EXPECT_EQ(driver().find(QMSchoolPickerIds::city, picker)->text(), "江苏省 南京市");
}

TEST_F(SchoolPickerTest, ChoosingASchoolPostsItAndReturnsToTheProfileEditor) {
    LocationTestHandle::setServicesEnabled(false);
    api().onEnvelope(QMProfileEndpoints::areaList, 1, "ok", cities());
    api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", Json::array({Json{{"id", "9"}, {"school_name", "旧学校"}, {"initial", "J"}},
                                                               Json{{"id", "8"}, {"school_name", "新学校"}, {"initial", "X"}}}));
    api().onEnvelope(QMProfileEndpoints::editMember, 1, "ok", nullptr);
    auto editor = std::make_shared<NewUserInfoEditViewController>();
    pushScreen(editor);
    for (const char* name : {"旧学校", "新学校"}) {
        auto picker = openPicker();
        ASSERT_TRUE(runUntil([&] { return picker->dataArray.size() == 2; }));
        driver().runUntilIdle();
        ASSERT_TRUE(driver().tapText(name));
        driver().advance(1);
        EXPECT_EQ(top(), editor) << name;
    }
    // The stored school posts nothing.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], (Json{{"schoolName", "新学校"}, {"identifier", "8"}, {"schoolIdentifier", 2}, {"userStation", 1}}));

    // An office worker's first road goes on to the city switch screen in its worker mode.
    auto picker = openPicker(4, true);
    ASSERT_TRUE(runUntil([&] { return picker->dataArray.size() == 2; }));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tapText("新学校"));
    driver().advance(1);
    auto cities = top<QMSwitchLocationViewController>();
    ASSERT_TRUE(cities);
    EXPECT_TRUE(cities->isUserIdentifierWoker);
}

// --- the search ---

class SchoolSearchTest : public SchoolPickerTest {
protected:
    std::shared_ptr<QMSearchChooseSchoolViewController> openSearch(long identifier = 0) {
        auto search = std::make_shared<QMSearchChooseSchoolViewController>();
        search->userIdentifier = identifier;
        pushScreen(search);
        return search;
    }
    void search(const std::shared_ptr<QMSearchChooseSchoolViewController>& screen, const std::string& text) {
        auto field = driver().find(QMSchoolSearchIds::searchField, screen);
        field->setText(text);
        field->becomeFirstResponder();
        driver().pressReturn(field);
        driver().runUntilIdle();
    }
};

TEST_F(SchoolSearchTest, SearchesByKeywordShowTheEmptyViewAndAddASchoolByName) {
    LocationTestHandle::setServicesEnabled(false);
    api().onEnvelope(QMProfileEndpoints::areaList, 1, "ok", cities());
    api().onEnvelope(QMProfileEndpoints::editMember, 1, "ok", nullptr);
    auto editor = std::make_shared<NewUserInfoEditViewController>();
    pushScreen(editor);
    auto screen = openSearch();
    EXPECT_TRUE(driver().find(QMSchoolSearchIds::searchField, screen)->isFirstResponder());
    EXPECT_TRUE(driver().find(QMSchoolSearchIds::results, screen)->isHidden());

    // An empty text sends nothing.
    search(screen, "");
    EXPECT_TRUE(driver().findText("搜索的文字不能为空哦~"));
    EXPECT_EQ(api().count(QMProfileEndpoints::schoolList), 0u);
    driver().advance(2.5);

    api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", schools(0, 30));
    search(screen, "学校");
    ASSERT_TRUE(runUntil([&] { return screen->dataArray.size() == 30; }));
    auto sent = api().last(QMProfileEndpoints::schoolList);
    EXPECT_EQ(sent.query("keyword"), "学校");
    EXPECT_EQ(sent.query("area_id"), "1100");
    EXPECT_EQ(sent.query("typeid"), "2");
    EXPECT_FALSE(driver().find(QMSchoolSearchIds::results, screen)->isHidden());
    EXPECT_FALSE(screen->refreshFooter->isHidden());
    // An empty later page changes nothing.
    api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", Json::array());
    screen->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("user_school_list", 2));
    waitUntilQuiet();
    EXPECT_EQ(api().last(QMProfileEndpoints::schoolList).query("start"), "30");
    EXPECT_EQ(screen->dataArray.size(), 30u);
    EXPECT_FALSE(driver().find(QMSchoolSearchIds::results, screen)->isHidden());

    // No result: the empty view, then a school added by name.
    search(screen, "无此校");
    ASSERT_TRUE(runUntil([&] { auto empty = driver().findAll(QMSchoolSearchIds::empty, screen->view());
        return !empty.empty() && !empty[0]->isHidden(); }));
    EXPECT_TRUE(driver().find(QMSchoolSearchIds::results, screen)->isHidden());
    screenshot("school_search_empty");
    for (const char* typed : {"   ", " 山间小学 "}) {
        ASSERT_TRUE(driver().tapText("添加学校"));
        driver().runUntilIdle();
        auto alert = driver().findOf<UIAlertView>();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "输入完整的学校");
        alert->textFieldAtIndex(0)->setText(typed);
        ASSERT_TRUE(driver().tapText("确定"));
        driver().advance(1);
    }
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["schoolName"], "山间小学");
    EXPECT_EQ(posted[0]["identifier"], "");
    ASSERT_TRUE(waitForRequest("user_edit_member"));
    EXPECT_EQ(api().last(QMProfileEndpoints::editMember).param("school"), "山间小学");
    EXPECT_EQ(top(), editor);
}

TEST_F(SchoolSearchTest, AnOfficeWorkerSearchHasNoCityRowAndNeitherAreaNorStage) {
    locateIn("南京市");
    api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", schools(0, 2));
    QMLoginUser::setArea("5555");
    auto screen = openSearch(4);
    driver().advance(2);
    EXPECT_TRUE(driver().find(QMSchoolSearchIds::city, screen)->isHidden());
    EXPECT_EQ(driver().find(QMSchoolSearchIds::cityRow, screen)->frame().size.height, 0);
    search(screen, "学");
    ASSERT_TRUE(waitForRequest("user_school_list"));
    EXPECT_EQ(api().last(QMProfileEndpoints::schoolList).query("area_id"), "0");
    EXPECT_EQ(api().last(QMProfileEndpoints::schoolList).query("typeid"), "0");
    EXPECT_EQ(api().count(QMProfileEndpoints::areaList), 0u);
    EXPECT_EQ(QMLoginUser::area(), "5555");
}

TEST_F(SchoolSearchTest, TheLocatedCityShowsItsProvinceAndAChosenCitySearchesAgain) {
    locateIn("南京市");
    api().onEnvelope(QMProfileEndpoints::areaList, 1, "ok", cities());
    api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", schools(0, 2));
    auto screen = openSearch();
    driver().advance(2);
    EXPECT_EQ(driver().find(QMSchoolSearchIds::city, screen)->text(), "江苏省 南京市");
    EXPECT_EQ(QMLoginUser::area(), "320100");
    // A chosen city with an empty field changes the city only.
    auto city = std::make_shared<QMLocationModel>();
    city->locationId = "4401";
    city->areaName = "某市";
    screen->returnCity(city);
    EXPECT_EQ(driver().find(QMSchoolSearchIds::city, screen)->text(), "某市市");
    EXPECT_EQ(QMLoginUser::area(), "4401");
    EXPECT_EQ(api().count(QMProfileEndpoints::schoolList), 0u);
    driver().find(QMSchoolSearchIds::searchField, screen)->setText("学");
    screen->returnCity(city);
    ASSERT_TRUE(waitForRequest("user_school_list"));
    EXPECT_EQ(api().last(QMProfileEndpoints::schoolList).query("area_id"), "4401");
    ASSERT_TRUE(runUntil([&] { return screen->dataArray.size() == 2; }));
    // A page for a keyword no longer in the field is dropped.
    api().hold(QMProfileEndpoints::schoolList);
    search(screen, "旧词");
    ASSERT_TRUE(waitForRequest("user_school_list", 2));
    driver().find(QMSchoolSearchIds::searchField, screen)->setText("新词");
    api().onEnvelope(QMProfileEndpoints::schoolList, 1, "ok", schools(50, 4));
    api().release(QMProfileEndpoints::schoolList);
    waitUntilQuiet();
    EXPECT_EQ(screen->dataArray.size(), 2u);
}

}  // namespace
