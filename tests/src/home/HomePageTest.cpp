// The home page against the fake API server: the view model's sizes, the cached and network
// pages, which modules show, refreshing one module, what every tap opens with its events, and
// the version check, textbook guide and rating prompt.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/QMActivitiesScreens.h"
#include "src/activities/clockin/QMClockInViewController.h"
#include "src/activities/QMMemberActivitiesViewController.h"
#include "src/albums/PelmoZoneViewController.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/albums/QMMyTeachingMaterialsViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMThirdPartyAdsLoader.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/home/QMHomePageViewController.h"
#include "src/home/QMVIPAreaHomeViewController.h"
#include "src/home/modules/QMHomeBannerCollectionViewCell.h"
#include "src/home/modules/QMHomeBestShowCollectionViewCell.h"
#include "src/home/api/QMCourseTile.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/home/modules/QMHomeSectionViews.h"
#include "src/home/modules/QMHomeViewModel.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/ranks/QMBestShowViewController.h"
#include "src/ranks/QMLatestFeedViewController.h"
#include "src/ranks/QMRankPageViewController.h"
#include "src/ranks/QMRanksScreens.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMStudioScreens.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tests/src/home/HomeTestSupport.h"
#include "tests/support/app/ApiTest.h"

#include <cmath>

namespace {

Json works(int from, int count) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", std::to_string(i)}, {"uid", std::to_string(500 + i)}, {"title", "Work " + std::to_string(i)},
                        {"nickname", "配音" + std::to_string(i)}, {"course_title", "Clip " + std::to_string(i)}, {"supports", i}});
    return rows;
}

Json courses(int from, int count, bool albums = false) {
    Json rows = Json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", std::to_string(i)}, {"title", "Course " + std::to_string(i)}, {"album_title", "Album " + std::to_string(i)},
                        {"pic", "https://pic.example.com/" + std::to_string(i) + ".png"}, {"views", 12000 + i},
                        {"isalbum", albums ? 1 : 0}});
    return rows;
}

Json section(const std::string& id, const std::string& module, const std::string& title, const Json& items = nullptr) {
    Json s{{"id", id}, {"module", module}, {"title", title}};
    if (!items.is_null()) s[module == "ad" ? "ad" : module] = items;
    return s;
}

// One section of every module the home page shows, in this order.
Json fullPage() {
    return Json::array({
        section("1", "slider", "", Json::array({Json{{"id", 31}, {"type", "album"}, {"title", "Banner album"}}})),
        section("2", "channel", "",
                Json::array({Json{{"id", "70"}, {"module", "course"}, {"title", "课程"}},
                             Json{{"module", "vip_index"}, {"title", "精选"}}, Json{{"module", "sign"}, {"title", "签到"}},
                             Json{{"module", "h5entrance"}, {"title", "活动页"}, {"url", ""}},
                             Json{{"module", "unknown"}, {"title", "旧入口"}}})),
        section("12", "best_show", "高手秀场", works(1, 3)),
        section("5", "course", "热门视频", courses(40, 2)),
        section("6", "album", "动漫专区", courses(60, 2, true)),
        section("8", "show", "最新配音", works(10, 2)),
        section("9", "my_album", "我的教材", Json::array()),
        section("10", "month_hot_course", "本月热门", courses(80, 2)),
    });
}

Json homeData(const Json& list, int level = 2) { return Json{{"current_level", level}, {"list", list}}; }

std::vector<std::string> eventsSent() {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) {
        std::string line = e.name;
        if (!e.detail.empty() && e.detail != "{}" && e.detail != "null") line += " " + e.detail;
        out.push_back(line);
    }
    return out;
}

class HomePageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerAlbumsRoutes();
        registerActivitiesRoutes();   // the clock-in and activity entrances
        registerRanksRoutes();
        registerWorksRoutes();
        registerPeopleRoutes();
        registerStudioRoutes();   // courses open their material page
        resetEvents();
        UIApplication::sharedApplication().setOpenURLHandler([](const std::string&) { return true; });
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->setBool(true, "kFirstInstallHomePageGuideMyAlbum");   // the guide has its own test
        api().onEnvelope(QMWorksEndpoints::version, 0, "none", nullptr);
    }
    void TearDown() override {
        UIApplication::sharedApplication().setOpenURLHandler(nullptr);
        ScreenTest::TearDown();
    }
    static void resetEvents() {
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    }
    // The home page with courses, albums and the textbooks below them, the textbook guide due:
    // open, at the top, a second after the reply (null when the page did not load).
    std::shared_ptr<QMHomePageViewController> openWithTextbookGuideDue() {
        NSUserDefaults::standardUserDefaults()->setBool(false, "kFirstInstallHomePageGuideMyAlbum");
        Json list = Json::array({section("5", "course", "热门视频", courses(1, 6)), section("6", "album", "动漫专区", courses(60, 6, true)),
                                 section("9", "my_album", "我的教材", Json::array())});
        api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok", homeData(list));
        auto page = push<QMHomePageViewController>();
        if (!waitForRequest("home_index") || !runUntil([&] { return page->viewModel->numberOfSections() == 3; })) return nullptr;
        driver().runUntilIdle();
        pageList(page)->setContentOffset({0, 0});
        driver().advance(1.1);
        return page;
    }
    // The page's list of modules, by the identifier the page gives it.
    std::shared_ptr<UICollectionView> pageList(const std::shared_ptr<QMHomePageViewController>& page,
                                               CallSite where = CallSite::here()) {
        return driver().find<UICollectionView>("homePage.collectionView", page->view(), where);
    }
    std::shared_ptr<QMHomePageViewController> openHome(const Json& list, int level = 2) {
        api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok", homeData(list, level));
        const auto before = api().count(QMHomeEndpoints::homeIndex);
        auto page = push<QMHomePageViewController>();
        waitForNetworkReply(page, before + 1);
        return page;
    }
    // The page first shows what an earlier page kept ("home_index" is cached), then the server's
    // reply: wait for the latter, whether it brought modules or an empty list.
    void waitForNetworkReply(const std::shared_ptr<QMHomePageViewController>& page, std::size_t requests) {
        ASSERT_TRUE(waitForRequest("home_index", requests));
        ASSERT_TRUE(runUntil([&] {
            return !page->dataIsFromCache && (page->viewModel->numberOfSections() > 0 ||
                                              shownLoadingStatus(page) != QMLoadingView::kStatusLoading);
        }));
        driver().runUntilIdle();
        pageList(page)->layoutIfNeeded();
    }
    std::vector<std::string> modules(const std::shared_ptr<QMHomePageViewController>& page) {
        std::vector<std::string> out;
        for (const auto& s : page->viewModel->sectionModels) out.push_back(s->module);
        return out;
    }
    // Scrolls the item into view and taps it.
    bool tapItem(const std::shared_ptr<QMHomePageViewController>& page, NSInteger item, NSInteger sectionIndex) {
        const auto ip = NSIndexPath::indexPathForItem(item, sectionIndex);
        pageList(page)->scrollToItemAtIndexPath(ip, UICollectionViewScrollPositionCenteredVertically, false);
        pageList(page)->layoutIfNeeded();
        auto cell = pageList(page)->cellForItemAtIndexPath(ip);
        if (!cell) return false;
        driver().advance(1);
        const bool tapped = driver().tap(cell);
        driver().runUntilIdle();
        return tapped;
    }
    std::shared_ptr<QMHomeCollectionViewSectionFooterView> footerOf(const std::shared_ptr<QMHomePageViewController>& page,
                                                                    NSInteger sectionIndex) {
        const auto ip = NSIndexPath::indexPathForItem(0, sectionIndex);
        pageList(page)->scrollToItemAtIndexPath(ip, UICollectionViewScrollPositionTop, false);
        pageList(page)->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMHomeCollectionViewSectionFooterView>(
            pageList(page)->supplementaryViewForElementKind(UICollectionElementKindSectionFooter, ip));
    }
    void backTo(const std::shared_ptr<UIViewController>& page) {
        navigation()->popToViewController(page, false);
        driver().runUntilIdle();
    }
};

// --- sizes ---

struct SizeCase {
    CGFloat width;
    CGSize item, work, banner, pelmo;
};

TEST_F(HomePageTest, CellSizesInsetsHeadersAndFootersFollowTheScreenWidth) {
    const std::vector<SizeCase> cases = {
        {320, {158, 128.9375}, {158, 139.46875}, {320, 170}, {320, 320 * 230.0 / 600}},
        {375, {186, 143.8125}, {186, 154.34375}, {375, 199.21875}, {375, 143.75}},
        {414, {205, 153.90625}, {205, 164.4375}, {414, 219.9375}, {414, 414 * 230.0 / 600}},
    };
    auto sections = std::vector<std::shared_ptr<QMHomeSectionModel>>{};
    for (const auto& s : fullPage()) sections.push_back(QMModelAdapter::modelOfClass<QMHomeSectionModel>(s));
    sections.push_back(QMModelAdapter::modelOfClass<QMHomeSectionModel>(section("3", "pelmo", "Pelmo")));
    sections.push_back(QMModelAdapter::modelOfClass<QMHomeSectionModel>(section("4", "unknown", "旧模块")));
    for (const auto& c : cases) {
        setScreenWidth(c.width);
        auto cv = std::make_shared<UICollectionView>(CGRect{0, 0, c.width, 600}, std::make_shared<UICollectionViewFlowLayout>());
        auto model = QMHomeViewModel::create(cv, sections, nullptr);
        auto size = [&](NSInteger s) { return model->sizeForItemAtIndexPath(NSIndexPath::indexPathForItem(0, s)); };
        auto same = [](CGSize a, CGSize b) { return std::abs(a.width - b.width) < 1e-9 && std::abs(a.height - b.height) < 1e-9; };
        SCOPED_TRACE(c.width);
        EXPECT_TRUE(same(model->itemSize, c.item));
        EXPECT_TRUE(same(size(0), c.banner));                     // slider
        EXPECT_TRUE(same(size(1), CGSize{c.width, 83}));          // channel
        EXPECT_TRUE(same(size(2), c.work));                       // best_show
        EXPECT_TRUE(same(size(3), c.item));                       // course
        EXPECT_TRUE(same(size(4), c.item));                       // album
        EXPECT_TRUE(same(size(5), c.work));                       // show
        EXPECT_TRUE(same(size(6), c.banner));                     // my_album
        EXPECT_TRUE(same(size(8), c.pelmo));                      // pelmo
        EXPECT_TRUE(same(size(9), CGSizeZero));                   // a module without cell
        EXPECT_EQ(model->numberOfItemsInSection(9), 0);
        EXPECT_EQ(model->insetForSectionAtIndex(0), (UIEdgeInsets{0, 1, 1, 1}));
        EXPECT_EQ(model->insetForSectionAtIndex(2), (UIEdgeInsets{0, 0, 0, 0}));
        EXPECT_TRUE(same(model->referenceSizeForHeaderInSection(0), CGSizeZero));
        EXPECT_TRUE(same(model->referenceSizeForFooterInSection(0), CGSizeZero));
        EXPECT_TRUE(same(model->referenceSizeForHeaderInSection(1), CGSizeZero));
        EXPECT_TRUE(same(model->referenceSizeForFooterInSection(1), CGSize{c.width, 10}));
        EXPECT_TRUE(same(model->referenceSizeForHeaderInSection(6), CGSize{c.width, 45}));
        EXPECT_TRUE(same(model->referenceSizeForFooterInSection(6), CGSize{c.width, 10}));
        EXPECT_TRUE(same(model->referenceSizeForFooterInSection(8), CGSize{c.width, 10}));
        EXPECT_TRUE(same(model->referenceSizeForHeaderInSection(3), CGSize{c.width, 45}));
        EXPECT_TRUE(same(model->referenceSizeForFooterInSection(3), CGSize{c.width, 55}));
        EXPECT_EQ(model->numberOfItemsInSection(-1), 0);
        EXPECT_EQ(model->numberOfItemsInSection(model->numberOfSections()), 0);
        EXPECT_EQ(model->numberOfItemsInSection(2), 3);
        EXPECT_EQ(model->numberOfItemsInSection(0), 1);
        EXPECT_FALSE(model->itemForIndexPath(NSIndexPath::indexPathForItem(3, 2)));
    }
}

// --- the page ---

TEST_F(HomePageTest, ShowsEveryModuleAndLooksRightAtTheTopAndScrolled) {
    logIn();
    QMLoginUser::setType(Json("5"));
    Json list = fullPage();
    list.push_back(section("3", "pelmo", "Pelmo"));
    // Pictures from the fake server, one colour per module.
    const std::vector<UIColor> colours = {UIColor::colorWithRed(0.2, 0.5, 0.9, 1), UIColor::colorWithRed(0.9, 0.5, 0.2, 1),
                                          UIColor::colorWithRed(0.3, 0.7, 0.4, 1), UIColor::colorWithRed(0.7, 0.3, 0.6, 1)};
    FakeApiServer pictures(FakeApiServer::Scheme::HTTP);
    ASSERT_TRUE(pictures.start());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string url = HomeTestSupport::servePicture(pictures, "/pic/" + std::to_string(i) + ".png", colours[i % colours.size()]);
        const std::string module = list[i]["module"];
        if (list[i].contains(module) && list[i][module].is_array())
            for (auto& row : list[i][module]) row["pic"] = url;
        list[i]["icon"] = url;
    }
    auto page = openHome(list, 3);
    ASSERT_TRUE(runUntil([&] { return pictures.count() >= 3; }));
    driver().advance(1);
    driver().runUntilIdle();
    EXPECT_EQ(modules(page), (std::vector<std::string>{"slider", "channel", "best_show", "course", "album", "show", "my_album",
                                                       "month_hot_course", "pelmo"}));
    EXPECT_EQ(page->currentLevel, 3);
    EXPECT_EQ(page->viewModel->currentLevel, 3);
    EXPECT_FALSE(shownLoading(page));
    // The channel row keeps the entrances the app can open.
    EXPECT_EQ(page->viewModel->sectionModels[1]->channels.size(), 4u);
    // The album tiles show their mark; the textbook header shows no more button without textbooks.
    auto album = std::dynamic_pointer_cast<QMHomeAlbumCollectionViewCell>(
        pageList(page)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 4)));
    if (!album) {
        pageList(page)->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(0, 4), UICollectionViewScrollPositionTop, false);
        pageList(page)->layoutIfNeeded();
        album = std::dynamic_pointer_cast<QMHomeAlbumCollectionViewCell>(
            pageList(page)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 4)));
    }
    ASSERT_TRUE(album);
    EXPECT_FALSE(driver().find(QMCourseTileIds::mark, album)->isHidden());
    pageList(page)->setContentOffset({0, 0});
    pageList(page)->layoutIfNeeded();
    screenshot("home_page_top");
    pageList(page)->setContentOffset({0, 900});
    pageList(page)->layoutIfNeeded();
    screenshot("home_page_scrolled");
    expectReleasedAfterPop(page);
}

struct FilterCase {
    const char* name;
    std::string type;            // account type of the user store
    std::optional<bool> vip;
    Json list;
    std::vector<std::string> shown;
    bool floatingShown;
};

TEST_F(HomePageTest, KeepsOnlyTheModulesItCanShow) {
    const Json ad0 = section("20", "ad", "", Json{{"show_type", 0}, {"pic", "https://pic.example.com/ad.png"}});
    const Json ad2 = section("20", "ad", "", Json{{"show_type", 2}, {"pic", "https://pic.example.com/ad.png"}});
    const Json adNoPic = section("20", "ad", "", Json{{"show_type", 0}, {"pic", ""}});
    const Json emptySlider = section("1", "slider", "", Json::array());
    const Json emptyChannel = section("2", "channel", "", Json::array());
    const Json course = section("5", "course", "热门视频", courses(1, 2));
    const Json pelmo = section("3", "pelmo", "Pelmo");
    const std::vector<FilterCase> cases = {
        {"pelmo for type 5", "1,5", false, Json::array({pelmo, course}), {"pelmo", "course"}, false},
        {"no pelmo for type 1", "1", false, Json::array({pelmo, course}), {"course"}, false},
        {"ad shown to all", "1", false, Json::array({ad0, course}), {"course"}, true},
        {"ad for non-members, member", "1", true, Json::array({ad2, course}), {"course"}, false},
        {"ad for non-members, non-member", "1", false, Json::array({ad2, course}), {"course"}, true},
        {"ad without picture", "1", false, Json::array({adNoPic, course}), {"course"}, false},
        {"empty slider and channel dropped", "1", false, Json::array({emptySlider, emptyChannel, course}), {"course"}, false},
        {"unknown module dropped", "1", false, Json::array({section("4", "unknown", "x"), course}), {"course"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMLoginUser::setType(Json(c.type));
        QMLoginUser::setVIPStatus(c.vip ? Json(*c.vip ? "1" : "0") : Json());
        auto page = openHome(c.list);
        EXPECT_EQ(modules(page), c.shown);
        EXPECT_EQ(!driver().find<UIImageView>("homePage.talkMatchImageView", page->view())->isHidden(), c.floatingShown);
        EXPECT_EQ(driver().find<UIImageView>("homePage.talkMatchImageView", page->view())->userInteractionEnabled, c.floatingShown);
        expectReleasedAfterPop(page);
    }

    // Two textbook modules: the guide's position is the later one.
    auto page = openHome(Json::array({section("9", "my_album", "A", Json::array()), course, section("19", "my_album", "B", Json::array())}));
    ASSERT_TRUE(page->viewModel->myAlbumIndexPath);
    EXPECT_EQ(page->viewModel->myAlbumIndexPath->section, 2);
    expectReleasedAfterPop(page);
}

TEST_F(HomePageTest, FloatingActivityOpensItsSharedPage) {
    auto page = openHome(Json::array({section("20", "ad", "",
                                              Json{{"pic", "https://pic.example.com/ad.png"}, {"url", "https://act.example.com/x"},
                                                   {"is_share", 1}, {"title", "活动"}, {"content", "来玩"},
                                                   {"share_pic", "https://pic.example.com/s.png"}}),
                                      section("5", "course", "热门视频", courses(1, 2))}));
    ASSERT_FALSE(driver().find<UIImageView>("homePage.talkMatchImageView", page->view())->isHidden());
    ASSERT_TRUE(driver().tap(driver().find<UIImageView>("homePage.talkMatchImageView", page->view())));
    driver().runUntilIdle();
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->titleStr, "英语Tovimo");
    EXPECT_EQ(web->urlString, "https://act.example.com/x");
    EXPECT_TRUE(web->needShare);
    EXPECT_EQ(web->shareTitle, "活动");
    EXPECT_EQ(web->shareImageUrl, "https://pic.example.com/s.png");
    EXPECT_TRUE(web->hidesBottomBarWhenPushed);
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"start_suspension"}));
}

TEST_F(HomePageTest, CachedPageThenNetworkPageAndARefusalShowsTheFailedStateOverIt) {
    logIn();
    auto first = openHome(Json::array({section("5", "course", "cached", courses(1, 2))}));
    expectReleasedAfterPop(first);

    // A second opening: the cached page first, then the network one.
    api().hold(QMHomeEndpoints::homeIndex);
    api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok", homeData(Json::array({section("5", "course", "network", courses(1, 4))})));
    auto page = push<QMHomePageViewController>();
    ASSERT_TRUE(runUntil([&] { return page->viewModel->numberOfSections() == 1; }));
    EXPECT_TRUE(page->dataIsFromCache);
    EXPECT_EQ(page->viewModel->sectionModels[0]->title, "cached");
    api().release(QMHomeEndpoints::homeIndex);
    ASSERT_TRUE(runUntil([&] { return page->viewModel->sectionModels[0]->title == "network"; }));
    EXPECT_FALSE(page->dataIsFromCache);

    // A refused reply shows the failed state with the server's words over what is shown.
    api().onEnvelope(QMHomeEndpoints::homeIndex, 0, "服务器忙", nullptr);
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(page) == QMLoadingView::kStatusFailed; }));
    EXPECT_TRUE(driver().findText("服务器忙"));
    EXPECT_EQ(page->viewModel->numberOfSections(), 1);
    EXPECT_FALSE(page->refreshHeader->isRefreshing());

    // The failed state's button reloads with the loading view.
    api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok", homeData(Json::array({section("5", "course", "again", courses(1, 2))})));
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, page)));
    ASSERT_TRUE(runUntil([&] { return page->viewModel->sectionModels[0]->title == "again" && !shownLoading(page); }));
    expectReleasedAfterPop(page);
}

// A work the user has just published shows among the latest works without a pull-down: the
// page asks again when publishing announces it, and keeps what it shows should that fail.
TEST_F(HomePageTest, APublishedWorkReachesTheLatestWorksWithoutAPull) {
    logIn();
    auto page = openHome(Json::array({section("8", "show", "最新配音", works(10, 2))}));
    ASSERT_EQ(page->viewModel->numberOfSections(), 1);
    const auto before = api().count(QMHomeEndpoints::homeIndex);
    api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok", homeData(Json::array({section("8", "show", "最新配音", works(9, 3))})));
    NSNotificationCenter::defaultCenter().post("QMUserDubbingDidUploadSuccessNotification");
    ASSERT_TRUE(waitForRequest("home_index", before + 1));
    ASSERT_TRUE(runUntil([&] { return page->viewModel->sectionModels[0]->shows.size() == 3; }));
    EXPECT_FALSE(shownLoading(page));

    api().fail(QMHomeEndpoints::homeIndex, 500);
    NSNotificationCenter::defaultCenter().post("QMUserDubbingDidUploadSuccessNotification");
    ASSERT_TRUE(waitForRequest("home_index", before + 2));
    driver().runUntilIdle();
    EXPECT_EQ(page->viewModel->sectionModels[0]->shows.size(), 3u);
    EXPECT_FALSE(shownLoading(page));
    api().clearFaults(path("home_index"));
    expectReleasedAfterPop(page);
}

TEST_F(HomePageTest, BannerAdvertsLoadOnlyForTheNetworkPageAndFillTheirSlide) {
    AdNetworkTestHandle::reset();
    const Json slider = section("1", "slider", "",
                                Json::array({Json{{"id", 1}, {"type", "album"}, {"title", "Own"}},
                                             Json{{"id", 2}, {"type", "third_advert"}, {"son_type", "tencent"}, {"title", "GDT"}},
                                             Json{{"id", 3}, {"type", "third_advert"}, {"son_type", "inmobi"}}}));
    auto loads = [] {
        std::size_t n = 0;
        for (const auto& r : AdNetworkTestHandle::reports()) n += r.kind == "load" && r.network == "gdt";
        return n;
    };
    const std::string placement = QMThirdPartyAdsLoader::placementId("home_banner", 2);
    AdNetworkTestHandle::fillNext(AdNetworkTestHandle::Network::GDT, placement, {Json{{"title", "广告"}, {"img", ""}}});
    auto page = openHome(Json::array({slider}));
    EXPECT_EQ(loads(), 1u);
    EXPECT_EQ(page->adsLoaderArray.size(), 3u);
    EXPECT_FALSE(page->adsLoaderArray[0]);
    EXPECT_TRUE(page->adsLoaderArray[1]);
    EXPECT_TRUE(page->adsLoaderArray[2]);   // an InMobi item gets a loader that loads nothing
    driver().advance(0.5);
    driver().runUntilIdle();
    const auto& item = page->viewModel->sectionModels[0]->sliders[1];
    EXPECT_TRUE(item->thirdPartyAdsObject);
    EXPECT_TRUE(std::dynamic_pointer_cast<GDTNativeAd>(item->thirdPartyModel));
    EXPECT_FALSE(page->viewModel->sectionModels[0]->sliders[2]->thirdPartyAdsObject);
    expectReleasedAfterPop(page);

    // The next opening shows the cached page without loading, then loads once for the network page.
    api().hold(QMHomeEndpoints::homeIndex);
    auto again = push<QMHomePageViewController>();
    ASSERT_TRUE(runUntil([&] { return again->viewModel->numberOfSections() == 1; }));
    EXPECT_TRUE(again->dataIsFromCache);
    EXPECT_EQ(loads(), 1u);
    api().release(QMHomeEndpoints::homeIndex);
    ASSERT_TRUE(runUntil([&] { return !again->dataIsFromCache; }));
    EXPECT_EQ(loads(), 2u);
    driver().advance(0.5);
    driver().runUntilIdle();
    expectReleasedAfterPop(again);
}

TEST_F(HomePageTest, AFailedPullDownOnlyEndsTheRefreshAndAFailedFirstLoadShowsTheFailedState) {
    auto page = openHome(Json::array({section("5", "course", "热门视频", courses(1, 2))}));
    api().fail(QMHomeEndpoints::homeIndex, 500);
    const auto before = api().count(QMHomeEndpoints::homeIndex);
    page->refreshHeader->beginRefreshing();
    ASSERT_TRUE(waitForRequest("home_index", before + 1));
    ASSERT_TRUE(runUntil([&] { return !page->refreshHeader->isRefreshing(); }));
    EXPECT_FALSE(shownLoading(page));
    EXPECT_EQ(page->viewModel->numberOfSections(), 1);
    expectReleasedAfterPop(page);

    NSUserDefaults::standardUserDefaults()->removeObjectForKey("home_index");
    auto fresh = push<QMHomePageViewController>();
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(fresh) == QMLoadingView::kStatusFailed || fresh->viewModel->numberOfSections() > 0; }));
    expectReleasedAfterPop(fresh);
}

TEST_F(HomePageTest, ATapOnTheFailedLoadingViewAsksAgainAsItsButtonDoes) {
    NSUserDefaults::standardUserDefaults()->removeObjectForKey("home_index");
    api().fail(QMHomeEndpoints::homeIndex, 500);
    auto page = push<QMHomePageViewController>();
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(page) == QMLoadingView::kStatusFailed; }));
    driver().runUntilIdle();
    ASSERT_TRUE(shownLoading(page));
    api().clearFaults(path("home_index"));
    api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok", homeData(Json::array({section("5", "course", "热门视频", courses(1, 2))}), 2));
    const auto before = api().count(QMHomeEndpoints::homeIndex);
    // Away from the retry button: the upper part of the loading view.
    const CGRect frame = driver().find(QMLoadingViewIds::loading, page)->convertRect(driver().find(QMLoadingViewIds::loading, page)->bounds(), nullptr);
    driver().tapAt({CGRectGetMidX(frame), frame.origin.y + 20});
    ASSERT_TRUE(waitForRequest("home_index", before + 1));
    ASSERT_TRUE(runUntil([&] { return page->viewModel->numberOfSections() == 1; }));
    driver().runUntilIdle();
    EXPECT_FALSE(shownLoading(page));
    expectReleasedAfterPop(page);
}

TEST_F(HomePageTest, RefreshingAModuleReplacesItsSectionInPlaceAndALateReplyChangesNothing) {
    auto page = openHome(fullPage());
    auto footer = footerOf(page, 3);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->module, "course");
    EXPECT_FALSE(footer->contentBgView->isHidden());
    api().onEnvelope(QMHomeEndpoints::homeModuleRefresh, 1, "ok", section("5", "course", "换一批", courses(90, 4)));
    driver().advance(1);
    ASSERT_TRUE(driver().tap(footer->refreshButton));
    ASSERT_TRUE(runUntil([&] { return page->viewModel->sectionModels[3]->title == "换一批"; }));
    driver().runUntilIdle();
    const auto refresh = api().last(QMHomeEndpoints::homeModuleRefresh);
    EXPECT_EQ(refresh.query("module"), "course");
    EXPECT_EQ(refresh.query("id"), "5");
    EXPECT_EQ(refresh.query("num"), "4");
    EXPECT_EQ(modules(page)[3], "course");
    EXPECT_EQ(page->viewModel->numberOfItemsInSection(3), 4);
    EXPECT_EQ(page->viewModel->sectionModels[2]->module, "best_show");
    EXPECT_EQ(eventsSent().back(), R"(home_video_course_5 {"videoId":"video_change"})");

    // A reply for a section index that is gone leaves the page as it is.
    api().hold(QMHomeEndpoints::homeModuleRefresh);
    page->viewModel->onRefreshButtonAction("month_hot_course", "10", NSIndexPath::indexPathForItem(0, 7));
    ASSERT_TRUE(waitForRequest("home_indexmoduleRefresh", 2));
    page->viewModel->setSectionModels({page->viewModel->sectionModels[0]});
    api().release(QMHomeEndpoints::homeModuleRefresh);
    ASSERT_TRUE(runUntil([&] { return api().waiting(QMHomeEndpoints::homeModuleRefresh) == 0; }));
    driver().runUntilIdle();
    EXPECT_EQ(modules(page), (std::vector<std::string>{"slider"}));
    expectReleasedAfterPop(page);
}

// --- what taps open ---

TEST_F(HomePageTest, ItemTapsOpenTheirScreensWithTheirEvents) {
    logIn();
    auto page = openHome(fullPage(), 4);
    struct TapCase {
        NSInteger item, section;
        std::function<bool(const std::shared_ptr<UIViewController>&)> check;
        std::vector<std::string> events;
    };
    const std::vector<TapCase> cases = {
        {2, 2, [](auto& s) {
             auto d = std::dynamic_pointer_cast<QMDubbingCommentViewController>(s);
             return d && d->dubbingID() == 3 && d->fromPage == 1 && d->title() == "Work 3";
         },
         {R"(home_video_best_show_12 {"videoId":"video3"})", R"(home_video_best_show_12 {"videoId":"video3"})"}},
        {1, 5, [](auto& s) {
             auto d = std::dynamic_pointer_cast<QMDubbingCommentViewController>(s);
             return d && d->dubbingID() == 11 && d->fromPage == 0;
         },
         {R"(home_video_show_8 {"videoId":"video2"})", R"(home_new_dubbing {"videoId":"video2"})"}},
        {0, 3, [](auto& s) {
             auto d = std::dynamic_pointer_cast<QMDubbingPublicViewController>(s);
             return d && d->courseId() == "40" && d->imageStr == "https://pic.example.com/40.png";
         },
         {R"(home_video_course_5 {"videoId":"video1"})"}},
        {1, 4, [](auto& s) {
             auto d = std::dynamic_pointer_cast<QMSpecialViewController>(s);
             return d && d->album_id() == "61" && d->title().empty() && !d->isFromMyAlbum;
         },
         {R"(home_video_album_6 {"videoId":"video2"})"}},
        {0, 6, [](auto& s) {
             auto d = std::dynamic_pointer_cast<QMHomeMoreCourseListViewController>(s);
             return d && d->title() == "选择教材" && d->isAddToMyAlbum && d->moreCourseType == 1 && d->categoryId == "9" &&
                    d->currentLevel == 4;
         },
         {R"(home_video_my_album_9 {"videoId":"video1"})"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        resetEvents();
        ASSERT_TRUE(tapItem(page, c.item, c.section));
        auto shown = topScreen();
        EXPECT_TRUE(c.check(shown));
        EXPECT_TRUE(shown->hidesBottomBarWhenPushed);
        EXPECT_EQ(eventsSent(), c.events);
        backTo(page);
    }
    expectReleasedAfterPop(page);
}

TEST_F(HomePageTest, TheTextbookPickerNeedsALoginAndItsBlockReopensMyTextbooks) {
    auto page = openHome(fullPage());
    navigation()->setViewControllers({page}, false);   // the page is its tab's root, as in the container
    driver().runUntilIdle();
    ASSERT_TRUE(tapItem(page, 0, 6));
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_FALSE(top<QMHomeMoreCourseListViewController>());
    backTo(page);

    logIn();
    ASSERT_TRUE(tapItem(page, 0, 6));
    auto picker = top<QMHomeMoreCourseListViewController>();
    ASSERT_TRUE(picker);
    const auto before = api().count(QMHomeEndpoints::homeIndex);
    picker->didAddToMyAlbumBlock(true);
    driver().runUntilIdle();
    ASSERT_TRUE(waitForRequest("home_index", before + 1));
    auto textbooks = top<QMMyTeachingMaterialsViewController>();
    ASSERT_TRUE(textbooks);
    EXPECT_EQ(textbooks->categoryId, "9");
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);   // the page and my textbooks
    picker.reset();
    textbooks.reset();
    backTo(page);

    // With a textbook the tile opens it as the current textbook.
    Json list = fullPage();
    list[6]["my_album"] = courses(300, 1, true);
    api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok", homeData(list));
    page->refrehData();
    ASSERT_TRUE(runUntil([&] { return !page->viewModel->sectionModels[6]->myAlbums.empty(); }));
    driver().runUntilIdle();
    ASSERT_TRUE(tapItem(page, 0, 6));
    auto album = top<QMSpecialViewController>();
    ASSERT_TRUE(album);
    EXPECT_TRUE(album->isFromMyAlbum);
    EXPECT_EQ(album->album_id(), "300");
    album.reset();
    backTo(page);
}

TEST_F(HomePageTest, MoreButtonsOpenTheListsAndSendTheirEventsAfterThePush) {
    auto page = openHome(fullPage(), 2);
    struct MoreCase {
        NSInteger section;
        std::function<bool(const std::shared_ptr<UIViewController>&)> check;
        std::vector<std::string> events;
    };
    auto list = [](long kind, std::string category, std::string mob) {
        return [=](const std::shared_ptr<UIViewController>& s) {
            auto d = std::dynamic_pointer_cast<QMHomeMoreCourseListViewController>(s);
            return d && d->moreCourseType == kind && d->categoryId == category && d->mobTypeString == mob && d->currentLevel == 2;
        };
    };
    const std::vector<MoreCase> cases = {
        {2, [](auto& s) { return s && std::dynamic_pointer_cast<QMBestShowViewController>(s) && s->title() == "高手秀场"; },
         {R"(home_video_best_show_12 {"videoId":"video_more"})", "home_video_more"}},
        {3, list(0, "5", "home_hot_video_more"), {R"(home_video_course_5 {"videoId":"video_more"})", "home_hot_video_more"}},
        {4, list(1, "6", "home_cartoonspecial_more"), {R"(home_video_album_6 {"videoId":"video_more"})", "home_cartoonspecial_more"}},
        {5, [](auto& s) { return std::dynamic_pointer_cast<QMLatestFeedViewController>(s) != nullptr; },
         {R"(home_video_show_8 {"videoId":"video_more"})", "home_newdub"}},
        {7, list(4, "10", "home_hot_video_more"), {R"(home_video_month_hot_course_10 {"videoId":"video_more"})", "home_hot_video_more"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        resetEvents();
        auto footer = footerOf(page, c.section);
        ASSERT_TRUE(footer);
        driver().advance(1);
        ASSERT_TRUE(driver().tap(footer->moreButton));
        driver().runUntilIdle();
        EXPECT_TRUE(c.check(topScreen()));
        EXPECT_EQ(eventsSent(), c.events);
        backTo(page);
    }
    // A course section with an unlisted title sends no plain event.
    Json other = Json::array({section("55", "course", "其他", courses(1, 2))});
    api().onEnvelope(QMHomeEndpoints::homeIndex, 1, "ok", homeData(other));
    page->refrehData();
    ASSERT_TRUE(runUntil([&] { return page->viewModel->numberOfSections() == 1; }));
    driver().runUntilIdle();
    resetEvents();
    auto footer = footerOf(page, 0);
    ASSERT_TRUE(footer);
    driver().advance(1);
    ASSERT_TRUE(driver().tap(footer->moreButton));
    driver().runUntilIdle();
    EXPECT_TRUE(list(0, "55", "")(topScreen()));
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{R"(home_video_course_55 {"videoId":"video_more"})"}));
    backTo(page);
    expectReleasedAfterPop(page);
}

TEST_F(HomePageTest, ChannelEntrancesBannersAndAvatarsOpenTheirTargets) {
    auto page = openHome(fullPage());
    auto channel = std::dynamic_pointer_cast<QMHomeChannelCollectionViewCell>(
        pageList(page)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 1)));
    ASSERT_TRUE(channel);
    channel->layoutIfNeeded();
    auto tapEntrance = [&](NSInteger index) {
        channel->collectionView->layoutIfNeeded();
        auto tile = channel->collectionView->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(index, 0));
        driver().advance(1);
        EXPECT_TRUE(tile && driver().tap(tile));
        driver().runUntilIdle();
    };
    // "sign" without a login: the login screen, no event.
    resetEvents();
    tapEntrance(2);
    EXPECT_EQ(loginScreensShown(), 1u);
    for (const auto& e : eventsSent()) EXPECT_NE(e, "home_sign_in");
    backTo(page);
    // "h5entrance" without an address: nothing.
    tapEntrance(3);
    EXPECT_EQ(topScreen(), page);
    // "course": the course list of the entrance's category.
    tapEntrance(0);
    auto list = top<QMHomeMoreCourseListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->categoryId, "70");
    EXPECT_EQ(list->title(), "课程");
    list.reset();
    backTo(page);
    // "vip_index": the second module page.
    resetEvents();
    tapEntrance(1);
    EXPECT_TRUE(top<QMVIPAreaHomeViewController>());
    EXPECT_EQ(eventsSent().back(), "home_VIP");
    backTo(page);
    // Logged in, "sign" opens the clock-in screen.
    logIn();
    tapEntrance(2);
    EXPECT_TRUE(top<QMClockInViewController>());
    EXPECT_EQ(eventsSent().back(), "home_sign_in");
    backTo(page);

    // The banner's album opens with its id; the page is numbered from 1.
    resetEvents();
    ASSERT_TRUE(tapItem(page, 0, 0));
    auto album = top<QMSpecialViewController>();
    ASSERT_TRUE(album);
    EXPECT_EQ(album->album_id(), "31");
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{R"(home_banner {"clickword":"banner1"})"}));
    album.reset();
    backTo(page);

    // An author's avatar opens the author's page with the module's event; one's own opens nothing.
    auto work = std::dynamic_pointer_cast<QMHomeBestShowCollectionViewCell>(
        pageList(page)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 2)));
    ASSERT_TRUE(work);
    resetEvents();
    driver().advance(1);
    ASSERT_TRUE(driver().tap(work->touchAvatarMaskView));
    driver().runUntilIdle();
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "501");
    // The module's event, then the personal page's own as it loads.
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"home_aceshow_avatar", "potrait"}));
    person.reset();
    backTo(page);
    logIn("501");
    page->viewModel->showPersonHomePageWithUID("501", "show");
    EXPECT_EQ(topScreen(), page);
    EXPECT_EQ(eventsSent().back(), "home_newdub_avatar");
    expectReleasedAfterPop(page);
}

struct BannerCase {
    Json advert;
    std::function<bool(const std::shared_ptr<UIViewController>&)> check;
    std::vector<std::string> events;
};

TEST_F(HomePageTest, BannerTargetsByType) {
    logIn();
    auto page = openHome(Json::array({section("5", "course", "热门视频", courses(1, 2))}));
    const std::string albumLookup = api().url("/album/lookup");
    api().on("/album/lookup", Json{{"status", 1}, {"data", {{"id", "77"}, {"title", "查到的专辑"}}}});
    const std::vector<BannerCase> cases = {
        {{{"type", "course"}, {"id", 45}, {"title", "Clip"}},
         [](auto& s) {
             auto d = std::dynamic_pointer_cast<QMDubbingPublicViewController>(s);
             return d && d->courseId() == "45" && d->title() == "Clip";
         },
         {}},
        {{{"type", "custom"}, {"url", "https://h5.example.com/a"}, {"title", "页"}, {"is_share", 1}, {"scheme_url", "https://s.example.com"}},
         [](auto& s) {
             auto d = std::dynamic_pointer_cast<QMCommonWebViewController>(s);
             return d && d->urlString == "https://h5.example.com/a" && d->needShare && d->needGoBack && d->shareUrl == "https://s.example.com";
         },
         {}},
        {{{"type", "album"}, {"url", albumLookup}},
         [](auto& s) {
             auto d = std::dynamic_pointer_cast<QMSpecialViewController>(s);
             return d && d->album_id() == "77" && d->title().empty();
         },
         {}},
        {{{"type", "third_advert"}, {"son_type", "baidu"}}, [&](auto& s) { return s == page; }, {R"(home_banner_adver {"click":"baidu"})"}},
        {{{"type", "third_advert"}, {"son_type", "inmobi"}}, [&](auto& s) { return s == page; }, {}},
        {{{"type", "video"}}, [&](auto& s) { return s == page; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.advert.dump());
        resetEvents();
        page->viewModel->parseSliderModel(QMModelAdapter::modelOfClass<QMAdvertisementModel>(c.advert));
        ASSERT_TRUE(runUntil([&] { return c.check(topScreen()); }));
        EXPECT_EQ(eventsSent(), c.events);
        backTo(page);
    }
    // An album lookup is sent only to the API server: it carries the user's token.
    const auto before = api().count("/album/lookup");
    page->viewModel->parseSliderModel(QMModelAdapter::modelOfClass<QMAdvertisementModel>({{"type", "album"}, {"url", "https://elsewhere.example.com/album"}}));
    driver().runUntilIdle();
    EXPECT_EQ(api().count("/album/lookup"), before);
    EXPECT_EQ(topScreen(), page);
    // "advert" opens the address outside the application.
    page->viewModel->parseSliderModel(QMModelAdapter::modelOfClass<QMAdvertisementModel>({{"type", "advert"}, {"url", "https://ad.example.com/x"}}));
    ASSERT_FALSE(UIApplication::sharedApplication().openedURLs().empty());
    EXPECT_EQ(UIApplication::sharedApplication().openedURLs().back(), "https://ad.example.com/x");
    expectReleasedAfterPop(page);
}

// --- version check, guide, rating prompt ---

TEST_F(HomePageTest, VersionCheckStoresTheClockOffsetAndOffersUpdatesByFloatComparison) {
    setInfo("versionCode", "4.9");
    struct VersionCase {
        std::string code;
        Json keyupdate;
        std::string alertTitle;   // "" for none
    };
    const std::vector<VersionCase> cases = {
        {"4.10", nullptr, ""},
        {"5.0", nullptr, "检测到新版本"},
        {"5.0", 0, "检测到新版本"},
        {"5.0", 1, "本次版本为重要更新，旧版本可能会引起无法使用和崩溃错误，请您更新"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + " " + c.keyupdate.dump());
        NSUserDefaults::standardUserDefaults()->removeObjectForKey("passVersion");
        const long long now = static_cast<long long>(std::trunc(Clock::now()));
        Json data{{"version", "5.0.0"}, {"versioncode", c.code}, {"info", "新功能"}, {"timestamp", now + 1000}, {"needshow", 1}};
        if (!c.keyupdate.is_null()) data["keyupdate"] = c.keyupdate;
        api().onEnvelope(QMWorksEndpoints::version, 1, "ok", data);
        int posted = 0;
        auto token = NSNotificationCenter::defaultCenter().addObserver("kAppFeaturesNeedShowDidChangeNotification",
                                                                       [&](const NSNotification&) { ++posted; });
        const auto before = api().count(QMWorksEndpoints::version);
        auto page = openHome(Json::array({section("5", "course", "热门视频", courses(1, 2))}));
        ASSERT_TRUE(waitForRequest("show_getVersion", before + 1));
        ASSERT_TRUE(runUntil([&] { return posted == 1; }));
        driver().runUntilIdle();
        const long long offset = longLongValue(NSUserDefaults::standardUserDefaults()->objectForKey("KSeverClientTimeStamp"));
        EXPECT_NEAR(static_cast<double>(offset), 1000, 1);
        EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("kQMAppNotReviewStatusKey"));
        auto alerts = UIAlertView::visibleAlertViews();
        if (c.alertTitle.empty()) {
            EXPECT_TRUE(alerts.empty());
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0]->title, c.alertTitle);
            EXPECT_EQ(alerts[0]->message, "新功能");
            if (c.keyupdate == 1) {
                screenshot("home_forced_update");
                // The forced alert comes back after the store page.
                const auto opened = UIApplication::sharedApplication().openedURLs().size();
                ASSERT_TRUE(driver().tapText("更新"));
                ASSERT_TRUE(waitForRequest("show_getVersion", before + 2));
                ASSERT_TRUE(runUntil([] { return UIAlertView::visibleAlertViews().size() == 1; }));
                EXPECT_EQ(UIApplication::sharedApplication().openedURLs().size(), opened + 1);
                UIAlertView::visibleAlertViews()[0]->dismissWithClickedButtonIndex(0, false);
            } else {
                // "不再提示" passes this version.
                ASSERT_TRUE(driver().tapText("不再提示"));
                driver().runUntilIdle();
                EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("passVersion"), "5.0.0");
            }
        }
        driver().runUntilIdle();
        expectReleasedAfterPop(page);
    }
    // A passed version's optional alert is not offered again.
    api().onEnvelope(QMWorksEndpoints::version, 1, "ok", Json{{"version", "5.0.0"}, {"versioncode", "5.0"}, {"timestamp", 0}});
    NSUserDefaults::standardUserDefaults()->setObject("5.0.0", "passVersion");
    auto page = openHome(Json::array({section("5", "course", "热门视频", courses(1, 2))}));
    ASSERT_TRUE(runUntil([&] { return api().count(QMWorksEndpoints::version) >= 1; }));
    driver().runUntilIdle();
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
    expectReleasedAfterPop(page);
}

TEST_F(HomePageTest, TheNextSignedRequestCarriesTheServerClockOffset) {
    const long long now = static_cast<long long>(std::trunc(Clock::now()));
    api().onEnvelope(QMWorksEndpoints::version, 1, "ok", Json{{"versioncode", "0"}, {"timestamp", now + 1000}, {"needshow", 0}});
    auto page = openHome(Json::array({section("5", "course", "热门视频", courses(1, 2))}));
    ASSERT_TRUE(runUntil([] { return NSUserDefaults::standardUserDefaults()->objectForKey("KSeverClientTimeStamp").is_number(); }));
    page->refrehData();
    ASSERT_TRUE(waitForRequest("home_index", 2));
    const long long sent = longLongValue(api().last(QMHomeEndpoints::homeIndex).query("timestamp"));
    EXPECT_NEAR(static_cast<double>(sent - static_cast<long long>(std::trunc(Clock::now()))), 1000, 2);
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->boolForKey("kQMAppNotReviewStatusKey"));
    expectReleasedAfterPop(page);
}

TEST_F(HomePageTest, RatingPromptComesOncePerVersionAfterTheUseTime) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(false, "kAppUseAlertIsShow");
    defaults->setBool(false, "kAppUseTimeCommentTipDidShow");
    auto page = openHome(Json::array({section("5", "course", "热门视频", courses(1, 2))}));
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
    defaults->setBool(true, "kAppUseAlertIsShow");
    NSNotificationCenter::defaultCenter().post("kAppUseTimeCommentTipDidShowNotification");
    driver().runUntilIdle();
    auto alerts = UIAlertView::visibleAlertViews();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message, "程序猿哥哥没日没夜开发，客官给个五星好评吧(^o^)/~");
    EXPECT_TRUE(defaults->boolForKey("kAppUseTimeCommentTipDidShow"));
    resetEvents();
    const auto opened = UIApplication::sharedApplication().openedURLs().size();
    ASSERT_TRUE(driver().tapText("好评一下"));
    driver().runUntilIdle();
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"praise_determine"}));
    EXPECT_EQ(UIApplication::sharedApplication().openedURLs().size(), opened + 1);
    // Not again: neither by the notification nor at the next appearance.
    NSNotificationCenter::defaultCenter().post("kAppUseTimeCommentTipDidShowNotification");
    page->viewDidAppear(false);
    driver().runUntilIdle();
    EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
    expectReleasedAfterPop(page);
}

TEST_F(HomePageTest, TextbookGuideShowsASecondAfterTheReplyAndGoesForGoodWhenTapped) {
    auto page = openWithTextbookGuideDue();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->myCourseGuideImageView);
    EXPECT_EQ(page->myCourseGuideImageView->frame().size, (CGSize{190, 67}));
    screenshot("home_textbook_guide");
    ASSERT_TRUE(driver().tap(page->myCourseGuideImageView));
    driver().runUntilIdle();
    EXPECT_FALSE(page->myCourseGuideImageView);
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("kFirstInstallHomePageGuideMyAlbum"));
    EXPECT_GT(pageList(page)->contentOffset().y, 0);
    page->initGuideView();
    EXPECT_FALSE(page->myCourseGuideImageView);
    expectReleasedAfterPop(page);
}

// The textbook guide keeps its place (centred, its centre 44.5 above the page's bottom) at
// every width, and the list ends above the strip it stands in: no course, title or button of
// the list lies under it; once it has gone the list takes the whole page again.
class TextbookGuideWidthTest : public ScreenWidthTest<HomePageTest> {};
INSTANTIATE_TEST_SUITE_P(Widths, TextbookGuideWidthTest, kScreenWidths);

TEST_P(TextbookGuideWidthTest, TheGuideCoversNothingOfTheList) {
    auto page = openWithTextbookGuideDue();
    ASSERT_TRUE(page);
    driver().runUntilIdle();
    auto guide = page->myCourseGuideImageView;
    ASSERT_TRUE(guide);
    const CGRect bounds = page->view()->bounds();
    EXPECT_EQ(guide->center(), (CGPoint{GetParam() / 2, bounds.size.height - 44.5}));
    EXPECT_EQ(driver().textsCoveredBy(guide), std::vector<std::string>{});
    const CGRect area = guide->convertRect(guide->bounds(), nullptr);
    ASSERT_FALSE(pageList(page)->visibleCells().empty());
    for (const auto& cell : pageList(page)->visibleCells()) {
        if (!driver().isVisible(cell)) continue;
        EXPECT_FALSE(CGRectIntersectsRect(CGRectIntersection(cell->convertRect(cell->bounds(), nullptr),
                                                             pageList(page)->convertRect(pageList(page)->bounds(), nullptr)),
                                          area));
    }
    screenshot("home_textbook_guide_" + std::to_string(static_cast<int>(GetParam())));
    ASSERT_TRUE(driver().tap(guide));
    driver().runUntilIdle();
    page->view()->layoutIfNeeded();
    EXPECT_FALSE(page->myCourseGuideImageView);
    EXPECT_EQ(pageList(page)->frame(), bounds);
    expectReleasedAfterPop(page);
}

}  // namespace
