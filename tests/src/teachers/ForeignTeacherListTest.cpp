// The foreign-teacher list against the fake API server: pages of ten with the advert row, the
// merge of repeated teachers, pull-down and pull-up, the closed advert's day, the free-minutes
// label, no network, the teacher search, and what each row shows.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"

#include <cmath>
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMAdInsertTableViewCell.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/QMForeignTeacherAdvertView.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/teachers/search/QMDubbingSearchBarController.h"
#include "src/teachers/foreign/BVForeignTeacherCell.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/foreign/QMForeignersTeacherViewController.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/src/teachers/TeacherPagesFixture.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/app/MadeAdvertView.h"

namespace teacher_list_test {

Json teacherRows(int from, int count, const Json& extra = Json::object()) {
    static const char* const names[] = {"Anna", "Ben", "Chloe", "David", "Emma", "Frank", "Grace", "Henry", "Ivy", "Jack"};
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i) {
        Json row = {{"tch_id", i}, {"nickname", std::string(names[i % 10]) + " " + std::to_string(i)}, {"avatar", ""},
                    {"is_online", i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 2}, {"star", "4.8"}, {"total_online", 3600 * i + 1800 * (i % 2)},
                    {"country_cn", i % 2 ? "美国" : "英国"}, {"level_name", "金牌外教"}, {"is_top", i == 1 ? 1 : 0}};
        for (const auto& [k, v] : extra.items()) row[k] = v;
        rows.push_back(row);
    }
    return rows;
}

std::vector<long> idsOf(const QMForeignersTeacherViewController& list) {
    std::vector<long> ids;
    for (const auto& row : list.teacherArray) ids.push_back(row ? long(row->teacherId) : -1);   // -1: the advert row
    return ids;
}

std::vector<long> range(long from, long to) {
    std::vector<long> out;
    for (long i = from; i <= to; ++i) out.push_back(i);
    return out;
}

bool eventSent(const std::string& name, const std::string& detail = {}) {
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
        if (e.name == name && (detail.empty() || e.detail.find(detail) != std::string::npos)) return true;
    return false;
}

class ForeignTeacherListTest : public TeacherPagesTest {
protected:
    void TearDown() override {
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        TeacherPagesTest::TearDown();
    }
    std::shared_ptr<QMForeignersTeacherViewController> openList(const Json& firstPage = teacherRows(1, 10)) {
        const auto before = api().count(QMTeacherEndpoints::foreignTeacherList);
        api().onEnvelope(QMTeacherEndpoints::foreignTeacherList, 1, "ok", firstPage);
        auto list = push<QMForeignersTeacherViewController>();
        EXPECT_TRUE(waitForRequest("brivo_teacher_list", before + 1));
        EXPECT_TRUE(runUntil([&] { return !list->teacherArray.empty(); }));
        settle();
        return list;
    }
    // Waits for every list request so far and their answers.
    void settle() {
        waitForRequest("brivo_teacher_list", api().count(QMTeacherEndpoints::foreignTeacherList));
        driver().runUntilIdle();
    }
    void reportAdvert(const std::shared_ptr<QMForeignersTeacherViewController>& list, const std::string& url = "https://ads.example/t") {
        auto advert = std::make_shared<QMAdvertModel>();
        advert->title = "外教体验课";
        advert->content = "首课 1 元";
        advert->url = url;
        advert->isShare = "1";
        advert->sharepicUrl = "https://ads.example/p.png";
        advertRow.view->showAdvert(advert, UIImage::imageNamed("common_default_image"));
        driver().runUntilIdle();
    }
    // The advert row's view the list got.
    MadeAdvertView<QMForeignTeacherAdvertView> advertRow{&QMAdsRoutes::foreignTeacherAdvert};
    std::shared_ptr<BVForeignTeacherCell> rowCell(const std::shared_ptr<QMForeignersTeacherViewController>& list, NSInteger row) {
        return std::dynamic_pointer_cast<BVForeignTeacherCell>(
            list->tableViewCellForRowAtIndexPath(*driver().find(QMForeignersTeacherIds::table, list), NSIndexPath::indexPathForRow(row, 0)));
    }
};

}  // namespace teacher_list_test
using namespace teacher_list_test;

TEST_F(ForeignTeacherListTest, AFirstPageOfTenGetsTheAdvertRowAtIndexFourAndRowsLookAsTheTeacherIs) {
    auto list = openList();
    const auto request = api().last(QMTeacherEndpoints::foreignTeacherList);
    EXPECT_EQ(request.query("start"), "0");
    EXPECT_EQ(request.query("rows"), "10");
    EXPECT_FALSE(request.hasQuery("q"));
    EXPECT_EQ(list->title(), "老师");
    EXPECT_EQ(idsOf(*list), range(1, 10));
    EXPECT_TRUE(list->isMore);
    // No closing date stored: the advert of position 1005 is asked for.
    EXPECT_EQ(advertRow.view->advertType(), 1005);
    EXPECT_GE(api().count("basic_advert"), 1u);
    reportAdvert(list);
    auto ids = idsOf(*list);
    ASSERT_EQ(ids.size(), 11u);
    EXPECT_EQ(ids[4], -1);
    driver().find(QMForeignersTeacherIds::table, list)->layoutIfNeeded();
    EXPECT_TRUE(std::dynamic_pointer_cast<QMAdInsertTableViewCell>(driver().find(QMForeignersTeacherIds::table, list)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0))));
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(*driver().find(QMForeignersTeacherIds::table, list), NSIndexPath::indexPathForRow(4, 0)), 95);
    screenshot("teacher_list");

    // A tap on the advert row opens its page with the advert's share data.
    driver().find(QMForeignersTeacherIds::table, list)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0), UITableViewScrollPosition::Middle, false);
    driver().runUntilIdle();
    ASSERT_TRUE(tapTableRow(driver().find(QMForeignersTeacherIds::table, list), NSIndexPath::indexPathForRow(4, 0)));
    driver().runUntilIdle();
    EXPECT_TRUE(eventSent("foreignerteacher_adbanner"));
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, "https://ads.example/t");
    EXPECT_EQ(web->titleStr, "外教体验课");
    EXPECT_TRUE(web->needShare);
    EXPECT_EQ(web->shareMessage, "首课 1 元");
    EXPECT_EQ(web->shareImageUrl, "https://ads.example/p.png");
    expectReleasedAfterPop(web);

    // A teacher row opens the teacher's page by id alone.
    driver().find(QMForeignersTeacherIds::table, list)->setContentOffset({0, 0});
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tapText("Ben 1"));
    driver().runUntilIdle();
    auto page = top<BVForeignTeacherInfoViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->teacherId, 1);
    EXPECT_FALSE(page->foreignerTeacherModel);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed);
}

TEST_F(ForeignTeacherListTest, AShortFirstPageEndsPagingPutsTheAdvertLastAndAPullAtTheBottomAsksItAgain) {
    auto list = openList(teacherRows(1, 4));
    EXPECT_FALSE(list->isMore);
    // A first page of any length asks for the advert, however few teachers it holds.
    EXPECT_EQ(advertRow.view->advertType(), 1005);
    EXPECT_GE(api().count("basic_advert"), 1u);
    reportAdvert(list);
    EXPECT_EQ(idsOf(*list), (std::vector<long>{1, 2, 3, 4, -1}));
    screenshot("teacher_list_short");

    // Paging is over: the pull asks the same page again, which replaces its own rows.
    api().onEnvelope(QMTeacherEndpoints::foreignTeacherList, 1, "ok", teacherRows(3, 2, {{"nickname", "Renamed"}}));
    const auto before = api().count(QMTeacherEndpoints::foreignTeacherList);
    list->footerRereshing();
    ASSERT_TRUE(waitForRequest("brivo_teacher_list", before + 1));
    settle();
    EXPECT_EQ(api().last(QMTeacherEndpoints::foreignTeacherList).query("start"), "0");
    EXPECT_EQ(idsOf(*list), (std::vector<long>{1, 2, -1, 3, 4}));
    EXPECT_EQ(list->teacherArray.back()->nickName, "Renamed");
}

TEST_F(ForeignTeacherListTest, ARepeatedTeacherMovesToTheEndAndPullDownStartsAgainWithoutTheAdvert) {
    auto list = openList();
    reportAdvert(list);
    api().onEnvelope(QMTeacherEndpoints::foreignTeacherList, 1, "ok", teacherRows(9, 10));
    list->footerRereshing();
    ASSERT_TRUE(waitForRequest("brivo_teacher_list", 2));
    settle();
    EXPECT_EQ(api().last(QMTeacherEndpoints::foreignTeacherList).query("start"), "10");
    auto expected = std::vector<long>{1, 2, 3, 4, -1, 5, 6, 7, 8};
    for (long i = 9; i <= 18; ++i) expected.push_back(i);
    EXPECT_EQ(idsOf(*list), expected);

    // Pull-down: start 0 again and the list replaced, the advert marker with it (the advert
    // view only comes back when it reports an advert again).
    api().onEnvelope(QMTeacherEndpoints::foreignTeacherList, 1, "ok", teacherRows(21, 10));
    const auto before = api().count(QMTeacherEndpoints::foreignTeacherList);
    list->headerRereshing();
    ASSERT_TRUE(waitForRequest("brivo_teacher_list", before + 1));
    settle();
    EXPECT_EQ(api().last(QMTeacherEndpoints::foreignTeacherList).query("start"), "0");
    EXPECT_TRUE(list->isMore);
    EXPECT_EQ(idsOf(*list), range(21, 30));

    // A failed or empty page leaves the rows as they are.
    api().fail(QMTeacherEndpoints::foreignTeacherList, 500);
    list->footerRereshing();
    ASSERT_TRUE(waitForRequest("brivo_teacher_list", before + 2));
    settle();
    EXPECT_EQ(idsOf(*list), range(21, 30));
    api().clearFaults(QMTeacherEndpoints::foreignTeacherList);
    api().onEnvelope(QMTeacherEndpoints::foreignTeacherList, 1, "ok", Json::array());
    list->footerRereshing();
    ASSERT_TRUE(waitForRequest("brivo_teacher_list", before + 3));
    settle();
    EXPECT_EQ(idsOf(*list), range(21, 30));
    EXPECT_FALSE(list->isMore);
}

TEST_F(ForeignTeacherListTest, AClosedAdvertStaysAwayUntilTheNextCalendarDay) {
    auto list = openList();
    reportAdvert(list);
    ASSERT_TRUE(list->hasAdvertRow());
    advertRow.view->closeTapped();
    driver().runUntilIdle();
    EXPECT_FALSE(list->hasAdvertRow());
    EXPECT_EQ(idsOf(*list), range(1, 10));
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey(kForeignersTeacherAdvertKey).is_null());

    // The same day: a refresh asks for no advert.
    const auto adverts = api().count("basic_advert");
    list->headerRereshing();
    settle();
    EXPECT_EQ(api().count("basic_advert"), adverts);
    // Just past midnight (Shanghai): the first refresh asks again.
    const Date now = Clock::now();
    const double secondsToMidnight = 86400 - std::fmod(now + 8 * 3600, 86400) + 60;
    advance(secondsToMidnight);
    list->headerRereshing();
    settle();
    EXPECT_TRUE(runUntil([&] { return api().count("basic_advert") > adverts; }));
}

TEST_F(ForeignTeacherListTest, TheFreeMinutesLabelFollowsTheStoredFlagTheReplyAndAFailure) {
    struct Case { const char* name; bool stored; Json reply; bool fails; bool asked; bool labelHidden; bool storedAfter; };
    for (const auto& c : {Case{"stored", true, Json(), false, false, true, true},
                          Case{"offer open", false, FakeApiServer::envelope(1, "ok", {{"is_attend", 0}}), false, true, false, false},
                          Case{"taken", false, FakeApiServer::envelope(1, "ok", {{"is_attend", 1}}), false, true, true, true},
                          Case{"failed", false, Json(), true, true, true, false}}) {
        SCOPED_TRACE(c.name);
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->removeObjectForKey("isAttendFreeChat1001");
        if (c.stored) defaults->setBool(true, "isAttendFreeChat1001");
        api().clearFaults(QMTeacherEndpoints::freeChat);
        if (c.fails) api().fail(QMTeacherEndpoints::freeChat, 500);
        else if (!c.reply.is_null()) api().on(QMTeacherEndpoints::freeChat, c.reply);
        const auto asked = api().count(QMTeacherEndpoints::freeChat);
        const auto pages = api().count(QMTeacherEndpoints::foreignTeacherList);
        auto list = openList();
        // The appearance's check ends in a second load of the list.
        ASSERT_TRUE(waitForRequest("brivo_teacher_list", pages + 2));
        settle();
        EXPECT_EQ(api().count(QMTeacherEndpoints::freeChat) > asked, c.asked);
        EXPECT_EQ(list->isAttend, c.labelHidden);
        EXPECT_EQ(driver().find(BVForeignTeacherCellIds::freeCall, rowCell(list, 0))->isHidden(), c.labelHidden);
        EXPECT_EQ(defaults->boolForKey("isAttendFreeChat1001"), c.storedAfter);
        if (std::string(c.name) == "offer open") screenshot("teacher_list_free");
        expectReleasedAfterPop(list);
    }
    // A refused check changes nothing and loads nothing more.
    NSUserDefaults::standardUserDefaults()->removeObjectForKey("isAttendFreeChat1001");
    api().clearFaults(QMTeacherEndpoints::freeChat);
    api().on(QMTeacherEndpoints::freeChat, FakeApiServer::envelope(0, "no"));
    const auto pages = api().count(QMTeacherEndpoints::foreignTeacherList);
    auto list = openList();
    ASSERT_TRUE(waitForRequest("free_chat_ten_minutes", api().count(QMTeacherEndpoints::freeChat)));
    settle();
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignTeacherList), pages + 1);
}

TEST_F(ForeignTeacherListTest, WithoutNetworkNothingIsSentAndNoRowOpens) {
    auto list = openList();
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    const auto before = api().count(QMTeacherEndpoints::foreignTeacherList);
    list->headerRereshing();
    driver().runUntilIdle();
    EXPECT_TRUE(driver().findText("网络异常，请检查您的网络"));
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignTeacherList), before);
    EXPECT_EQ(idsOf(*list), range(1, 10));
    advance(2.5);
    const auto depth = navigation()->viewControllers().size();
    ASSERT_TRUE(tapTableRow(driver().find(QMForeignersTeacherIds::table, list), NSIndexPath::indexPathForRow(0, 0)));
    driver().runUntilIdle();
    EXPECT_EQ(navigation()->viewControllers().size(), depth);
    EXPECT_TRUE(driver().findText("网络异常，请检查您的网络"));
}

TEST_F(ForeignTeacherListTest, TheSearchPagesByTenAndAResultClosesItAndOpensTheTeacherWithItsRow) {
    auto list = openList();
    list->teacherInfoHeaderViewDidClickSearch();
    driver().runUntilIdle();
    ASSERT_TRUE(list->searchController);
    EXPECT_TRUE(eventSent("teacher_clickSearch"));
    api().onEnvelope(QMTeacherEndpoints::foreignTeacherList, 1, "ok", teacherRows(41, 10, {{"nickname", "Annabel"}}));
    const auto before = api().count(QMTeacherEndpoints::foreignTeacherList);
    list->dubbingSearchDidClickSearch("Ann");
    ASSERT_TRUE(waitForRequest("brivo_teacher_list", before + 1));
    settle();
    EXPECT_TRUE(eventSent("teacher_search", "search"));
    struct Asked { const char* start; };
    auto last = api().last(QMTeacherEndpoints::foreignTeacherList);
    EXPECT_EQ(last.query("start"), "0");
    EXPECT_EQ(last.query("q"), "Ann");
    EXPECT_EQ(last.query("rows"), "10");
    EXPECT_EQ(list->searchResultDataList.size(), 10u);
    auto results = driver().find(QMDubbingSearchIds::resultTable, list->searchController);
    ASSERT_TRUE(results);
    EXPECT_FALSE(results->isHidden());
    EXPECT_GE(results->contentInset().bottom, 64);   // with the load-more footer's own room below
    // The free label never shows on a result.
    auto resultCell = std::dynamic_pointer_cast<BVForeignTeacherCell>(
        list->tableViewCellForRowAtIndexPath(*results, NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(resultCell);
    EXPECT_TRUE(driver().find(BVForeignTeacherCellIds::freeCall, resultCell)->isHidden());
    screenshot("teacher_list_search");

    for (const char* start : {"10", "20"}) {
        api().onEnvelope(QMTeacherEndpoints::foreignTeacherList, 1, "ok", teacherRows(std::atoi(start) + 41, 10));
        const auto n = api().count(QMTeacherEndpoints::foreignTeacherList);
        list->searchResultTableViewFooterRereshing();
        ASSERT_TRUE(waitForRequest("brivo_teacher_list", n + 1));
        settle();
        EXPECT_EQ(api().last(QMTeacherEndpoints::foreignTeacherList).query("start"), start);
    }
    EXPECT_EQ(list->searchResultDataList.size(), 30u);

    ASSERT_TRUE(tapTableRow(results, NSIndexPath::indexPathForRow(2, 0)));
    driver().runUntilIdle();
    EXPECT_FALSE(list->searchController);
    auto page = top<BVForeignTeacherInfoViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->teacherId, 43);
    ASSERT_TRUE(page->foreignerTeacherModel);
    EXPECT_EQ(page->foreignerTeacherModel->nickName, "Annabel");
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    // Cancel: the search screen goes.
    list->teacherInfoHeaderViewDidClickSearch();
    driver().runUntilIdle();
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    list->dubbingSearchCancleSearch();
    driver().runUntilIdle();
    EXPECT_FALSE(list->searchController);
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
    EXPECT_TRUE(eventSent("teacher_search", "cancel"));
    EXPECT_FALSE(list->searchKeyword);
}

TEST_F(ForeignTeacherListTest, ARowShowsTheTeachersStateAndNothingCarriesOverOnReuse) {
    struct Case {
        const char* name;
        Json row;
        CGFloat alpha;
        int dot;
        int nameColour;   // 0: the layout's colour
        const char* star;
        const char* place;
        bool recommended;
        const char* hours;
    };
    const std::string suffix = QMLocalization::stringForKey("teacher_foreignCell");
    const std::vector<Case> cases = {
        {"recommended online", {{"tch_id", 1}, {"is_online", 1}, {"is_top", 1}, {"total_online", 43200}}, 1, 0x56d881, 0, "star_small_light", "study_icon_place", true, "12"},
        {"offline", {{"tch_id", 2}, {"is_online", 0}, {"total_online", 45000}}, 0.4, 0xb2b2b2, 0x888888, "star_small_dark", "location_dis", false, "12.5"},
        {"busy", {{"tch_id", 3}, {"is_online", 2}, {"total_online", 0}}, 1, 0xf66a7b, 0, "star_small_light", "study_icon_place", false, "0"},
        {"online again", {{"tch_id", 4}, {"is_online", 1}, {"star", "4.25"}}, 1, 0x56d881, 0, "star_small_light", "study_icon_place", false, "0"},
    };
    auto cell = BVForeignTeacherCell::create();
    cell->setFrame({0, 0, 375, 95});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = QMModelAdapter::modelOfClass<QMForeignerTeacherModel>(c.row);
        ASSERT_TRUE(model);
        cell->setCellData(model, false);
        cell->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(driver().find(BVForeignTeacherCellIds::avatar, cell)->alpha(), c.alpha);
        EXPECT_EQ(driver().find(BVForeignTeacherCellIds::statusDot, cell)->backgroundColor(), UIColor_Hex::colorWithHex(c.dot));
        if (c.nameColour) {
            for (const auto& id : {BVForeignTeacherCellIds::name, BVForeignTeacherCellIds::hours, BVForeignTeacherCellIds::rank,
                                   BVForeignTeacherCellIds::place, BVForeignTeacherCellIds::stars}) {
                auto label = driver().find(id, cell);
                EXPECT_EQ(label->textColor(), UIColor_Hex::colorWithHex(c.nameColour));
            }
        } else {
            EXPECT_EQ(driver().find(BVForeignTeacherCellIds::stars, cell)->textColor(), UIColor_Hex::colorWithHex(0xffac0b));
            EXPECT_EQ(driver().find(BVForeignTeacherCellIds::place, cell)->textColor(), UIColor_Hex::colorWithHex(0x666666));
        }
        EXPECT_EQ(driver().find(BVForeignTeacherCellIds::starIcon, cell)->image()->name(), c.star);
        EXPECT_EQ(driver().find(BVForeignTeacherCellIds::placeIcon, cell)->image()->name(), c.place);
        EXPECT_EQ(driver().find(BVForeignTeacherCellIds::recommended, cell)->isHidden(), !c.recommended);
        EXPECT_EQ(driver().find(BVForeignTeacherCellIds::avatar, cell)->layer().borderWidth, c.recommended ? 1 : 0);
        EXPECT_EQ(driver().find(BVForeignTeacherCellIds::hours, cell)->text(), c.hours + suffix);
    }
    EXPECT_EQ(driver().find(BVForeignTeacherCellIds::stars, cell)->text(), "4.2");   // "%.1f" of 4.25 as a float
    EXPECT_EQ(BVForeignTeacherCell::onlineHoursText(43200), "12" + suffix);
    EXPECT_EQ(BVForeignTeacherCell::onlineHoursText(45000), "12.5" + suffix);
    cell->setCellData(nullptr, true);
    EXPECT_TRUE(driver().find(BVForeignTeacherCellIds::freeCall, cell)->isHidden());
}

// A name of two short words shows whole beside both badges on every phone: on the narrowest one
// the hours make room for it by going down to the level's line, whole and at their full size.
TEST_F(ForeignTeacherListTest, AShortNameShowsWholeOnEveryPhone) {
    for (const CGFloat width : {CGFloat(320), CGFloat(375), CGFloat(414)}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto list = openList(teacherRows(1, 10, {{"nickname", "Emma Wilson"}, {"total_online", 216000}}));
        auto cell = std::dynamic_pointer_cast<BVForeignTeacherCell>(driver().find(QMForeignersTeacherIds::table, list)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_TRUE(cell);
        auto recommended = driver().find(BVForeignTeacherCellIds::recommended, cell);
        auto name = driver().find(BVForeignTeacherCellIds::name, cell);
        auto hoursLabel = driver().find(BVForeignTeacherCellIds::hours, cell);
        ASSERT_TRUE(recommended && name && hoursLabel);
        ASSERT_FALSE(recommended->isHidden());
        EXPECT_EQ(name->shownTextShare(), 1.0);
        EXPECT_FALSE(hoursLabel->textIsCut());
        EXPECT_FALSE(hoursLabel->adjustsFontSizeToFitWidth);
        const CGRect mark = recommended->convertRect(recommended->bounds(), nullptr),
                     hours = hoursLabel->convertRect(hoursLabel->bounds(), nullptr);
        EXPECT_FALSE(CGRectIntersectsRect(mark, hours));
        EXPECT_EQ(CGRectGetMaxX(hours), width - 15);
        if (width == 320) {
            EXPECT_GE(hours.origin.y, CGRectGetMaxY(mark));   // on the level's line
        } else {
            EXPECT_LE(CGRectGetMaxX(mark), hours.origin.x);   // beside the badges
        }
        if (width == 320) screenshot("foreign_teachers_short_name_320");
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(1);
    }
}

TEST_F(ForeignTeacherListTest, OnANarrowPhoneALongNameGivesWayToItsBadgesAndTheHours) {
    for (const CGFloat width : {CGFloat(320), CGFloat(375)}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto list = openList(teacherRows(1, 10, {{"nickname", "Christopher Montgomery"}, {"total_online", 216000}}));
        auto cell = std::dynamic_pointer_cast<BVForeignTeacherCell>(driver().find(QMForeignersTeacherIds::table, list)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_TRUE(cell);
        ASSERT_FALSE(driver().find(BVForeignTeacherCellIds::recommended, cell)->isHidden());   // the first teacher is recommended
        auto onScreen = [](const std::shared_ptr<UIView>& v) { return v->convertRect(v->bounds(), nullptr); };
        auto nameLabel = driver().find(BVForeignTeacherCellIds::name, cell);
        auto hoursLabel = driver().find(BVForeignTeacherCellIds::hours, cell);
        const CGRect name = onScreen(nameLabel), rank = onScreen(driver().find(BVForeignTeacherCellIds::rankButton, cell)),
                     mark = onScreen(driver().find(BVForeignTeacherCellIds::recommended, cell)), hours = onScreen(hoursLabel);
        EXPECT_EQ(hoursLabel->text(), "60" + QMLocalization::stringForKey("teacher_foreignCell"));
        // Name, "外教" and "推荐" in that order, none over the next; the hours whole, ending at the
        // right margin, on the level's line below them, clear of the level's text.
        EXPECT_LE(CGRectGetMaxX(name), rank.origin.x);
        EXPECT_LE(CGRectGetMaxX(rank), mark.origin.x);
        EXPECT_LE(CGRectGetMaxX(mark), width - 15);
        EXPECT_GE(hours.origin.y, CGRectGetMaxY(mark));
        EXPECT_FALSE(hoursLabel->textIsCut());
        EXPECT_EQ(CGRectGetMaxX(hours), width - 15);
        EXPECT_LE(CGRectGetMaxX(onScreen(driver().find(BVForeignTeacherCellIds::rank, cell))), hours.origin.x);
        // Cut with an ellipsis where even the whole line is too short for it.
        if (width == 320) {
            EXPECT_LT(name.size.width, nameLabel->sizeThatFits({1000, 22}).width);
        }
        screenshot(width == 320 ? "foreign_teachers_320" : "foreign_teachers_375");
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(1);
    }
}
