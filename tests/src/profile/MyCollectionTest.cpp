// My collection: the collection requests, the relative times, the items of a page, paging,
// search, opening entries, both deletions with their replies, and picking videos into the
// task basket with its limits and hand-overs.
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/TimeZone.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/foundation/style/QMLocalization.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/QMDCVideoListViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMSearchDisplayController.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/groups/tasks/QMAddTaskCommitViewController.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/media/QMLocalVideoPreviewViewController.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/profile/collection/CollectTableViewCell.h"
#include "src/profile/api/QMMyCollectService.h"
#include "src/profile/collection/QMMyCollectViewController.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMStudioScreens.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Json courseEntry(int i, const std::string& title, bool withAlbumId = false) {
    Json course{{"id", std::to_string(100 + i)}, {"type", "course"}, {"title", title}, {"pic", ""}, {"views", 10 + i},
                {"create_time", "2026-12-01 10:00"}};
    if (withAlbumId) course["album_id"] = "0";
    return Json{{"id", std::to_string(i)}, {"type", "course"}, {"create_time", "2026-12-17 20:00"},
                {"collect_id", std::to_string(900 + i)}, {"description", "d"}, {"course", course}};
}

Json albumEntry(int i, const std::string& title, int needBuy = 0) {
    return Json{{"id", std::to_string(i)}, {"type", "album"}, {"create_time", "2026-12-17 19:00"},
                {"collect_id", std::to_string(900 + i)},
                {"album", Json{{"id", std::to_string(700 + i)}, {"type", "album"}, {"album_title", title}, {"is_needbuy", needBuy}}}};
}

Json courses(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) list.push_back(courseEntry(i, "课程" + std::to_string(i)));
    return list;
}

class MyCollectionTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerAlbumsRoutes();
        registerStudioRoutes();   // courses open their material page
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
        copyAppImages();
        logIn();
        QMSpecialTaskTools::clearSpecialTask();
    }
    void TearDown() override {
        QMSpecialTaskTools::clearSpecialTask();
        ScreenTest::TearDown();
    }
    std::shared_ptr<QMMyCollectViewController> open(const Json& firstPage, long type = 0, bool contest = false) {
        api().onEnvelope(QMProfileEndpoints::myCourses, 1, "ok", firstPage);
        auto screen = std::make_shared<QMMyCollectViewController>();
        screen->CollectionEnterType = type;
        screen->groupID = "g1";
        screen->addToDubCompetition = contest;
        pushScreen(screen);
        EXPECT_TRUE(waitForRequest("course_my_courses", api().count(QMProfileEndpoints::myCourses)));
        runUntil([&] { return !screen->dataArray.empty() || (shownLoading(screen) && shownLoading(screen)->status == QMLoadingView::kStatusEmpty); }, 3);
        driver().runUntilIdle();
        return screen;
    }
    std::shared_ptr<CollectTableViewCell> row(const std::shared_ptr<QMMyCollectViewController>& screen, NSInteger index) {
        return std::dynamic_pointer_cast<CollectTableViewCell>(
            screen->tableViewCellForRowAtIndexPath(*driver().find(QMMyCollectIds::list, screen), NSIndexPath::indexPathForRow(index, 0)));
    }
};

TEST_F(MyCollectionTest, EveryCollectionRequestWithItsMethodAndParameters) {
    struct Case {
        const char* api;
        const char* method;
        std::function<void()> send;
        Json params;       // expected, texts
        std::vector<std::string> absent;
    } cases[] = {
        {"course_my_courses", "GET", [] { QMMyCollectService::getCollectDataWithDictionary({20, 20}, nullptr, nullptr); },
         Json{{"start", "20"}, {"rows", "20"}}, {}},
        {"course_delete_collect", "POST",
         [] { QMMyCollectService::deleteCollectDataWithDictionary({"1,2", ""}, nullptr, nullptr); },
         Json{{"collect_id", "1,2"}, {"album_id", ""}}, {}},
        {"course_collect", "POST", [] { QMMyCollectService::queryCollectionActionWithSuccess(nullptr, nullptr, true, std::string("7"), std::nullopt); },
         Json{{"album_id", "7"}}, {"course_id"}},
        {"course_cancel_collect", "POST",
         [] { QMMyCollectService::queryCollectionActionWithSuccess(nullptr, nullptr, false, std::string("7"), std::string("3")); },
         Json{{"album_id", "7"}, {"course_id", "3"}}, {}},
        {"course_check_collect", "GET", [] { QMMyCollectService::queryCourseIsCollectionWithSuccess(nullptr, nullptr, std::string("7"), std::nullopt); },
         Json{{"album_id", "7"}}, {"course_id"}},
    };
    for (const auto& c : cases) {
        api().onEnvelope(c.api, 1, "ok", nullptr);
        c.send();
        ASSERT_TRUE(waitForRequest(c.api)) << c.api;
        const auto sent = api().last(c.api);
        EXPECT_EQ(sent.method, c.method) << c.api;
        for (const auto& [key, value] : c.params.items()) EXPECT_EQ(sent.param(key), value.get<std::string>()) << c.api << key;
        for (const auto& key : c.absent) EXPECT_FALSE(sent.hasParam(key)) << c.api << key;
    }
}

TEST_F(MyCollectionTest, RelativeTimesAsATable) {
    const auto shanghai = TimeZone::named("Asia/Shanghai");
    struct Case {
        double ago;   // from a whole minute
        const char* atTheMinute;
        const char* aSecondLater;   // nullptr: the "MM-dd HH:mm" form
    } cases[] = {{60, "60秒前", "1分钟前"}, {3600, "60分钟前", "1小时前"}, {86400, "24小时前", nullptr}, {-300, "5分钟前", "4分钟前"}};
    for (const auto& c : cases) {
        advance(60 - std::fmod(Clock::now(), 60));   // the clock on a whole minute
        const Date moment = Clock::now() - c.ago;
        const std::string text = NSDateFormatter::format(moment, "yyyy-MM-dd HH:mm", shanghai);
        EXPECT_EQ(CollectTableViewCell::gettime(text), c.atTheMinute) << c.ago;
        advance(1);
        EXPECT_EQ(CollectTableViewCell::gettime(text), c.aSecondLater ? std::string(c.aSecondLater) : NSDateFormatter::format(moment, "MM-dd HH:mm"))
            << c.ago;
    }
    EXPECT_EQ(CollectTableViewCell::gettime("不是时间"), "");
}

TEST_F(MyCollectionTest, ItemsOfAPageAndTheRowsTheyMake) {
    Json page = Json::array({courseEntry(1, "Café 时光"), albumEntry(2, "专辑一", 1), albumEntry(3, "专辑二"),
                             Json{{"id", "4"}, {"type", "strategy"}, {"collect_id", "904"}}});
    auto items = QMMyCollectViewController::itemsOfPage(page, true);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]["create_times"], "2026-12-17 20:00");
    EXPECT_EQ(items[0]["collect_id"], "901");
    EXPECT_EQ(items[0]["selected"], 0);
    EXPECT_EQ(items[1]["album_title"], "专辑一");
    EXPECT_FALSE(items[1].contains("selected"));
    auto screen = open(page);
    auto course = row(screen, 0), paid = row(screen, 1), plain = row(screen, 2);
    EXPECT_EQ(driver().find(QMCollectCellIds::title, course)->text(), "Café 时光");
    EXPECT_TRUE(driver().find(QMCollectCellIds::albumMark, course)->isHidden());
    EXPECT_EQ(driver().find(QMCollectCellIds::selectButton, course)->alpha(), 0);   // browsing: no check buttons
    EXPECT_EQ(driver().find(QMCollectCellIds::albumMark, paid)->text(), " 付费专辑 ");
    EXPECT_EQ(driver().find(QMCollectCellIds::albumMark, plain)->text(), " 专辑 ");
    EXPECT_FALSE(driver().find(QMCollectCellIds::albumMark, plain)->isHidden());
    screenshot("my_collection");
}

TEST_F(MyCollectionTest, AnEmptyFirstPageShowsTheEmptyState) {
    auto screen = open(Json::array());
    ASSERT_TRUE(shownLoading(screen));
    EXPECT_EQ(shownLoading(screen)->status, QMLoadingView::kStatusEmpty);
    EXPECT_TRUE(driver().findText("暂时没有收藏视频哦~"));
}

TEST_F(MyCollectionTest, PagingKeepsTheFooterForTwentyHidesItForNineteenAndRetriesAFailedPage) {
    auto screen = open(courses(0, 20));
    EXPECT_FALSE(screen->refreshFooter->isHidden());
    // A failed page is asked for again from the same place.
    api().fail(QMProfileEndpoints::myCourses);
    screen->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("course_my_courses", 2));
    EXPECT_EQ(api().last(QMProfileEndpoints::myCourses).query("start"), "20");
    ASSERT_TRUE(runUntil([&] { return bool(driver().findText(QMLocalization::stringForKey("HUDLoadFailed"))); }));
    driver().advance(2.5);
    api().clearFaults(QMProfileEndpoints::myCourses);
    api().onEnvelope(QMProfileEndpoints::myCourses, 1, "ok", courses(20, 19));
    screen->refreshFooter->beginRefreshing();
    ASSERT_TRUE(waitForRequest("course_my_courses", 3));
    EXPECT_EQ(api().last(QMProfileEndpoints::myCourses).query("start"), "20");
    EXPECT_EQ(api().last(QMProfileEndpoints::myCourses).query("rows"), "20");
    ASSERT_TRUE(runUntil([&] { return screen->dataArray.size() == 39; }));
    EXPECT_TRUE(screen->refreshFooter->isHidden());
}

TEST_F(MyCollectionTest, TheSearchIgnoresCaseAndDiacriticsAmongLoadedEntries) {
    EXPECT_TRUE(Text::containsIgnoringCaseAndDiacritics("Café 时光", "CAFE"));
    EXPECT_TRUE(Text::containsIgnoringCaseAndDiacritics("naïve", "NAI"));
    EXPECT_FALSE(Text::containsIgnoringCaseAndDiacritics("Café", "tea"));
    auto screen = open(Json::array({courseEntry(1, "Café 时光"), courseEntry(2, "Café 时光"), albumEntry(3, "cafe album"),
                                    courseEntry(4, "别的")}));
    auto search = driver().find(QMMyCollectIds::searchBar, screen);
    ASSERT_TRUE(driver().tap(search));
    driver().type(search->searchField(), "cafe");
    driver().runUntilIdle();
    EXPECT_EQ(search->text(), "cafe");
    EXPECT_EQ(screen->searchResults, (std::vector<std::string>{"Café 时光", "cafe album"}));
    ASSERT_EQ(screen->lastArray.size(), 3u);
    EXPECT_EQ(screen->lastArray[1]["collect_id"], "902");
    // No swipe deletion in the results.
    auto& results = *screen->searchDC->searchResultsTableView();
    EXPECT_EQ(screen->tableViewEditingStyleForRowAtIndexPath(results, NSIndexPath::indexPathForRow(0, 0)), UITableViewCellEditingStyle::None);
}

TEST_F(MyCollectionTest, BrowsingOpensTheMaterialPageOrTheAlbum) {
    struct Case {
        NSInteger row;
        const char* opens;
        const char* title;
    } cases[] = {{0, "page", "课程"}, {1, "page", ""}, {2, "album", ""}};
    auto screen = open(Json::array({courseEntry(1, "有专辑号", true), courseEntry(2, "无专辑号"), albumEntry(3, "专辑")}));
    for (const auto& c : cases) {
        ASSERT_TRUE(tapTableRow(driver().find(QMMyCollectIds::list, screen), NSIndexPath::indexPathForRow(c.row, 0)));
        driver().advance(1);
        if (std::string(c.opens) == "page") {
            auto page = top<QMDubbingPublicViewController>();
            ASSERT_TRUE(page) << c.row;
            EXPECT_EQ(page->courseId(), c.row == 0 ? "101" : "102");
            EXPECT_EQ(page->title(), c.title);
        } else {
            auto album = top<QMSpecialViewController>();
            ASSERT_TRUE(album);
            EXPECT_EQ(album->album_id(), "703");
            EXPECT_FALSE(album->allowMultiAlbumSelectItem);
        }
        navigation()->popToViewController(screen, false);
        driver().advance(1);
    }
}

TEST_F(MyCollectionTest, EditModeDeletesSeveralAndEndsWhenTheListIsEmpty) {
    auto screen = open(courses(0, 2));
    api().onEnvelope(QMProfileEndpoints::deleteCollect, 1, "ok", nullptr);
    ASSERT_TRUE(driver().tapText("编辑"));
    EXPECT_TRUE(screen->isEditing());
    EXPECT_FALSE(driver().find(QMMyCollectIds::deleteBar, screen)->isHidden());
    ASSERT_TRUE(driver().tapText("删除"));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().findText("您还没有选择任何内容"));
    ASSERT_TRUE(driver().tapText("确定"));
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMProfileEndpoints::deleteCollect), 0u);
    driver().find(QMMyCollectIds::list, screen)->userSelectRow(NSIndexPath::indexPathForRow(1, 0));
    driver().find(QMMyCollectIds::list, screen)->userSelectRow(NSIndexPath::indexPathForRow(0, 0));
    driver().runUntilIdle();
    EXPECT_EQ(driver().find(QMMyCollectIds::deleteButton, screen)->titleForState(UIControlStateNormal), "删除(2)");
    screenshot("my_collection_editing");
    ASSERT_TRUE(driver().tap(screen->deleteBtn));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().findText("删除收藏？"));
    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(waitForRequest("course_delete_collect"));
    EXPECT_EQ(api().last(QMProfileEndpoints::deleteCollect).param("collect_id"), "901,900");
    EXPECT_TRUE(api().last(QMProfileEndpoints::deleteCollect).hasParam("album_id"));
    EXPECT_TRUE(screen->dataArray.empty());
    EXPECT_FALSE(screen->isEditing());
    EXPECT_TRUE(driver().find(QMMyCollectIds::deleteBar, screen)->isHidden());
    ASSERT_TRUE(runUntil([&] { return bool(driver().findText("删除成功！")); }));
    ASSERT_TRUE(shownLoading(screen));
    EXPECT_EQ(shownLoading(screen)->status, QMLoadingView::kStatusEmpty);
}

TEST_F(MyCollectionTest, ARefusedOrFailedSwipeDeletionPutsTheEntryBack) {
    struct Case {
        long status;   // -1: the request fails
        const char* shown;
        std::size_t left;
    } cases[] = {{0, "不能删除", 3}, {2, "稍后再试", 3}, {-1, nullptr, 3}, {1, "删除成功！", 2}};
    auto screen = open(courses(0, 3));
    for (const auto& c : cases) {
        if (c.status < 0) api().fail(QMProfileEndpoints::deleteCollect);
        else api().onEnvelope(QMProfileEndpoints::deleteCollect, c.status, c.shown, nullptr);
        const auto asked = api().count(QMProfileEndpoints::deleteCollect);
        screen->tableViewCommitEditingStyle(*driver().find(QMMyCollectIds::list, screen), UITableViewCellEditingStyle::Delete, NSIndexPath::indexPathForRow(1, 0));
        EXPECT_EQ(screen->dataArray.size(), 2u);
        ASSERT_TRUE(waitForRequest("course_delete_collect", asked + 1));
        EXPECT_EQ(api().last(QMProfileEndpoints::deleteCollect).param("collect_id"), "901");
        ASSERT_TRUE(runUntil([&] { return screen->dataArray.size() == c.left && !driver().findTextContaining("加载").get(); }, 2) || true);
        waitUntilQuiet();
        runUntilIdle();
        EXPECT_EQ(screen->dataArray.size(), c.left) << c.status;
        if (c.left == 3) { EXPECT_EQ(screen->dataArray[1]["collect_id"], "901"); }
        const std::string shown = c.shown ? c.shown : QMLocalization::stringForKey("HUDLoadFailed");
        EXPECT_TRUE(driver().findText(shown)) << c.status;
        api().clearFaults(QMProfileEndpoints::deleteCollect);
        driver().advance(2.5);
    }
}

TEST_F(MyCollectionTest, PickingFillsTheBasketUpToItsLimitAndHandsItOn) {
    for (long limit : {6L, 10L}) {
        QMSpecialTaskTools::clearSpecialTask();
        if (limit == 10) QMSpecialTaskTools::setMaxAllowMultiSelectCount(10);
        Json page = courses(0, 11);
        page.push_back(albumEntry(50, "专辑"));
        auto screen = open(page, 1, limit == 10);
        EXPECT_EQ(driver().find(QMMyCollectIds::nextButton, screen)->titleForState(UIControlStateNormal), "下一步（0/" + std::to_string(limit) + "）");
        EXPECT_FALSE(driver().find(QMMyCollectIds::nextButton, screen)->isEnabled());
        EXPECT_EQ(driver().find(QMCollectCellIds::selectButton, row(screen, 11))->alpha(), 0);   // album rows have no check
        EXPECT_EQ(driver().find(QMCollectCellIds::selectButton, row(screen, 0))->alpha(), 1);
        for (NSInteger i = 0; i <= limit; ++i) {
            auto cell = row(screen, i);
            cell->clickSelectedBtn();
            driver().runUntilIdle();
        }
        EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), limit);
        EXPECT_TRUE(driver().findText("最多选择" + std::to_string(limit) + "个视频哦~"));
        EXPECT_EQ(driver().find(QMMyCollectIds::nextButton, screen)->titleForState(UIControlStateNormal),
                  "下一步（" + std::to_string(limit) + "/" + std::to_string(limit) + "）");
        EXPECT_TRUE(driver().find(QMMyCollectIds::nextButton, screen)->isEnabled());
        EXPECT_EQ(screen->dataArray[std::size_t(limit)]["selected"], 0);
        if (limit == 6) screenshot("my_collection_picking");
        driver().advance(2.5);
        // Unchecking one frees a place.
        row(screen, 0)->clickSelectedBtn();
        EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), limit - 1);
        // The album opens in multi-pick mode with the group and contest.
        screen->tableViewDidSelectRowAtIndexPath(*driver().find(QMMyCollectIds::list, screen), NSIndexPath::indexPathForRow(11, 0));
        driver().advance(1);
        auto album = top<QMSpecialViewController>();
        ASSERT_TRUE(album);
        EXPECT_TRUE(album->allowMultiAlbumSelectItem);
        EXPECT_EQ(album->groupID, "g1");
        EXPECT_EQ(album->addToDubCompetition, limit == 10);
        navigation()->popToViewController(screen, false);
        driver().advance(1);
        ASSERT_TRUE(driver().tap(driver().find(QMMyCollectIds::nextButton, screen)));
        driver().advance(1);
        if (limit == 6) {
            auto commit = top<QMAddTaskCommitViewController>();
            ASSERT_TRUE(commit);
            EXPECT_EQ(commit->groupid, "g1");
            EXPECT_EQ(commit->taskMutableArray, QMSpecialTaskTools::specialTask());
            commit->refreshSelectedblock(QMSpecialTaskTools::specialTask()->front());
            EXPECT_EQ(QMSpecialTaskTools::lengthWithSpecialTaskArray(), 4);
        } else {
            EXPECT_EQ(top(), screen);   // no contest video list below: nothing to go back to
        }
        navigation()->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
    // With a contest's video list below, the button goes back to it.
    auto list = std::make_shared<QMDCVideoListViewController>();
    pushScreen(list);
    auto screen = open(courses(0, 2), 1, true);
    row(screen, 0)->clickSelectedBtn();
    ASSERT_TRUE(driver().tap(driver().find(QMMyCollectIds::nextButton, screen)));
    driver().advance(1);
    EXPECT_EQ(top(), list);
}

TEST_F(MyCollectionTest, PickingPreviewsACourseVideo) {
    auto screen = open(courses(0, 1), 1);
    api().onEnvelope("course_detail_new", 1, "ok", Json{{"video", "http://127.0.0.1:1/v.mp4"}});
    ASSERT_TRUE(tapTableRow(driver().find(QMMyCollectIds::list, screen), NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(waitForRequest("course_detail_new"));
    EXPECT_EQ(api().last("course_detail_new").query("course_id"), "100");
    ASSERT_TRUE(runUntil([&] { return bool(top<QMLocalVideoPreviewViewController>()); }));
    EXPECT_EQ(top<QMLocalVideoPreviewViewController>()->remoteVideoPath, "http://127.0.0.1:1/v.mp4");
}

}  // namespace
