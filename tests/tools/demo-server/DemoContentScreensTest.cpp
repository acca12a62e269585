// The groups', teachers' and albums' screens over the demo server's sample content, as a logged-in
// sample user opens them: each fills with the content the server made (and is drawn to a PNG
// to look at).
#include "tests/tools/demo-server/DemoServerFixture.h"

#include "platform/net/HTTPClient.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/UIWebView.h"
#include "platform/ui/kit/WebPageView.h"
#include "src/activities/talent/QMTalentInfoScreens.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/clockin/QMClockInViewController.h"
#include "src/activities/clockin/QMMyTreasureBoxViewController.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMMyTeachingMaterialsViewController.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/groups/discovery/QMDiscoverGroupViewController.h"
#include "src/home/QMHomeMainViewController.h"
#include "src/home/QMHomeScreens.h"
#include "src/groups/members/QMGroupUnprocessedViewController.h"
#include "src/groups/tasks/QMTeamContributionViewController.h"
#include "src/groups/tasks/QMTeamTaskViewController.h"
#include "src/teachers/records/QMForeignChatRecordViewController.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/foreign/QMForeignersTeacherViewController.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/voice/QMDubTeacherInfoViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/profile/collection/QMMyCollectViewController.h"
#include "src/profile/settings/QMUserHelpViewController.h"
#include "tests/support/ui/ScreenHarness.h"

namespace {

class DemoContentScreensTest : public BasicScreenTest<DemoServerFixture> {
protected:
    void SetUp() override {
        BasicScreenTest<DemoServerFixture>::SetUp();
        if (HasFatalFailure()) return;
        registerAlbumsRoutes();
        registerHomeRoutes();   // the course tiles of the album and textbook grids
        QMLocalization::loadLanguageFiles();
        ASSERT_NO_FATAL_FAILURE(logInAs(0));
    }
    // The pictures of the screen arrive from the server's file store.
    void settleImages() {
        waitUntilQuiet(30);
        driver().runUntilIdle();
    }
    // The demo server's page at `path`, as text.
    std::string getPage(const std::string& path) {
        auto result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(server_->baseURL() + path));
        EXPECT_TRUE(result.ok()) << path;
        return std::string(result.response.data.begin(), result.response.data.end());
    }
    // Waits until a visible view of the web page shows a text containing `words`.
    bool webPageShows(const std::shared_ptr<UIWebView>& web, const std::string& words) {
        return runUntil(
            [&] {
                auto page = web ? web->pageView() : nullptr;
                if (!page) return false;
                for (auto& v : page->blockViews()) {
                    auto label = std::dynamic_pointer_cast<UILabel>(v);
                    if (label && label->text().find(words) != std::string::npos) return driver().isVisible(label);
                }
                return false;
            },
            30);
    }
};

}  // namespace

TEST_F(DemoContentScreensTest, GroupDiscoveryShowsTheCategoriesAndRecommendedSections) {
    auto page = std::make_shared<QMDiscoverGroupViewController>();
    pushScreen(page);
    ASSERT_TRUE(runUntil([&] { return page->typesArray.size() == 4 && page->recommondedGroupsArray.size() >= 3; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("配音社团"));
    EXPECT_TRUE(driver().findTextContaining("官方推荐"));
    screenshot("demo_group_discovery");
}

TEST_F(DemoContentScreensTest, TheTeachersListAndATeachersPageShowTheSampleTeachers) {
    auto list = std::make_shared<QMForeignersTeacherViewController>();
    pushScreen(list);
    ASSERT_TRUE(runUntil([&] { return list->teacherArray.size() == 4; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("Emma Wilson"));
    screenshot("demo_foreign_teachers");

    auto teacher = std::make_shared<BVForeignTeacherInfoViewController>();
    teacher->teacherId = 2001;
    pushScreen(teacher);
    ASSERT_TRUE(runUntil([&] { return teacher->teacherDetailDataModel && teacher->teacherCourseModel; }, 30));
    settleImages();
    EXPECT_EQ(teacher->teacherDetailDataModel->nickname, "Emma Wilson");
    screenshot("demo_foreign_teacher_page");
}

TEST_F(DemoContentScreensTest, ThePaidAlbumAndItsStrategyShowTheirContent) {
    auto album = std::make_shared<QMSpecialViewController>();
    album->setAlbum_id("101");
    pushScreen(album);
    ASSERT_TRUE(runUntil([&] { return album->items.size() == 2 && album->specialDetailData && !album->specialDetailData->album_title.empty(); }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("美剧台词精选"));
    screenshot("demo_paid_album");

    auto strategy = std::make_shared<QMDubbingStrategyViewController>();
    strategy->albumID = "1";
    pushScreen(strategy);
    ASSERT_TRUE(runUntil([&] { return strategy->strategyModel && !strategy->descItems.empty(); }, 30));
    settleImages();
    screenshot("demo_strategy");
}

TEST_F(DemoContentScreensTest, TheToDoListShowsTheRequestInvitationsAndNotices) {
    auto todo = std::make_shared<QMGroupUnprocessedViewController>();
    pushScreen(todo);
    ASSERT_TRUE(runUntil([&] { return driver().find(QMGroupUnprocessedIds::table, todo)->numberOfRowsInSection(1) == 4; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("我很喜欢配音"));
    screenshot("demo_group_todo");
}

TEST_F(DemoContentScreensTest, TheCallRecordsShowTheEarlierCalls) {
    auto records = std::make_shared<QMForeignChatRecordViewController>();
    pushScreen(records);
    ASSERT_TRUE(runUntil([&] { return records->chatArrays.size() == 2; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("Emma Wilson"));
    screenshot("demo_call_records");
}

TEST_F(DemoContentScreensTest, AGroupsTasksAndContributionsShowTheSampleWork) {
    auto tasks = std::make_shared<QMTeamTaskViewController>();
    tasks->groupId = "50001";
    tasks->gotyeGroupId = "50001";
    pushScreen(tasks);
    ASSERT_TRUE(runUntil([&] { return driver().find(QMTeamTaskIds::table, tasks)->numberOfSections() == 1; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("A Rainy Morning"));
    screenshot("demo_group_tasks");

    auto ranks = std::make_shared<QMTeamContributionViewController>();
    ranks->teamId = "50001";
    pushScreen(ranks);
    ASSERT_TRUE(runUntil([&] { return ranks->contributionArray.size() == 3; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("Lucy"));
    screenshot("demo_group_contributions");
}

TEST_F(DemoContentScreensTest, TheVoiceTeachersAndMyTextbooksShowTheSampleContent) {
    auto voice = std::make_shared<QMDubTeacherInfoViewController>();
    pushScreen(voice);
    ASSERT_TRUE(runUntil([&] { return voice->currentItems.size() == 2; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("配音达人"));
    // The pop-up activity of the teachers' screen closes with a tap on the dimmed area.
    driver().tapAt(CGPoint{30, 620});
    settleImages();
    screenshot("demo_voice_teachers");

    auto textbooks = std::make_shared<QMMyTeachingMaterialsViewController>();
    pushScreen(textbooks);
    ASSERT_TRUE(runUntil([&] { return textbooks->items.size() == 1; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("新概念英语"));
    screenshot("demo_my_textbooks");
}

// The clock-in page's "查看全部 >" opens the treasure box with the three medals, the first earned
// by the sample user's three days in a row although a missed day has ended that run since.
TEST_F(DemoContentScreensTest, TheTreasureBoxShowsTheMedalsAndTheOneEarned) {
    auto clockIn = std::make_shared<QMClockInViewController>();
    pushScreen(clockIn);
    ASSERT_TRUE(runUntil([&] { return clockIn->model && clockIn->model->treasureBox; }, 30));
    settleImages();
    ASSERT_TRUE(driver().tap(clockIn->seeAllTreasureView));
    driver().runUntilIdle();
    auto box = top<QMMyTreasureBoxViewController>();
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->model);
    EXPECT_EQ(box->medalCollectionView->numberOfItemsInSection(0), 3);
    EXPECT_EQ(box->gotMedalLabel->text(), "您已获得1枚勋章");
    settleImages();
    screenshot("demo_treasure_box");
}

// The sample user's collection holds the clip she keeps there.
TEST_F(DemoContentScreensTest, MyCollectionShowsTheCollectedClip) {
    auto collection = std::make_shared<QMMyCollectViewController>();
    pushScreen(collection);
    ASSERT_TRUE(runUntil([&] { return collection->dataArray.size() == 1; }, 30));
    settleImages();
    EXPECT_TRUE(driver().findTextContaining("The Lost Key"));
    screenshot("demo_my_collection");
}

// The home page opens at the top of its list with the banner under the see-through bar, and its
// first section below the bar where it can be read (not behind the bar's white controls).
TEST_F(DemoContentScreensTest, TheHomePageOpensOnItsBannerWithTheFirstSectionBelowTheBar) {
    auto home = std::make_shared<QMHomeMainViewController>();
    pushScreen(home);
    ASSERT_TRUE(runUntil([&] { return driver().findText("热门课程") != nullptr; }, 30));
    settleImages();
    auto header = driver().findText("热门课程");
    ASSERT_TRUE(header);
    auto bar = navigation()->navigationBar();
    const CGRect barFrame = bar->convertRect(bar->bounds(), nullptr);
    const CGRect headerFrame = header->convertRect(header->bounds(), nullptr);
    EXPECT_GE(headerFrame.origin.y, barFrame.origin.y + barFrame.size.height) << "the first section lies behind the bar";
    screenshot("demo_home_page_top");
}

// The web pages the app opens have words worth reading, and its web screens draw them.
TEST_F(DemoContentScreensTest, EveryNamedPageAndSamplePageHasItsOwnWords) {
    auto pages = call("basic_html5", DemoRoad::Get, Json::object());
    ASSERT_EQ(pages.status, 1);
    const Json& data = pages.data.jsonValue();
    ASSERT_TRUE(data.is_object());
    std::vector<std::string> paths;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string url = it.value().get<std::string>();
        paths.push_back(url.substr(server_->baseURL().size()));
    }
    for (const char* sample : {"/web/activity/1", "/web/contest/1", "/web/advert/2", "/web/ugc", "/web/show/1",
                               "/web/course/1", "/web/report/show/1", "/web/feedback/course/1", "/web/deposit/0",
                               "/web/invite/1001", "/web/download", "/web/app-store"})
        paths.push_back(sample);
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        const std::string html = getPage(path);
        auto document = WebPage::read(html);
        EXPECT_EQ(html.find("这是演示服务器的网页"), std::string::npos);
        ASSERT_GE(document.blocks.size(), 2u);
        EXPECT_EQ(document.blocks[0].heading, 1);
        std::size_t words = 0;
        for (auto& b : document.blocks) words += document.textOf(b).size();
        EXPECT_GT(words, 90u);   // a few lines of Chinese at least
    }
}

TEST_F(DemoContentScreensTest, TheHelpScreenDrawsTheHelpPage) {
    auto help = std::make_shared<QMUserHelpViewController>();
    pushScreen(help);
    ASSERT_TRUE(runUntil([&] { return help->webView != nullptr; }, 30));
    ASSERT_TRUE(webPageShows(help->webView, "如何开始配音"));
    EXPECT_TRUE(driver().isVisible(driver().findText("帮助中心")));
    EXPECT_GT(help->webView->scrollView()->contentSize().height, help->webView->bounds().size.height);
    screenshot("demo_web_help");
    // Further down, the coins, membership and balance in a table.
    driver().dragUpUntil(help->webView->scrollView(), [&] { return driver().isVisible(driver().findText("外教通话按分钟扣费")); });
    EXPECT_TRUE(driver().isVisible(driver().findText("外教通话按分钟扣费")));
    screenshot("demo_web_help_table");
}

TEST_F(DemoContentScreensTest, TheAboutAndActivityPagesDrawTheirWordsAndPicture) {
    auto about = std::make_shared<QMCommonWebViewController>();
    about->urlString = server_->baseURL() + "/web/about_url";
    pushScreen(about);
    ASSERT_TRUE(webPageShows(about->webView, "模仿是学好口语最自然的方式"));
    screenshot("demo_web_about");

    auto activity = std::make_shared<QMCommonWebViewController>();
    activity->urlString = server_->baseURL() + "/web/activity/1";
    pushScreen(activity);
    ASSERT_TRUE(webPageShows(activity->webView, "一周内发布三个作品即可参加抽奖"));
    ASSERT_TRUE(runUntil(
        [&] {
            for (auto& v : activity->webView->pageView()->blockViews())
                if (auto image = std::dynamic_pointer_cast<UIImageView>(v); image && image->image()) return true;
            return false;
        },
        30));
    waitUntilQuiet(30);
    screenshot("demo_web_activity");
}

// The contest's facts, the invitation and the ranking rules are tables that fit the phone's page.
TEST_F(DemoContentScreensTest, TheContestInvitationAndRankingPagesDrawTheirTablesAtBothWidths) {
    struct Page {
        const char* path;
        const char* words;      // a cell's text
        const char* picture;
    };
    const Page pages[] = {{"/web/contest/1", "作品按得分排名", "demo_web_contest"},
                          {"/web/invite/1001", "LW1001", "demo_web_invite"},
                          {"/web/ranking_url", "入选精彩配音", "demo_web_ranking"}};
    for (CGFloat width : {CGFloat(375), CGFloat(320)}) {
        setScreenWidth(width);
        for (const auto& p : pages) {
            SCOPED_TRACE(std::string(p.path) + " at " + std::to_string(static_cast<int>(width)));
            auto screen = std::make_shared<QMCommonWebViewController>();
            screen->urlString = server_->baseURL() + p.path;
            pushScreen(screen);
            ASSERT_TRUE(webPageShows(screen->webView, p.words));
            waitUntilQuiet(30);
            auto page = screen->webView->pageView();
            const auto& d = page->document();
            int tables = 0, drawnBoxes = 0;
            for (std::size_t i = 0; i < d.boxes.size(); ++i) {
                tables += d.boxes[i].kind == WebPage::Box::Kind::Table;
                if (auto v = page->boxView(i)) {
                    ++drawnBoxes;
                    CGRect f = v->convertRect(v->bounds(), nullptr);
                    EXPECT_GE(f.origin.x, 0);
                    EXPECT_LE(CGRectGetMaxX(f), width + 0.5) << "a box runs off the page";
                }
            }
            EXPECT_GE(tables, 1);
            EXPECT_GT(drawnBoxes, 3);   // cells with their rules, section marks, cards
            for (auto& v : page->blockViews()) EXPECT_LE(CGRectGetMaxX(v->frame()), width + 0.5);
            screenshot(width == 320 ? std::string(p.picture) + "_320" : p.picture);
            navigation()->popViewControllerAnimated(false);
            driver().runUntilIdle();
        }
    }
}

TEST_F(DemoContentScreensTest, TheTalentHelpPageDraws) {
    auto talent = std::make_shared<QMTalentAboutViewController>();
    pushScreen(talent);
    ASSERT_TRUE(runUntil([&] { return talent->webView != nullptr; }, 30));
    ASSERT_TRUE(webPageShows(talent->webView, "申请条件"));
    screenshot("demo_web_talent_help");
}
