// The second module page against the fake API server: its own filtering of the reply, its
// loading states, the change button's replacement of one section, the more button's course
// list and events, and channel entrances without events.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/home/QMVIPAreaHomeViewController.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/home/modules/QMHomeSectionViews.h"
#include "src/home/modules/QMVIPAreaHomeViewModel.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json vipCourses(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", std::to_string(i)}, {"title", "Course " + std::to_string(i)}, {"pic", ""}, {"views", 100 + i}});
    return rows;
}

Json vipSection(const std::string& id, const std::string& module, const std::string& title, const Json& items = nullptr) {
    Json s{{"id", id}, {"module", module}, {"title", title}};
    if (!items.is_null()) s[module] = items;
    return s;
}

Json banner(const std::string& type, int id) { return {{"id", id}, {"type", type}, {"title", "Banner " + std::to_string(id)}, {"url", ""}}; }

class VIPAreaTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    }
    std::shared_ptr<QMVIPAreaHomeViewController> openPage(const Json& sections) {
        api().onEnvelope(QMHomeEndpoints::vipHome, 1, "ok", sections);
        // "home_vip" is cached: the page shows what an earlier page kept before the server's
        // reply, so wait for this page's own request and its answer.
        const auto before = api().count(QMHomeEndpoints::vipHome);
        auto page = push<QMVIPAreaHomeViewController>();
        EXPECT_TRUE(waitForRequest("home_vip", before + 1));
        EXPECT_TRUE(runUntil([&] { return shownLoadingStatus(page) != QMLoadingView::kStatusLoading; }));
        driver().runUntilIdle();
        driver().find(QMVIPAreaHomeIds::modules, page)->layoutIfNeeded();
        return page;
    }
    static std::vector<std::string> modules(const std::shared_ptr<QMVIPAreaHomeViewController>& page) {
        std::vector<std::string> out;
        for (const auto& s : page->viewModel->sectionModels) out.push_back(s->module);
        return out;
    }
    std::shared_ptr<QMHomeCollectionViewSectionFooterView> footerOf(const std::shared_ptr<QMVIPAreaHomeViewController>& page, NSInteger section) {
        const auto ip = NSIndexPath::indexPathForItem(0, section);
        auto grid = driver().find(QMVIPAreaHomeIds::modules, page);
        grid->scrollToItemAtIndexPath(ip, UICollectionViewScrollPositionTop, false);
        grid->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMHomeCollectionViewSectionFooterView>(
            grid->supplementaryViewForElementKind(UICollectionElementKindSectionFooter, ip));
    }
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            out.push_back(e.name + (e.detail == "{}" || e.detail.empty() ? "" : " " + e.detail));
        return out;
    }
};

struct VIPFilterCase {
    const char* name;
    std::string userType;   // "" for a guest
    Json reply;
    std::vector<std::string> modules;
};

TEST_F(VIPAreaTest, ThePageFiltersItsOwnReply) {
    const Json mixed = Json::array({
        vipSection("1", "slider", "", Json::array({banner("third_advert", 1), banner("album", 2), banner("third_advert", 3)})),
        vipSection("2", "channel", "", Json::array({{{"module", "course"}, {"title", "课程"}},
                                                    {{"module", "unknown"}, {"title", "旧入口"}},
                                                    {{"module", "vip_index"}, {"title", "精选"}}})),
        vipSection("3", "ad", "", Json::object()),
        vipSection("4", "my_collection", "收藏"),
        vipSection("5", "course", "精选课程", vipCourses(1, 2)),
        vipSection("6", "pelmo", "Pelmo"),
        vipSection("7", "channel", "", Json::array()),
    });
    const std::vector<VIPFilterCase> cases = {
        {"guest", "", mixed, {"slider", "channel", "course"}},
        {"type 5", "1,5", mixed, {"slider", "channel", "course", "pelmo"}},
        {"type without 5", "1,2", mixed, {"slider", "channel", "course"}},
        {"only outside adverts", "", Json::array({vipSection("1", "slider", "", Json::array({banner("third_advert", 1)}))}), {}},
        {"empty", "", Json::array(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.userType.empty()) QMLoginUser::logout();
        else {
            logIn();
            QMLoginUser::setType(Json(c.userType));
        }
        auto page = openPage(c.reply);
        EXPECT_EQ(modules(page), c.modules);
        EXPECT_FALSE(shownLoading(page));   // an empty page, not the empty state
        if (!c.modules.empty() && c.modules.front() == "slider") {
            ASSERT_EQ(page->viewModel->sectionModels.front()->sliders.size(), 1u);
            EXPECT_EQ(page->viewModel->sectionModels.front()->sliders.front()->mainType, "album");
        }
        if (c.userType == "1,5") screenshot("vip_area");
        expectReleasedAfterPop(page);
    }
}

TEST_F(VIPAreaTest, ARefusedReplyReplacesThePageAndAFailedRefreshKeepsIt) {
    auto page = openPage(Json::array({vipSection("5", "course", "精选课程", vipCourses(1, 2))}));
    EXPECT_EQ(page->title(), "会员专区");
    api().fail(QMHomeEndpoints::vipHome, 500);
    page->refreshHeader->beginRefreshing();
    // The kept page answers the refresh at once; the failure comes later and must be read
    // before the server answers anything else.
    ASSERT_TRUE(waitForRequest("home_vip", 2));
    ASSERT_TRUE(waitUntilQuiet());
    EXPECT_FALSE(page->refreshHeader->isRefreshing());
    EXPECT_EQ(modules(page), std::vector<std::string>{"course"});
    EXPECT_FALSE(shownLoading(page));
    api().clearFaults(QMHomeEndpoints::vipHome);
    api().onEnvelope(QMHomeEndpoints::vipHome, 0, "服务器维护中", nullptr);
    driver().advance(1);
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(page) == QMLoadingView::kStatusFailed; }));
    EXPECT_TRUE(driver().findText("服务器维护中"));
    driver().runUntilIdle();
    expectReleasedAfterPop(page);
}

TEST_F(VIPAreaTest, TheChangeButtonReplacesItsSectionInPlaceAndNothingWhenTheListShrank) {
    auto page = openPage(Json::array({vipSection("12", "course", "精选一", vipCourses(1, 4)), vipSection("5", "course", "精选二", vipCourses(10, 4))}));
    api().onEnvelope(QMHomeEndpoints::vipModuleRefresh, 1, "ok", vipSection("5", "course", "精选二", vipCourses(50, 4)));
    auto footer = footerOf(page, 1);
    ASSERT_TRUE(footer);
    ASSERT_TRUE(driver().tap(footer->refreshButton));
    ASSERT_TRUE(waitForRequest("home_vipmoduleRefresh"));
    const auto refresh = api().last(QMHomeEndpoints::vipModuleRefresh);
    EXPECT_EQ(refresh.query("module"), "course");
    EXPECT_EQ(refresh.query("id"), "5");
    EXPECT_EQ(refresh.query("num"), "4");
    ASSERT_TRUE(runUntil([&] { return page->viewModel->sectionModels[1]->courses.front()->identifier == "50"; }));
    EXPECT_EQ(page->viewModel->numberOfSections(), 2);
    EXPECT_EQ(page->viewModel->sectionModels[0]->courses.front()->identifier, "1");
    EXPECT_EQ(events(), std::vector<std::string>{R"(home_VIP_change {"sectionID":"5"})"});

    // The list became shorter while the reply was on its way: nothing changes.
    api().hold(QMHomeEndpoints::vipModuleRefresh);
    footer = footerOf(page, 1);
    ASSERT_TRUE(driver().tap(footer->refreshButton));
    ASSERT_TRUE(runUntil([&] { return api().waiting(QMHomeEndpoints::vipModuleRefresh) == 1; }));
    page->parseHomeModuleData({page->viewModel->sectionModels[0]});
    api().release(QMHomeEndpoints::vipModuleRefresh);
    ASSERT_TRUE(runUntil([&] { return api().waiting(QMHomeEndpoints::vipModuleRefresh) == 0; }));
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_EQ(page->viewModel->numberOfSections(), 1);
    EXPECT_EQ(page->viewModel->sectionModels[0]->identifier, "12");
    expectReleasedAfterPop(page);
}

TEST_F(VIPAreaTest, TheMoreButtonOpensAMarkedCourseListAndEntrancesSendNoEvents) {
    auto page = openPage(Json::array({
        vipSection("2", "channel", "", Json::array({{{"module", "vip_index"}, {"title", "精选"}}})),
        vipSection("5", "course", "精选课程", vipCourses(1, 4)),
    }));
    auto footer = footerOf(page, 1);
    ASSERT_TRUE(footer);
    ASSERT_TRUE(driver().tap(footer->moreButton));
    driver().runUntilIdle();
    auto list = top<QMHomeMoreCourseListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->mobTypeString, "home_VIP_more");
    EXPECT_EQ(list->categoryId, "5");
    EXPECT_EQ(list->moreCourseType, 0);
    EXPECT_EQ(list->title(), "精选课程");
    EXPECT_EQ(events(), std::vector<std::string>{R"(home_VIP_more {"sectionID":"5"})"});
    list.reset();
    navigation()->popToViewController(page, false);
    driver().runUntilIdle();

    // A "vip_index" entrance opens another second page, without an event.
    AnalyticsRecorder::reset();
    MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    page->viewModel->entranceChannelWithModel(page->viewModel->sectionModels[0]->channels.front());
    driver().runUntilIdle();
    auto another = top<QMVIPAreaHomeViewController>();
    ASSERT_TRUE(another);
    EXPECT_NE(another, page);
    EXPECT_TRUE(events().empty());
    ASSERT_TRUE(waitForRequest("home_vip", 2));
    driver().runUntilIdle();
    expectReleasedAfterPop(another);
    expectReleasedAfterPop(page);
}

}  // namespace
