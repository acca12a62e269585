// The material page: its requests and what each reply fills, the loading and failed states,
// the preview player, starting a dubbing, collecting, sharing and the screens its taps open.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/net/Reachability.h"
#include "platform/device/OtherApps.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewInspection.h"
#include "src/studio/material/QMDubbingPublicBuyRaiderView.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/publish/QMPublishScreens.h"
#include "src/publish/QMShareView.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/studio/api/QMCourseReplyModels.h"
#include "src/studio/api/QMDubEvaluationScoreBonusModel.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMDubbingPublicModel.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/api/QMLatestDubberModel.h"
#include "src/studio/QMMyDubbingViewController.h"
#include "src/studio/api/QMStudioEndpoints.h"
#include "src/studio/material/QMAboutCourseView.h"
#include "src/studio/material/QMDubbingPublicBottomView.h"
#include "src/studio/material/QMDubbingRankView.h"
#include "src/studio/material/QMLatestDubberView.h"
#include "src/studio/material/QMNewDubbingIntroView.h"
#include "src/studio/material/QMCourseIntrolView.h"
#include "src/studio/material/QMRankView.h"
#include "src/studio/material/QMStarDubbingView.h"
#include "src/foundation/controls/QMCollectionButton.h"
#include "src/studio/material/QMShareButton.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/media/MediaFixtures.h"

namespace {

Json materialDetail(const Json& changes = Json::object()) {
    Json detail{{"id", "301"},
                {"title", "Frozen: Let it go"},
                {"pic", ""},
                {"video_srt", ""},
                {"video", "http://cdn.example/301.mp4"},
                {"audio", "http://cdn.example/301.mp3"},
                {"subtitle_en", "http://cdn.example/301.srt"},
                {"if_subtitle", "1"},
                {"dif_level", 3},
                {"description", "Elsa sings on the mountain."},
                {"editors", Json::array({{{"uid", "901"}, {"nickname", "Anna"}, {"title", "编辑"}},
                                         {{"uid", "0"}, {"nickname", "Kristoff"}, {"title", "上传"}}})},
                {"copy", "版权归原作者所有"},
                {"feedback_url", "http://example.com/feedback/301"},
                {"coure_url", "http://example.com/share/301"},
                {"skip_url", ""},
                {"album_id", ""},
                {"isalbum", 0},
                {"pelmo", 0},
                {"is_strate", 1},
                {"strate_pic", ""},
                {"strate_url", "http://example.com/strategy/301"},
                {"is_score", 3},
                {"score_weight", Json::array({{{"low", 0}, {"height", 60}, {"weight", 1.2}}})},
                {"show_peoples", 1234}};
    for (auto& [key, value] : changes.items()) detail[key] = value;
    return detail;
}

Json rankRows(int count) {
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", std::to_string(500 + i)}, {"nickname", "配音" + std::to_string(i + 1)}, {"avatar", ""},
                        {"supports", 12345 - i * 3000}, {"create_time", "2026-12-1" + std::to_string(i % 10) + " 10:00"}});
    return rows;
}

Json dubberRows(int count) {
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", std::to_string(700 + i)}, {"uid", std::to_string(800 + i)}, {"nickname", "Dubber" + std::to_string(i)},
                        {"avatar", ""}, {"create_time", 1765000000}});
    return rows;
}

Json relatedRows(int count) {
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) rows.push_back({{"id", std::to_string(400 + i)}, {"title", "Related " + std::to_string(i)}, {"pic", ""}});
    return rows;
}

class MaterialPageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
        registerPeopleRoutes();
        registerPublishRoutes();   // share buttons open the share panel
        if (HasFatalFailure()) return;
        QMVideoPlayerView::resetForTests();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("material-test", 0, "test");
        serveSections();
    }
    void TearDown() override {
        clipServer.stop();
        QMVideoPlayerView::resetForTests();
        ScreenTest::TearDown();
    }
    // A clip made by the test, served with ranges as the CDN would; returns its URL.
    std::string serveClip() {
        const std::string path = file("clip.mp4");
        media_fixtures::VideoParams params;
        params.seconds = 2;
        params.width = 160;
        params.height = 90;
        media_fixtures::writeVideo(path, params);
        auto bytes = std::make_shared<std::string>();
        for (auto b : media_fixtures::readFile(path)) bytes->push_back(char(b));
        clipServer.route("GET", "/clip.mp4", [bytes](const LoopbackRequest&, LoopbackResponse& response) {
            response.contentType = "video/mp4";
            response.contentLength = bytes->size();
            response.provider = [bytes](std::uint64_t offset, std::size_t max, std::string& out) {
                if (offset >= bytes->size()) return true;
                out.append(*bytes, offset, std::min<std::size_t>(max, bytes->size() - offset));
                return true;
            };
        });
        EXPECT_TRUE(clipServer.start());
        return clipServer.baseURL() + "/clip.mp4";
    }
    LoopbackHTTPServer clipServer;
    void serveSections(int ranks = 3, int dubbers = 4, int related = 5) {
        api().onEnvelope(QMStudioEndpoints::courseShows, 1, "", rankRows(ranks));
        api().onEnvelope(QMStudioEndpoints::latestDubbers, 1, "", dubberRows(dubbers));
        api().onEnvelope(QMStudioEndpoints::relatedCourses, 1, "", relatedRows(related));
        api().onEnvelope("course_check_collect", 1, "", Json{{"is_collect", true}});
    }
    std::shared_ptr<QMDubbingPublicViewController> openPage(const std::string& courseId = "301",
                                                            const std::function<void(QMDubbingPublicViewController&)>& setUp = {}) {
        auto page = std::make_shared<QMDubbingPublicViewController>();
        page->setCourseId(courseId);
        if (setUp) setUp(*page);
        pushScreen(page);
        return page;
    }
    // Waits until the detail and the three section requests have been answered.
    void waitForSections(const std::shared_ptr<QMDubbingPublicViewController>& page, std::size_t rounds = 1) {
        ASSERT_TRUE(waitForRequest(QMStudioEndpoints::relatedCourses, rounds));
        ASSERT_TRUE(runUntil([&] {
            return driver().find(QMMaterialIds::relatedCourses, page)->aboutCourseDataArray.size() > 0 || !driver().find(QMMaterialIds::noRelatedLabel, page)->isHidden();
        }));
        // The rank reply keeps the page alive until it has run: wait for it too.
        ASSERT_TRUE(waitForRequest(QMStudioEndpoints::courseShows, rounds));
        ASSERT_TRUE(runUntil([&] {
            return !driver().find(QMMaterialIds::rankList, page)->rankList.empty() || !driver().find(QMMaterialIds::noRankLabel, page)->isHidden() || page->rankHeight == 0;
        }));
        driver().runUntilIdle();
        page->view()->layoutIfNeeded();
    }
    bool hudShows(const std::string& text) { return driver().findText(text) != nullptr; }
    // A view inside one of the page's parts.
    template <class P, class V>
    std::shared_ptr<V> part(const std::shared_ptr<QMDubbingPublicViewController>& page, const UIViewId<P>& in, const UIViewId<V>& id,
                            CallSite where = CallSite::here()) {
        auto container = driver().find(in, page, where);
        return container ? driver().find(id, container, where) : nullptr;
    }
};

TEST_F(MaterialPageTest, LoadsTheDetailThenTheSectionsWithTheirParameters) {
    logIn("1001");
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail({{"pelmo", 1}}));
    auto page = openPage();
    waitForSections(page);

    EXPECT_EQ(api().last(QMStudioEndpoints::courseDetail).query("course_id"), "301");
    auto check = api().last("course_check_collect");
    EXPECT_EQ(check.query("course_id"), "301");
    EXPECT_EQ(check.query("uid"), "1001");
    EXPECT_FALSE(check.hasQuery("album_id"));
    EXPECT_FALSE(check.query("auth_token").empty());
    auto rank = api().last(QMStudioEndpoints::courseShows);
    EXPECT_EQ(rank.query("course_id"), "301");
    EXPECT_EQ(rank.query("pelmo"), "1");
    EXPECT_EQ(rank.query("start"), "0");
    EXPECT_EQ(rank.query("rows"), "20");
    EXPECT_EQ(api().last(QMStudioEndpoints::latestDubbers).query("course_id"), "301");
    auto related = api().last(QMStudioEndpoints::relatedCourses);
    EXPECT_FALSE(related.hasQuery("album_id"));
    EXPECT_EQ(related.query("start"), "0");
    EXPECT_EQ(related.query("rows"), "20");
    EXPECT_EQ(related.query("pelmo"), "1");
    ASSERT_TRUE(runUntil([&] { return driver().find(QMMaterialIds::bottomBar, page)->collected(); }));
    EXPECT_EQ(part(page, QMMaterialIds::bottomBar, QMMaterialBottomIds::collectButton)->currentTitle(), "已收藏");
    // Each of the two buttons shows its icon just before its title.
    driver().find(QMMaterialIds::bottomBar, page)->layoutIfNeeded();
    for (const auto& button : {part(page, QMMaterialIds::bottomBar, QMMaterialBottomIds::collectButton), part(page, QMMaterialIds::bottomBar, QMMaterialBottomIds::shareButton)}) {
        button->layoutIfNeeded();
        const CGRect icon = button->imageView()->frame(), title = button->titleLabel()->frame();
        const CGFloat gap = title.origin.x - (icon.origin.x + icon.size.width);
        EXPECT_LT(icon.origin.x, title.origin.x) << button->currentTitle();
        EXPECT_LE(gap, 8) << button->currentTitle();
    }

    // What the replies filled.
    EXPECT_EQ(page->title(), "Frozen: Let it go");
    EXPECT_FALSE(shownLoading(page));
    EXPECT_EQ(driver().find(QMMaterialIds::raider, page)->frame().size.height, 70);
    EXPECT_EQ(driver().find(QMMaterialIds::raider, page)->frame().origin.y, 92 + 10);
    EXPECT_EQ(part(page, QMMaterialIds::latestDubbers, QMLatestDubberIds::title)->text(), "共有1234人完成配音");
    ASSERT_TRUE(runUntil([&] { return driver().find(QMMaterialIds::latestDubbers, page)->modelArray.size() == 4; }));
    EXPECT_EQ(driver().find(QMMaterialIds::rankList, page)->frame().size.height, 218);
    EXPECT_EQ(driver().find(QMMaterialIds::relatedCourses, page)->aboutCourseDataArray.size(), 5u);
    EXPECT_TRUE(driver().find(QMMaterialIds::noRankLabel, page)->isHidden());
    EXPECT_TRUE(driver().find(QMMaterialIds::noRelatedLabel, page)->isHidden());
    ASSERT_TRUE(page->navigationItem()->rightBarButtonItem());

    // The introduction expands to its full text.
    ASSERT_TRUE(driver().tap(part(page, QMMaterialIds::intro, QMMaterialIntroIds::expandButton)));
    page->view()->layoutIfNeeded();
    EXPECT_EQ(driver().find(QMMaterialIds::intro, page)->frame().size.height, driver().find(QMMaterialIds::intro, page)->fullHeight);
    EXPECT_GT(driver().find(QMMaterialIds::intro, page)->fullHeight, 92);
    screenshot("material_page_loaded");
    driver().dragToBottom(driver().find(QMMaterialIds::contentScroll, page));
    screenshot("material_page_loaded_scrolled");
    expectReleasedAfterPop(page);
}

TEST_F(MaterialPageTest, AGuestSendsNoCollectCheckAndEmptySectionsShowTheirNotes) {
    serveSections(0, 0, 0);
    api().onEnvelope(QMStudioEndpoints::courseShows, 1, "", nullptr);
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail({{"is_strate", 0}}));
    auto page = openPage();
    waitForSections(page);
    ASSERT_TRUE(runUntil([&] { return !driver().find(QMMaterialIds::noRankLabel, page)->isHidden(); }));
    EXPECT_EQ(api().count("course_check_collect"), 0u);
    EXPECT_EQ(driver().find(QMMaterialIds::raider, page)->frame().size.height, 0);
    EXPECT_EQ(driver().find(QMMaterialIds::raider, page)->frame().origin.y, 92);
    EXPECT_FALSE(driver().find(QMMaterialIds::noRelatedLabel, page)->isHidden());
    EXPECT_FALSE(part(page, QMMaterialIds::latestDubbers, QMLatestDubberIds::empty)->isHidden());
    page->view()->layoutIfNeeded();
    screenshot("material_page_empty_sections");
    expectReleasedAfterPop(page);
}

// The bottom bar's actions stand apart at 320 and 375 points: the share button ends before the
// start button, with room between "分享" and it, and the start button's title shows whole.
TEST_F(MaterialPageTest, TheBottomBarsActionsStandApartAndNothingLiesOffTheScreen) {
    for (CGFloat width : {320.0, 375.0}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail({{"pelmo", 1}}));
        auto page = openPage();
        waitForSections(page);
        auto bar = driver().find(QMMaterialIds::bottomBar, page);
        bar->layoutIfNeeded();
        auto& share = *driver().find(QMMaterialBottomIds::shareButton, bar);
        auto& start = *driver().find(QMMaterialBottomIds::startDubbingButton, bar);
        share.layoutIfNeeded();
        start.layoutIfNeeded();
        const CGRect shareTitle = share.titleLabel()->convertRect(share.titleLabel()->drawnTextRect(), nullptr);
        const CGRect startBox = start.convertRect(start.bounds(), nullptr);
        // Apart as buttons (a tap on one never lands on the other) and as texts.
        EXPECT_FALSE(CGRectIntersectsRect(share.convertRect(share.bounds(), nullptr), startBox));
        EXPECT_GE(startBox.origin.x - CGRectGetMaxX(shareTitle), 10);
        EXPECT_LE(CGRectGetMaxX(startBox), width);
        EXPECT_FALSE(start.titleLabel()->textIsCut());
        // Nothing on the page lies partly off the screen: the player's spinner, shown before
        // the player had its size, stands at the player's centre.
        for (const auto& finding : ViewInspection::viewsOutsideTheScreen()) ADD_FAILURE() << finding.describe();
        if (width == 320) screenshot("material_page_bottom_bar_320");
        expectReleasedAfterPop(page);
    }
}

TEST_F(MaterialPageTest, RankAreaFollowsTheReply) {
    struct Case { Json data; double height; bool note; };
    const Case cases[] = {{rankRows(3), 218, false}, {rankRows(20), 1238, false}, {Json::array(), 0, false}, {nullptr, 40, true}};
    for (const auto& c : cases) {
        api().onEnvelope(QMStudioEndpoints::courseShows, 1, "", c.data);
        api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail());
        auto page = openPage();
        waitForSections(page);
        ASSERT_TRUE(runUntil([&] { return driver().find(QMMaterialIds::rankList, page)->rankList.size() == (c.data.is_array() ? c.data.size() : 0) &&
                                          (!c.note || !driver().find(QMMaterialIds::noRankLabel, page)->isHidden()) &&
                                          (c.data != Json::array() || page->rankHeight == 0); }));
        page->view()->layoutIfNeeded();
        EXPECT_EQ(driver().find(QMMaterialIds::rankList, page)->frame().size.height, c.height) << c.data.dump();
        EXPECT_EQ(driver().find(QMMaterialIds::noRankLabel, page)->isHidden(), !c.note);
        const double latestBottom = driver().find(QMMaterialIds::latestDubbers, page)->frame().origin.y + 120;
        EXPECT_EQ(driver().find(QMMaterialIds::rankList, page)->frame().origin.y, latestBottom + (c.height == 0 ? 0 : 10));
        expectReleasedAfterPop(page);
    }
}

TEST_F(MaterialPageTest, RankRowsShowMedalsNumbersAndLikes) {
    EXPECT_EQ(QMDubbingRankView::getRankHeightWithDubberCount(3), 218);
    EXPECT_EQ(QMDubbingRankView::getRankHeightWithDubberCount(20), 1238);
    EXPECT_EQ(QMDubbingRankTableViewCell::supportsToString(9999), "9999");
    EXPECT_EQ(QMDubbingRankTableViewCell::supportsToString(10000), "1.00万");
    EXPECT_EQ(QMDubbingRankTableViewCell::supportsToString(12345), "1.23万");

    api().onEnvelope(QMStudioEndpoints::courseShows, 1, "", rankRows(5));
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail());
    auto page = openPage();
    waitForSections(page);
    ASSERT_TRUE(runUntil([&] { return driver().find(QMMaterialIds::rankList, page)->rankList.size() == 5; }));
    page->view()->layoutIfNeeded();
    auto table = part(page, QMMaterialIds::rankList, QMDubbingRankIds::list);
    table->layoutIfNeeded();
    for (long row = 0; row < 5; ++row) {
        auto cell = std::dynamic_pointer_cast<QMDubbingRankTableViewCell>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(driver().find(QMDubbingRankCellIds::medal, cell)->isHidden(), row >= 3);
        if (row >= 3) {
            EXPECT_EQ(driver().find(QMDubbingRankCellIds::place, cell)->text(), std::to_string(row + 1));
        }
        EXPECT_EQ(cell->separatorInset.left > 100, row == 4);
    }
    // A row opens its work.
    auto cell = std::dynamic_pointer_cast<QMDubbingRankTableViewCell>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    driver().dragScrollView(driver().find(QMMaterialIds::contentScroll, page), {0, -300}, 0.2, true);
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingRankCellIds::name, cell)));
    driver().runUntilIdle();
    auto work = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingID(), 501);
    EXPECT_FALSE(QMVideoPlayerView::sharedInstance()->isPlaying());
    expectReleasedAfterPop(work);
    expectReleasedAfterPop(page);
}

TEST_F(MaterialPageTest, ACachedDetailThenTheServersLeaveOneSetOfSections) {
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail({{"title", "First"}}));
    auto first = openPage();
    waitForSections(first);
    expectReleasedAfterPop(first);

    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail({{"title", "Second"}}));
    auto page = openPage();
    ASSERT_TRUE(waitForRequest(QMStudioEndpoints::relatedCourses, 3));
    ASSERT_TRUE(runUntil([&] { return page->session.dubbingModel && page->session.dubbingModel->couserTitle == "Second"; }));
    ASSERT_TRUE(runUntil([&] { return api().count(QMStudioEndpoints::relatedCourses) == 3; }));
    driver().runUntilIdle();
    ASSERT_TRUE(runUntil([&] { return driver().find(QMMaterialIds::relatedCourses, page)->aboutCourseDataArray.size() == 5; }));
    ASSERT_TRUE(waitForRequest(QMStudioEndpoints::courseShows, 3));
    driver().runUntilIdle();
    ASSERT_TRUE(runUntil([&] { return driver().find(QMMaterialIds::rankList, page)->rankList.size() == 3; }));
    EXPECT_EQ(part(page, QMMaterialIds::relatedCourses, QMAboutCourseIds::courses)->numberOfItemsInSection(0), 5);
    EXPECT_EQ(page->navigationItem()->rightBarButtonItems().size(), 1u);
    EXPECT_EQ(page->title(), "Second");
    expectReleasedAfterPop(page);
}

TEST_F(MaterialPageTest, AFailedDetailShowsTheFailedStateWithOneRetry) {
    api().onEnvelope(QMStudioEndpoints::courseDetail, 0, "课程已下架");
    auto page = openPage();
    ASSERT_TRUE(waitForRequest(QMStudioEndpoints::courseDetail));
    ASSERT_TRUE(runUntil([&] { return driver().findText("课程已下架") != nullptr; }));
    EXPECT_TRUE(shownLoading(page));
    screenshot("material_page_failed");

    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail());
    ASSERT_TRUE(driver().tapText("重新加载"));
    ASSERT_TRUE(waitForRequest(QMStudioEndpoints::courseDetail, 2));
    waitForSections(page);
    EXPECT_EQ(api().count(QMStudioEndpoints::courseDetail), 2u);
    EXPECT_FALSE(shownLoading(page));
    expectReleasedAfterPop(page);
}

TEST_F(MaterialPageTest, ADetailWithoutAReplyOrWithoutACourseIdShowsTheFailedState) {
    api().fail(QMStudioEndpoints::courseDetail, 500);
    auto page = openPage();
    ASSERT_TRUE(waitForRequest(QMStudioEndpoints::courseDetail));
    ASSERT_TRUE(runUntil([&] { return driver().findText("重新加载") != nullptr; }));
    expectReleasedAfterPop(page);

    // A link without "couserId" asks for nothing.
    auto linked = std::make_shared<QMDubbingPublicViewController>();
    linked->initControllerWithParameters(Json{{"other", 1}});
    EXPECT_EQ(linked->courseId(), "(null)");
    pushScreen(linked);
    driver().runUntilIdle();
    EXPECT_NE(driver().findText("重新加载"), nullptr);
    ASSERT_TRUE(driver().tapText("重新加载"));
    driver().runUntilIdle();
    EXPECT_EQ(api().count(QMStudioEndpoints::courseDetail), 1u);
    expectReleasedAfterPop(linked);
}

TEST_F(MaterialPageTest, LinksAndPushesNameTheCourse) {
    struct Case { Json parameters; bool push; const char* id; };
    const Case cases[] = {{Json{{"couserId", 301}}, false, "301"}, {Json{{"couserId", "302"}}, false, "302"},
                          {Json{{"tyid", 303}}, true, "303"}, {Json{{"tyid", "304"}}, true, "304"}, {Json{{"id", "9"}}, true, "(null)"}};
    for (const auto& c : cases) {
        QMDubbingPublicViewController page;
        if (c.push) page.initControllerWithRemoteNotificationParameters(c.parameters);
        else page.initControllerWithParameters(c.parameters);
        EXPECT_EQ(page.courseId(), c.id);
    }
}

TEST_F(MaterialPageTest, TheAlbumPagesAlbumIdWins) {
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail({{"album_id", "5"}, {"isalbum", 1}}));
    auto page = openPage("301", [](QMDubbingPublicViewController& p) { p.albumID = "77"; });
    waitForSections(page);
    EXPECT_EQ(api().last(QMStudioEndpoints::relatedCourses).query("album_id"), "77");
    EXPECT_EQ(page->courseDetailModel->albumID, "77");
    EXPECT_EQ(page->session.dubbingModel->albumId, "77");
    EXPECT_TRUE(page->session.dubbingModel->isAlbum);
    expectReleasedAfterPop(page);
}

TEST_F(MaterialPageTest, TheDubbingModelIsMappedFromTheDetail) {
    struct Case { Json changes; bool scoringOff; long canEvaluate; bool bonus; const char* albumId; const char* skipUrl; };
    const Case cases[] = {
        {Json{{"is_score", 0}}, false, 0, false, "0", "http://voxcast"},
        {Json{{"is_score", 1}}, false, 1, false, "0", "http://voxcast"},
        {Json{{"is_score", 3}}, false, 3, true, "0", "http://voxcast"},
        {Json{{"is_score", 5}}, false, 5, true, "0", "http://voxcast"},
        {Json{{"is_score", -1}}, false, -1, false, "0", "http://voxcast"},
        {Json{{"is_score", 3}}, true, 0, false, "0", "http://voxcast"},
        {Json{{"album_id", "0"}, {"isalbum", 0}}, false, 3, true, "0", "http://voxcast"},
        {Json{{"album_id", "12"}, {"skip_url", "http://skip"}}, false, 3, true, "12", "http://skip"},
    };
    QMLoginUser::setUserID("1001");
    for (const auto& c : cases) {
        NSUserDefaults::standardUserDefaults()->setBool(c.scoringOff, "1001_evaluation_off_key");
        auto detail = QMModelAdapter::modelOfClass<QMDubbingPublicModel>(materialDetail(c.changes));
        ASSERT_TRUE(detail);
        QMDubbingPublicViewController page;
        page.voxcastUrl = "http://voxcast";
        page.isVoxcast = true;
        auto model = page.converDubbingModelWithPublicModel(detail);
        EXPECT_EQ(model->canEvaluate, c.canEvaluate) << c.changes.dump();
        EXPECT_EQ(model->scoreBonusArray.has_value(), c.bonus) << c.changes.dump();
        EXPECT_EQ(model->albumId, c.albumId);
        EXPECT_EQ(model->skipUrl, c.skipUrl);
        EXPECT_TRUE(model->isVoxcast);
        EXPECT_EQ(model->couserDubbingId, "301");
        EXPECT_EQ(model->enSubtitleSrtUrl, "http://cdn.example/301.srt");
        EXPECT_EQ(model->audio, "http://cdn.example/301.mp3");
        EXPECT_EQ(model->modifyWrongUrl, "http://example.com/feedback/301");
        EXPECT_TRUE(model->tag.empty());
        EXPECT_FALSE(model->isFromDraftBox);
    }
    // A page opened from a work takes its tag; the draft box's page (never shown) has none.
    auto detail = QMModelAdapter::modelOfClass<QMDubbingPublicModel>(materialDetail());
    QMDubbingPublicViewController fromWork;
    fromWork.detailModel = std::make_shared<QMDubbingDetailModel>();
    fromWork.detailModel->tag = "电影";
    EXPECT_EQ(fromWork.converDubbingModelWithPublicModel(detail)->tag, "电影");
    auto hidden = QMDubbingPublicViewController::sharedDubbingWithCourseID("301");
    auto model = hidden->converDubbingModelWithPublicModel(detail);
    EXPECT_TRUE(model->tag.empty());
    EXPECT_FALSE(model->isVoxcast);
    EXPECT_TRUE(model->skipUrl.empty());
}

TEST_F(MaterialPageTest, StartChecksTheNetworkTheModelAndTheSubtitle) {
    // No model yet: the detail is held back.
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail());
    api().hold(QMStudioEndpoints::courseDetail);
    auto page = openPage();
    ASSERT_TRUE(waitForRequest(QMStudioEndpoints::courseDetail));
    driver().find(QMMaterialIds::bottomBar, page)->startDubbingButtonClickAction();
    EXPECT_TRUE(hudShows("请稍候..."));
    EXPECT_EQ(top<QMDubbingPublicViewController>(), page);
    api().release(QMStudioEndpoints::courseDetail);
    // The detail reply keeps the page alive until it has run.
    ASSERT_TRUE(runUntil([&] { return page->courseDetailModel != nullptr; }));
    driver().advance(3);
    waitForSections(page);
    expectReleasedAfterPop(page);

    // A detail without an English subtitle.
    api().clearFaults(QMStudioEndpoints::courseDetail);
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail({{"subtitle_en", ""}}));
    page = openPage();
    waitForSections(page);
    ASSERT_TRUE(driver().tapText("开启配音"));
    EXPECT_TRUE(hudShows("请稍候..."));
    EXPECT_EQ(top<QMDubbingPublicViewController>(), page);
    driver().advance(3);
    expectReleasedAfterPop(page);

    // No network, even with a model.
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail());
    page = openPage("301", [](QMDubbingPublicViewController& p) {
        p.session.group = std::make_shared<QMGroupModel>();
        p.session.group->groupId = "g1";
        p.session.contestId = "c9";
    });
    waitForSections(page);
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    ASSERT_TRUE(driver().tapText("开启配音"));
    EXPECT_TRUE(hudShows("加载失败,请检查网络"));
    EXPECT_EQ(top<QMDubbingPublicViewController>(), page);
    driver().advance(3);

    // With the network back the recording screen opens with the page's model, group and contest.
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    ASSERT_TRUE(driver().tapText("开启配音"));
    driver().runUntilIdle();
    auto recording = top<QMMyDubbingViewController>();
    ASSERT_TRUE(recording);
    // The page's session goes on whole: its course, model, group task and contest.
    EXPECT_EQ(recording->session.courseId, "301");
    EXPECT_EQ(recording->session.dubbingModel, page->session.dubbingModel);
    EXPECT_EQ(recording->session.group->groupId, "g1");
    EXPECT_EQ(recording->session.contestId, "c9");
    auto events = AnalyticsRecorder::entries("MobClick", "event");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "dubbing_activity_record");
    expectReleasedAfterPop(recording);
    expectReleasedAfterPop(page);
}

TEST_F(MaterialPageTest, AGuestsCollectOpensTheLoginAndALoggedInViewerCollectsAndCancels) {
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail());
    auto page = openPage();
    waitForSections(page);
    ASSERT_TRUE(driver().tapText("收藏"));
    driver().runUntilIdle();
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(api().count("course_collect"), 0u);
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    expectReleasedAfterPop(page);

    logIn("1001");
    api().onEnvelope("course_check_collect", 1, "", Json{{"is_collect", false}});
    api().onEnvelope("course_collect", 1, "");
    api().onEnvelope("course_cancel_collect", 1, "");
    page = openPage();
    waitForSections(page);
    ASSERT_TRUE(waitForRequest("course_check_collect"));
    driver().runUntilIdle();
    ASSERT_TRUE(driver().tapText("收藏"));
    ASSERT_TRUE(waitForRequest("course_collect"));
    ASSERT_TRUE(runUntil([&] { return page->collected; }));
    EXPECT_EQ(api().last("course_collect").param("course_id"), "301");
    EXPECT_EQ(api().last("course_collect").param("uid"), "1001");
    EXPECT_EQ(part(page, QMMaterialIds::bottomBar, QMMaterialBottomIds::collectButton)->currentTitle(), "已收藏");
    ASSERT_TRUE(driver().tapText("已收藏"));
    ASSERT_TRUE(waitForRequest("course_cancel_collect"));
    ASSERT_TRUE(runUntil([&] { return !page->collected; }));
    EXPECT_EQ(part(page, QMMaterialIds::bottomBar, QMMaterialBottomIds::collectButton)->currentTitle(), "收藏");
    expectReleasedAfterPop(page);
}

TEST_F(MaterialPageTest, SharingNamesEachChannelAndHintsAtAMissingApp) {
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail());
    auto page = openPage();
    waitForSections(page);
    // The cover for the thumbnail: a picture the page already holds.
    page->shareImage->setImage(UIImage_Color::imageWithColor(UIColor::redColor(), {20, 20}));
    struct Case { const char* item; const char* channel; const char* hint; };
    const Case cases[] = {{"微信", "wechat", "尚未安装微信，无法分享"}, {"朋友圈", "friendgroup", "尚未安装微信,无法分享"},
                          {"QQ", "QQ", "尚未安装QQ，无法分享"}, {"QQ空间", "QQqzone", "尚未安装QQ，无法分享"},
                          {"新浪微博", "weibo", "尚未安装微博，无法分享"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(driver().tapText("分享"));
        driver().advance(0.3);
        ASSERT_TRUE(driver().findOf<QMShareView>());
        if (std::string(c.item) == "微信") screenshot("material_share_panel");
        ASSERT_TRUE(driver().tapText(c.item));
        driver().advance(0.3);
        driver().runUntilIdle();
        EXPECT_TRUE(hudShows(c.hint)) << c.item;
        auto events = AnalyticsRecorder::entries("MobClick", "event");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().name, "share_total");
        EXPECT_NE(events.back().detail.find(c.channel), std::string::npos) << events.back().detail;
        driver().advance(3);
    }
    // Cancelling the panel shares nothing.
    const auto before = AnalyticsRecorder::entries("MobClick", "event").size();
    ASSERT_TRUE(driver().tapText("分享"));
    driver().advance(0.3);
    ASSERT_TRUE(driver().tapText("取    消"));
    driver().advance(0.3);
    EXPECT_FALSE(driver().findOf<QMShareView>());
    EXPECT_EQ(AnalyticsRecorder::entries("MobClick", "event").size(), before + 1);   // only "Video_detail"
    expectReleasedAfterPop(page);
}

TEST_F(MaterialPageTest, TapsOpenTheirScreensAndPauseThePreview) {
    logIn("1001");
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail());
    auto page = openPage();
    waitForSections(page);

    // The correction report.
    ASSERT_TRUE(driver().tap(driver().find(QMMaterialIds::reportButton)));
    driver().runUntilIdle();
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->titleStr, "视频纠错");
    EXPECT_EQ(web->urlString, "http://example.com/feedback/301");
    expectReleasedAfterPop(web);

    // The strategy entry.
    ASSERT_TRUE(driver().tap(driver().find(QMMaterialIds::raider, page)));
    driver().runUntilIdle();
    web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, "http://example.com/strategy/301");
    expectReleasedAfterPop(web);

    // The editor's name opens his page; a credit without a positive id does nothing.
    driver().find(QMMaterialIds::intro, page)->userNameClickBlock(page->courseDetailModel->editorsArray[1]);
    driver().runUntilIdle();
    EXPECT_EQ(top<QMDubbingPublicViewController>(), page);
    driver().find(QMMaterialIds::intro, page)->userNameClickBlock(page->courseDetailModel->editorsArray[0]);
    driver().runUntilIdle();
    auto person = top<QMPersonHomePageViewController>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->userID(), "901");
    expectReleasedAfterPop(person);

    // A latest dubber opens his work.
    part(page, QMMaterialIds::latestDubbers, QMLatestDubberIds::dubbers)->layoutIfNeeded();
    auto dubber = part(page, QMMaterialIds::latestDubbers, QMLatestDubberIds::dubbers)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(2, 0));
    ASSERT_TRUE(dubber);
    ASSERT_TRUE(driver().tap(dubber));
    driver().runUntilIdle();
    auto work = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingID(), 702);
    expectReleasedAfterPop(work);

    // A related course opens another material page.
    driver().dragToBottom(driver().find(QMMaterialIds::contentScroll, page));
    part(page, QMMaterialIds::relatedCourses, QMAboutCourseIds::courses)->layoutIfNeeded();
    auto course = part(page, QMMaterialIds::relatedCourses, QMAboutCourseIds::courses)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0));
    ASSERT_TRUE(course);
    ASSERT_TRUE(driver().tap(course));
    driver().runUntilIdle();
    auto next = top<QMDubbingPublicViewController>();
    ASSERT_NE(next, page);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->courseId(), "401");
    ASSERT_TRUE(waitForRequest(QMStudioEndpoints::courseDetail, 2));
    waitForSections(next, 2);
    expectReleasedAfterPop(next);
    EXPECT_EQ(QMVideoPlayerView::sharedInstance()->superview().get(), driver().find(QMMaterialIds::videoButton, page).get());
    expectReleasedAfterPop(page);
}

TEST_F(MaterialPageTest, PreviewStartsByItselfUnlessTheSettingAsksForWiFi) {
    const std::string clip = serveClip();
    struct Case { bool setting; NetworkReachabilityStatus network; bool autoPlay; };
    const Case cases[] = {{false, NetworkReachabilityStatus::ReachableViaWWAN, true},
                          {false, NetworkReachabilityStatus::ReachableViaWiFi, true},
                          {true, NetworkReachabilityStatus::ReachableViaWiFi, true},
                          {true, NetworkReachabilityStatus::ReachableViaWWAN, false}};
    for (const auto& c : cases) {
        NSUserDefaults::standardUserDefaults()->setBool(c.setting, "VideoAutoPlay");
        Reachability::setStatusForTests(c.network);
        api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail({{"video_srt", clip}}));
        auto page = openPage();
        waitForSections(page);
        auto player = QMVideoPlayerView::sharedInstance();
        EXPECT_EQ(player->superview().get(), driver().find(QMMaterialIds::videoButton, page).get());
        EXPECT_EQ(player->isHidden(), !c.autoPlay);
        auto playIcon = driver().find(QMMaterialIds::playIcon);
        EXPECT_EQ(playIcon != nullptr && !playIcon->isHidden(), !c.autoPlay);
        EXPECT_EQ(player->isAudoPlayVideo, c.autoPlay);
        if (!c.autoPlay) {
            screenshot("material_page_cover");
            ASSERT_TRUE(driver().tap(driver().find(QMMaterialIds::videoButton, page)));
            EXPECT_FALSE(player->isHidden());
            EXPECT_TRUE(driver().find(QMMaterialIds::playIcon, page)->isHidden());
            EXPECT_EQ(player->lastLoadingStr, clip);
        } else {
            EXPECT_EQ(player->lastLoadingStr, clip);
            ASSERT_TRUE(runUntil([&] { return player->statusModel->status != 0; }));
            EXPECT_EQ(player->statusModel->status, 1);
            driver().advance(0.5);
            screenshot("material_page_playing");
        }
        expectReleasedAfterPop(page);
    }
}

TEST_F(MaterialPageTest, ThePlayerIsTakenBackAfterAPushedScreen) {
    const std::string clip = serveClip();
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", materialDetail({{"video_srt", clip}}));
    // The page tells the player whether to autoplay when it loads, and nothing once it is gone.
    std::vector<Json> autoPlay;
    auto observer = NSNotificationCenter::defaultCenter().addObserver(
        QMWhetherAutoPlayNotification, [&](const NSNotification& n) { autoPlay.push_back(n.userInfo()); });
    auto page = openPage();
    ASSERT_FALSE(autoPlay.empty());
    EXPECT_EQ(autoPlay[0], Json(true));
    waitForSections(page);
    auto player = QMVideoPlayerView::sharedInstance();
    auto other = std::make_shared<QMCommonViewController>();
    pushScreen(other);
    EXPECT_EQ(player->superview(), nullptr);
    EXPECT_FALSE(player->isPlaying());
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();
    EXPECT_EQ(player->superview().get(), driver().find(QMMaterialIds::videoButton, page).get());
    EXPECT_EQ(player->superController().get(), page.get());
    EXPECT_EQ(player->lastLoadingStr, clip);
    EXPECT_TRUE(autoPlay.back().is_null());   // posted when the page disappeared behind `other`
    other.reset();
    expectReleasedAfterPop(page);
}

TEST_F(MaterialPageTest, DetailAndWholeReplyModelsMapTheirKeys) {
    auto detail = QMModelAdapter::modelOfClass<QMDubbingPublicModel>(materialDetail(
        {{"strate_url", "not a url"}, {"check", 2}, {"copyright", 1}, {"isalbum", "1"}, {"pelmo", 3}, {"editors", nullptr},
         {"course_adver", Json::array({{{"id", "9"}, {"type", "app"}, {"url", "deposit"}}})}}));
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->raiderURL.empty());
    EXPECT_EQ(detail->check, 2);
    EXPECT_EQ(detail->copyright, 1);
    EXPECT_EQ(detail->isalbum, 1);
    EXPECT_EQ(detail->pelmo, 3);
    EXPECT_EQ(detail->coure_url, "http://example.com/share/301");
    EXPECT_TRUE(detail->editorsArray.empty());
    ASSERT_EQ(detail->scoreBonus.size(), 1u);
    EXPECT_EQ(detail->scoreBonus[0]->bonus, 1.2);
    ASSERT_EQ(detail->courseAdverArray.size(), 1u);
    EXPECT_EQ(detail->courseAdverArray[0]->downloadUrl, "deposit");
    EXPECT_EQ(detail->finishedCount, 1234);
    auto noBonus = QMModelAdapter::modelOfClass<QMDubbingPublicModel>(materialDetail({{"score_weight", nullptr}}));
    ASSERT_TRUE(noBonus);
    EXPECT_TRUE(noBonus->scoreBonus.empty());

    auto related = QMModelAdapter::modelOfClass<QMRelationShipCourseModel>(
        Json{{"status", 1}, {"msg", "ok"}, {"data", relatedRows(2)}});
    ASSERT_TRUE(related);
    EXPECT_EQ(related->status, "1");
    ASSERT_EQ(related->courseArray.size(), 2u);
    EXPECT_EQ(related->courseArray[1]->identifier, "401");
    auto top = QMModelAdapter::modelOfClass<QMCourseTopModel>(Json{
        {"status", 1}, {"msg", "ok"}, {"avatar", "a.png"},
        {"data", Json::array({{{"show_id", "5"}, {"uid", "6"}, {"supports", "12"}, {"isSupport", "1"}, {"courseTitle", "T"}}})}});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->status, 1);
    ASSERT_EQ(top->topModelArray.size(), 1u);
    EXPECT_EQ(top->topModelArray[0]->showId, "5");
    EXPECT_EQ(top->topModelArray[0]->supports, "12");
    auto course = QMModelAdapter::modelOfClass<QMCourseDetailModel>(Json{{"status", "1"}, {"msg", ""}, {"data", relatedRows(1)[0]}});
    ASSERT_TRUE(course);
    ASSERT_TRUE(course->videoDetailModel);
    EXPECT_EQ(course->videoDetailModel->title, "Related 0");
    auto dubber = QMModelAdapter::modelOfClass<QMLatestDubberModel>(dubberRows(1)[0]);
    ASSERT_TRUE(dubber);
    EXPECT_EQ(dubber->dubbingID, "700");
    EXPECT_EQ(dubber->userID, "800");
}

TEST_F(MaterialPageTest, TheTopWorksRequestOfACollectionResolvesAndMapsItsWholeReply) {
    auto url = QMAPIGenerate::sharedInstance()->API("course_course_top");
    ASSERT_TRUE(url);
    api().on("course_course_top", Json{{"status", 1}, {"msg", "ok"}, {"avatar", "a.png"},
                                       {"data", Json::array({{{"show_id", "9"}, {"courseTitle", "Up"}}})}});
    std::shared_ptr<QMCourseTopModel> top;
    QMNetWorkManager::sharedInstance()->GET(
        *url, Json{{"collect_id", "31"}}, &QMCourseTopModel::table(),
        [&](const QMResponseData& reply) { top = reply.modelAs<QMCourseTopModel>(); },
        [](std::shared_ptr<const Json>, const std::optional<NSError>&) { ADD_FAILURE(); });
    ASSERT_TRUE(runUntil([&] { return top != nullptr; }));
    EXPECT_EQ(top->avatar, "a.png");
    ASSERT_EQ(top->topModelArray.size(), 1u);
    EXPECT_EQ(top->topModelArray[0]->showId, "9");
    auto sent = api().last("course_course_top");
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.param("collect_id"), "31");
}

TEST_F(MaterialPageTest, TheCodeBuiltVariantsExpandAndReportTheirTaps) {
    auto intro = QMCourseIntrolView::create({0, 100, 375, 110});
    window->addSubview(intro);
    auto detail = QMModelAdapter::modelOfClass<QMDubbingPublicModel>(materialDetail());
    intro->setCourseModel(detail);
    EXPECT_EQ(intro->attributeString().string().rfind("简介\nElsa sings", 0), 0u);
    EXPECT_EQ(detail->editorsArray[0]->location, long(Utf16::length("简介\nElsa sings on the mountain.\n编辑:  ")));
    std::vector<double> heights;
    intro->expandClickBlcok = [&](double h) { heights.push_back(h); };
    ASSERT_TRUE(driver().tap(driver().find(QMCourseIntroIds::arrowButton, intro)));
    driver().advance(0.6);
    ASSERT_TRUE(driver().tap(driver().find(QMCourseIntroIds::arrowButton, intro)));
    driver().advance(0.6);
    EXPECT_EQ(heights, (std::vector<double>{intro->expandHeight + 30, 110}));
    EXPECT_EQ(AnalyticsRecorder::entries("MobClick", "event").size(), 2u);
    intro->removeFromSuperview();

    auto bar = QMStarDubbingView::create();
    bar->setFrame({0, 300, 375, 120});
    window->addSubview(bar);
    int starts = 0, shares = 0;
    std::vector<std::shared_ptr<UIButton>> collects;
    bar->startMyDubbingBlock = [&] { ++starts; };
    bar->shareVideo = [&] { ++shares; };
    bar->collectionButtonClickedBlock = [&](const std::shared_ptr<UIButton>& b) { collects.push_back(b); };
    driver().tap(driver().find(QMStarDubbingIds::dubbingButton, bar));
    EXPECT_EQ(starts, 0);
    bar->startDubbingButtonUse(true);
    ASSERT_TRUE(driver().tap(driver().find(QMStarDubbingIds::dubbingButton, bar)));
    EXPECT_EQ(starts, 1);
    const auto collect = driver().find(QMStarDubbingIds::collectButton, bar);
    ASSERT_TRUE(driver().tap(collect));
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0], collect);
    ASSERT_TRUE(driver().tap(driver().find(QMStarDubbingIds::shareButton, bar)));
    EXPECT_EQ(shares, 1);
    bar->setCollectionButtonImageWithCollection(true);
    EXPECT_TRUE(collect->isSelected());
    bar->removeFromSuperview();
}

TEST_F(MaterialPageTest, CreditRangesCountUtf16AndEveryNameIsItsOwn) {
    auto intro = QMNewDubbingIntroView::create();
    auto detail = QMModelAdapter::modelOfClass<QMDubbingPublicModel>(Json{
        {"id", "1"}, {"title", "T"}, {"description", "😀 Elsa"}, {"copy", "©"},
        {"editors", Json::array({{{"uid", "7"}, {"nickname", "Elsa"}, {"title", "编辑"}},
                                 {{"uid", "7"}, {"nickname", "Elsa"}, {"title", "上传"}},
                                 {{"uid", "8"}, {"title", "听写"}}})}});
    ASSERT_TRUE(detail);
    intro->setCourseModel(detail);
    const auto& editors = detail->editorsArray;
    // "😀 Elsa" is 7 UTF-16 units; "\n编辑:  " adds 6.
    EXPECT_EQ(editors[0]->location, 13);
    EXPECT_EQ(editors[0]->length, 4);
    EXPECT_EQ(editors[1]->location, 13 + 4 + 6);
    EXPECT_EQ(editors[1]->length, 4);
    EXPECT_EQ(editors[2]->length, 0);
    EXPECT_EQ(editors[2]->editorNickname, "");
    EXPECT_EQ(intro->attributeString().string(), "😀 Elsa\n编辑:  Elsa\n上传:  Elsa\n听写:  \n©");
    EXPECT_GE(intro->fullHeight, 92);
}

TEST_F(MaterialPageTest, RankStripTilesShowTheirBadgeAndAFlingNearTheEndAsksForMore) {
    auto strip = QMRankView::create();
    strip->setFrame({0, 100, 375, 164});
    window->addSubview(strip);
    auto works = QMModelAdapter::modelsOfClass<QMHomeShowRecommendModel>(Json::array({
        {{"id", "1"}, {"nickname", "认证"}, {"dav", "v"}, {"is_talent", 0}, {"supports", 12}},
        {{"id", "2"}, {"nickname", "达人"}, {"dav", ""}, {"is_talent", 2}, {"supports", 5}},
        {{"id", "3"}, {"nickname", "普通"}, {"is_talent", 1}, {"supports", 0}}}));
    ASSERT_TRUE(works);
    strip->rankDataArray = *works;
    std::vector<std::string> tapped;
    int loads = 0;
    strip->selectedRankList = [&](const std::string& id) { tapped.push_back(id); };
    strip->loadMoreBlock = [&] { ++loads; };
    strip->reloadRankView();
    auto list = driver().find(QMRankStripIds::strip, strip);
    ASSERT_TRUE(list);
    list->layoutIfNeeded();
    auto tile = [&](long i) {
        return std::dynamic_pointer_cast<QMRankCollectionViewCell>(list->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(i, 0)));
    };
    struct Case { long index; bool badge; const char* image; };
    for (const Case& c : {Case{0, true, "my_icon_authenticate_small"}, Case{1, true, "my_icon_master_big"}, Case{2, false, ""}}) {
        ASSERT_TRUE(tile(c.index));
        EXPECT_EQ(!driver().find(QMRankTileIds::talentBadge, tile(c.index))->isHidden(), c.badge) << c.index;
        if (c.badge) {
            EXPECT_EQ(driver().find(QMRankTileIds::talentBadge, tile(c.index))->image()->name(), c.image);
        }
    }
    EXPECT_EQ(driver().find(QMRankTileIds::supports, tile(0))->text(), "12");
    screenshot("material_rank_strip");

    // A tile reused for a talent shows the talent badge, not the certification it showed.
    std::swap(strip->rankDataArray[0], strip->rankDataArray[1]);
    strip->reloadRankView();
    list->layoutIfNeeded();
    EXPECT_EQ(driver().find(QMRankTileIds::talentBadge, tile(0))->image()->name(), "my_icon_master_big");
    EXPECT_EQ(driver().find(QMRankTileIds::talentBadge, tile(1))->image()->name(), "my_icon_authenticate_small");

    ASSERT_TRUE(driver().tap(driver().find(QMRankTileIds::avatar, tile(2))));
    EXPECT_EQ(tapped, std::vector<std::string>{"3"});
    auto events = AnalyticsRecorder::entries("MobClick", "event");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "Video_detail");

    // A tap on the tile of an empty element of the list opens nothing.
    strip->rankDataArray[2] = nullptr;
    strip->reloadRankView();
    list->layoutIfNeeded();
    ASSERT_TRUE(tile(2));
    ASSERT_TRUE(driver().tap(driver().find(QMRankTileIds::avatar, tile(2))));
    EXPECT_EQ(tapped, std::vector<std::string>{"3"});

    // Ten works: a short fling at the start asks nothing, a fling to the end asks once.
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> ten;
    for (int i = 0; i < 10; ++i) ten.push_back((*works)[std::size_t(i % 3)]);
    strip->rankDataArray = ten;
    strip->reloadRankView();
    list->layoutIfNeeded();
    driver().dragScrollView(list, {-40, 0}, 0.3);
    EXPECT_EQ(loads, 0);
    for (int i = 0; i < 3; ++i) driver().dragScrollView(list, {-150, 0}, 0.5, true);
    EXPECT_EQ(loads, 0);
    // Pulled past the end and let go: the deceleration asks once.
    driver().dragScrollView(list, {-300, 0}, 0.1);
    EXPECT_EQ(loads, 1);
    strip->removeFromSuperview();
}

}  // namespace
