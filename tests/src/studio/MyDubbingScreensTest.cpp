// The my-dubbing screen, the draft box and its cells on a real drafts database, and the
// compose progress view.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/graphics/CGContext.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "platform/core/Log.h"
#include "src/studio/LeafProgressView.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/QMMyDubbingUnpublishedViewController.h"
#include "src/studio/QMMyDubbingViewController.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"
#include "src/studio/api/QMStudioEndpoints.h"
#include "src/studio/drafts/QMDraftBoxViewController.h"
#include "src/studio/drafts/QMMyDubbingMainViewController.h"
#include "src/studio/drafts/QMMyUnpublishedTableViewCell.h"
#include "src/works/QMMyDubbingPublishedViewController.h"
#include "src/works/QMWorkScreens.h"
#include "tests/support/app/ApiTest.h"

#include <filesystem>
#include <fstream>

namespace {

QMMyUnpublishedDubbingModel draftRow(const std::string& id, const std::string& user, const std::string& course, long long finished,
                                     long long created, long long done = 3, long long total = 12) {
    QMMyUnpublishedDubbingModel m;
    m.identifier = id;
    m.userId = user;
    m.courseId = course;
    m.title = "Course " + course;
    m.imageUrlString = "";
    m.finished = finished;
    m.createTime = created;
    m.totalSentencesCount = total;
    m.finishedSentencesCount = done;
    m.albumId = "0";
    return m;
}

void touchFile(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
}

class MyDubbingScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
        if (HasFatalFailure()) return;
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("drafts-test", 0, "test");
        now = static_cast<long long>(Clock::now());
    }
    std::shared_ptr<QMDraftBoxViewController> openDraftBox(std::vector<long>* counts = nullptr) {
        auto box = std::make_shared<QMDraftBoxViewController>();
        if (counts) box->draftBoxCountBlock = [counts](long count) { counts->push_back(count); };
        pushScreen(box);
        box->view()->layoutIfNeeded();
        driver().find(QMUnpublishedListIds::list, box)->layoutIfNeeded();
        return box;
    }
    std::shared_ptr<QMMyUnpublishedTableViewCell> cellAt(const std::shared_ptr<QMDraftBoxViewController>& box, long row) {
        return std::dynamic_pointer_cast<QMMyUnpublishedTableViewCell>(driver().find(QMUnpublishedListIds::list, box)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    void tapAlertButton(const std::string& title) {
        auto alerts = UIAlertView::visibleAlertViews();
        ASSERT_FALSE(alerts.empty());
        auto alert = alerts.back();
        for (NSInteger i = 0; i < alert->numberOfButtons(); ++i)
            if (alert->buttonTitleAtIndex(i) == title) return alert->buttonTapped(i);
        FAIL() << "no button " << title;
    }
    long long now = 0;
};

TEST_F(MyDubbingScreensTest, DraftCellsShowTheirProgressAlbumMarkAndUploadState) {
    struct Case { long long done, total; const char* percent; const char* album; bool mark; };
    const Case cases[] = {{3, 12, "25%", "0", false}, {1, 3, "33%", "", false}, {2, 3, "67%", "5", true}, {0, 0, "0%", "0", false}};
    for (const auto& c : cases) {
        auto cell = QMMyUnpublishedTableViewCell::create("cell");
        auto model = std::make_shared<QMMyUnpublishedDubbingModel>(draftRow("d", "1001", "301", 0, now, c.done, c.total));
        model->albumId = c.album;
        cell->setModel(model);
        EXPECT_EQ(driver().find(QMUnpublishedCellIds::percent, cell)->text(), c.percent);
        EXPECT_EQ(driver().find(QMUnpublishedCellIds::progress, cell)->text(), "进度:" + std::to_string(c.done) + "/" + std::to_string(c.total));
        EXPECT_EQ(driver().find(QMUnpublishedCellIds::albumCorner, cell)->isHidden(), !c.mark);
        EXPECT_FALSE(driver().find(QMUnpublishedCellIds::mask, cell)->isHidden());
        EXPECT_TRUE(driver().find(QMUnpublishedCellIds::uploadButton, cell)->isHidden());
        EXPECT_EQ(driver().find(QMUnpublishedCellIds::time, cell)->text().size(), 5u);   // today: "HH:mm"
    }
    // A composed work offers the upload and shows its progress or failure.
    auto cell = QMMyUnpublishedTableViewCell::create("cell");
    cell->setModel(std::make_shared<QMMyUnpublishedDubbingModel>(draftRow("w", "1001", "301", 1, now - 400 * 86400)));
    EXPECT_FALSE(driver().find(QMUnpublishedCellIds::uploadButton, cell)->isHidden());
    EXPECT_TRUE(driver().find(QMUnpublishedCellIds::percent, cell)->isHidden());
    EXPECT_EQ(driver().find(QMUnpublishedCellIds::uploadProgress, cell)->text(), "");
    EXPECT_EQ(driver().find(QMUnpublishedCellIds::time, cell)->text().size(), 16u);   // last year: "yyyy-MM-dd HH:mm"
    cell->setProgress(0.456);
    EXPECT_EQ(driver().find(QMUnpublishedCellIds::uploadProgress, cell)->text(), "46%");
    EXPECT_TRUE(driver().find(QMUnpublishedCellIds::uploadButton, cell)->isHidden());
    cell->setProgress(-1);
    EXPECT_EQ(driver().find(QMUnpublishedCellIds::uploadProgress, cell)->text(), "文件上传失败");
    EXPECT_FALSE(driver().find(QMUnpublishedCellIds::uploadButton, cell)->isHidden());
    cell->setProgress(-2);
    EXPECT_EQ(driver().find(QMUnpublishedCellIds::uploadProgress, cell)->text(), "配音上传失败");
}

TEST_F(MyDubbingScreensTest, AGuestsDraftsPassToTheUserWhoLogsIn) {
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(draftRow("g1", "-10", "301", 0, now - 60)));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(draftRow("g2", "-10", "302", 0, now - 30)));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(draftRow("u1", "1001", "303", 0, now)));
    logIn("1001");
    std::vector<long> counts;
    auto box = openDraftBox(&counts);
    ASSERT_EQ(box->draftsArray.size(), 3u);
    EXPECT_EQ(box->draftsArray[0]->identifier, "u1");
    EXPECT_EQ(box->draftsArray[1]->identifier, "g2");
    EXPECT_TRUE(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("-10", false).empty());
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 3);
    EXPECT_FALSE(shownLoading(box));

    // Edit mode: the delete button counts the selection.
    box->startOrEndEdit(true);
    EXPECT_FALSE(driver().find(QMUnpublishedListIds::deleteButton, box)->isHidden());
    EXPECT_FALSE(driver().find(QMUnpublishedListIds::deleteButton, box)->isEnabled());
    EXPECT_EQ(driver().find(QMUnpublishedListIds::deleteButton, box)->currentTitle(), "删除");
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::title, cellAt(box, 0))));
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::title, cellAt(box, 2))));
    EXPECT_EQ(driver().find(QMUnpublishedListIds::deleteButton, box)->currentTitle(), "删除(2)");
    EXPECT_TRUE(driver().find(QMUnpublishedListIds::deleteButton, box)->isEnabled());
    screenshot("draft_box_edit_mode");
    box->startOrEndEdit(false);
    EXPECT_TRUE(driver().find(QMUnpublishedListIds::deleteButton, box)->isHidden());
    EXPECT_EQ(driver().find(QMUnpublishedListIds::deleteButton, box)->currentTitle(), "删除");
    expectReleasedAfterPop(box);
}

TEST_F(MyDubbingScreensTest, AFailedSaveLeavesTheGuestsDraftsWithTheGuest) {
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(draftRow("g1", "-10", "301", 0, now)));
    // Inserting fails from now on; the guest row must survive.
    QMMyDubbingDatabaseManager::database()->inDatabase([](FMDatabase& db) {
        db.executeStatements("CREATE TRIGGER noinsert BEFORE INSERT ON QMMyUnpublishedDubbing BEGIN SELECT RAISE(ABORT, 'full'); END;");
    });
    logIn("1001");
    auto box = openDraftBox();
    EXPECT_TRUE(box->draftsArray.empty());
    EXPECT_EQ(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("-10", false).size(), 1u);
    expectReleasedAfterPop(box);
}

TEST_F(MyDubbingScreensTest, NoDraftsShowTheEmptyStateAndACountOfZero) {
    std::vector<long> counts;
    auto box = openDraftBox(&counts);
    EXPECT_TRUE(shownLoading(box));
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 0);
    expectReleasedAfterPop(box);
}

TEST_F(MyDubbingScreensTest, OpeningADraftAsksForTheDetailAgainAndOpensTheRecordingScreen) {
    logIn("1001");
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(draftRow("d1", "1001", "301", 0, now)));
    auto box = openDraftBox();

    // Offline: the network message and nothing else.
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::title, cellAt(box, 0))));
    EXPECT_NE(driver().findText("加载失败,请检查网络"), nullptr);
    EXPECT_EQ(api().count(QMStudioEndpoints::courseDetail), 0u);
    driver().advance(3);

    // A detail that the server now refuses is not taken from the response cache.
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", Json{{"id", "301"}, {"title", "Cached"}, {"subtitle_en", "http://x/301.srt"}});
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("course_detail_new").value_or(""), true,
                                            Json{{"course_id", "301"}}, nullptr, [](long, const QMNetMessage&, const QMResponseData&) {},
                                            [](std::shared_ptr<const Json>, const std::optional<NSError>&) {});
    ASSERT_TRUE(waitForRequest(QMStudioEndpoints::courseDetail));
    driver().runUntilIdle();
    api().onEnvelope(QMStudioEndpoints::courseDetail, 0, "下架");
    driver().find(QMUnpublishedListIds::list, box)->deselectRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), false);
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::title, cellAt(box, 0))));
    ASSERT_TRUE(waitForRequest(QMStudioEndpoints::courseDetail, 2));
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败，请稍后重试") != nullptr; }));
    EXPECT_EQ(top<QMDraftBoxViewController>(), box);
    EXPECT_EQ(api().last(QMStudioEndpoints::courseDetail).query("course_id"), "301");
    driver().advance(3);

    // With the detail: the recording screen, marked as coming from the draft box.
    api().onEnvelope(QMStudioEndpoints::courseDetail, 1, "", Json{{"id", "301"}, {"title", "Frozen"}, {"subtitle_en", "http://x/301.srt"}});
    driver().find(QMUnpublishedListIds::list, box)->deselectRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), false);
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::title, cellAt(box, 0))));
    ASSERT_TRUE(runUntil([&] { return top<QMMyDubbingViewController>() != nullptr; }));
    auto recording = top<QMMyDubbingViewController>();
    EXPECT_TRUE(recording->session.dubbingModel->isFromDraftBox);
    EXPECT_EQ(recording->session.dubbingModel->couserTitle, "Frozen");
    EXPECT_EQ(recording->session.courseId, "301");
    EXPECT_FALSE(recording->session.group);
    auto events = AnalyticsRecorder::entries("MobClick", "event");
    ASSERT_FALSE(events.empty());
    expectReleasedAfterPop(recording);
    expectReleasedAfterPop(box);
}

TEST_F(MyDubbingScreensTest, SwipeDeleteRemovesTheCafFilesOfBothCourseFoldersAndNothingElse) {
    logIn("1001");
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(draftRow("d1", "1001", "301", 0, now)));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(draftRow("d2", "1001", "302", 0, now - 10)));
    const std::string caches = Sandbox::cachesPath() + "/recordedAudio/";
    const std::string documents = Sandbox::documentsPath() + "/recordedAudio/";
    for (const char* name : {"1.caf", "temp1.caf", "Mix.caf", "mix.aac"}) touchFile(caches + "301/" + name);
    for (const char* name : {"1.caf", "old1.caf", "merge.mp4"}) touchFile(documents + "301/" + name);
    for (const char* name : {"1.caf"}) {
        touchFile(caches + "302/" + name);
        touchFile(documents + "302/" + name);
    }
    std::vector<long> counts;
    auto box = openDraftBox(&counts);
    ASSERT_EQ(box->draftsArray.size(), 2u);
    driver().swipe(cellAt(box, 0), UISwipeGestureRecognizerDirectionLeft);
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("删除"));
    driver().advance(0.5);
    tapAlertButton("确定");
    driver().runUntilIdle();

    namespace fs = std::filesystem;
    for (const char* name : {"1.caf", "temp1.caf", "Mix.caf"}) EXPECT_FALSE(fs::exists(caches + "301/" + name)) << name;
    EXPECT_TRUE(fs::exists(caches + "301/mix.aac"));
    EXPECT_FALSE(fs::exists(documents + "301/1.caf"));
    EXPECT_FALSE(fs::exists(documents + "301/old1.caf"));
    EXPECT_TRUE(fs::exists(documents + "301/merge.mp4"));
    EXPECT_TRUE(fs::exists(caches + "302/1.caf"));
    EXPECT_TRUE(fs::exists(documents + "302/1.caf"));
    ASSERT_EQ(box->draftsArray.size(), 1u);
    EXPECT_EQ(box->draftsArray[0]->identifier, "d2");
    EXPECT_EQ(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("1001", false).size(), 1u);
    EXPECT_EQ(counts.back(), 1);
    expectReleasedAfterPop(box);
}

TEST_F(MyDubbingScreensTest, AFailingBatchDeleteKeepsEveryRowSelectionAndFile) {
    logIn("1001");
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(draftRow("d1", "1001", "301", 0, now)));
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(draftRow("d2", "1001", "302", 0, now - 10)));
    const std::string take = Sandbox::documentsPath() + "/recordedAudio/301/1.caf";
    touchFile(take);
    auto box = openDraftBox();
    box->startOrEndEdit(true);
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::title, cellAt(box, 0))));
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::title, cellAt(box, 1))));
    QMMyDubbingDatabaseManager::database()->inDatabase([](FMDatabase& db) {
        db.executeStatements("CREATE TRIGGER nodelete BEFORE DELETE ON QMMyUnpublishedDubbing BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    });
    ASSERT_TRUE(driver().tapText("删除(2)"));
    tapAlertButton("确定");
    EXPECT_NE(driver().findText("删除草稿失败"), nullptr);
    EXPECT_EQ(box->draftsArray.size(), 2u);
    EXPECT_EQ(driver().find(QMUnpublishedListIds::list, box)->indexPathsForSelectedRows().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(take));
    driver().advance(3);

    // Without the fault both go, and edit mode stays.
    QMMyDubbingDatabaseManager::database()->inDatabase([](FMDatabase& db) { db.executeStatements("DROP TRIGGER nodelete;"); });
    ASSERT_TRUE(driver().tapText("删除(2)"));
    tapAlertButton("确定");
    EXPECT_TRUE(box->draftsArray.empty());
    EXPECT_FALSE(std::filesystem::exists(take));
    EXPECT_TRUE(driver().find(QMUnpublishedListIds::list, box)->isEditing());
    EXPECT_EQ(driver().find(QMUnpublishedListIds::deleteButton, box)->currentTitle(), "删除");
    EXPECT_FALSE(driver().find(QMUnpublishedListIds::deleteButton, box)->isEnabled());
    expectReleasedAfterPop(box);
}

TEST_F(MyDubbingScreensTest, MyDubbingTabsShowTheirCountsAndShareOneEditMode) {
    logIn("1001");
    api().onEnvelope("member_index", 1, "", Json{{"shows", 7}});
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(draftRow("d1", "1001", "301", 0, now)));
    // Composed works are listed while their videos are on the device.
    for (const auto& [id, course] : {std::pair{"w1", "302"}, std::pair{"w2", "303"}}) {
        auto work = draftRow(id, "1001", course, 1, now);
        work.finishedFileName = std::string("mergeVideo1u1001.mp4");
        ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(work));
        touchFile(Sandbox::documentsPath() + "/recordedAudio/" + course + "/mergeVideo1u1001.mp4");
    }
    auto screen = std::make_shared<QMMyDubbingMainViewController>();
    pushScreen(screen);
    ASSERT_TRUE(waitForRequest("member_index"));
    ASSERT_TRUE(runUntil([&] { return driver().find(QMMyDubbingIds::tabs, screen)->sectionTitles()[0] == "已发布(7)"; }));
    EXPECT_EQ(api().last("member_index").query("member_id"), "1001");
    EXPECT_EQ(driver().find(QMMyDubbingIds::tabs, screen)->sectionTitles()[1], "未发布(2)");
    EXPECT_EQ(driver().find(QMMyDubbingIds::tabs, screen)->sectionTitles()[2], "草稿箱(1)");
    EXPECT_EQ(std::dynamic_pointer_cast<QMMyDubbingPublishedViewController>(screen->publishedVC->screen())->dubbingCount, 7);
    EXPECT_EQ(screen->title(), "我的配音");
    EXPECT_EQ(screen->mainViewController->currentIndex(), 0);
    screenshot("my_dubbing_tabs");

    // Edit reaches only the current tab.
    ASSERT_TRUE(driver().tapText("编辑"));
    EXPECT_TRUE(std::dynamic_pointer_cast<QMMyDubbingPublishedViewController>(screen->publishedVC->screen())->isEditing);
    EXPECT_FALSE(driver().find(QMUnpublishedListIds::list, screen->unpublishedVC)->isEditing());
    EXPECT_FALSE(driver().find(QMUnpublishedListIds::list, screen->draftVC)->isEditing());
    EXPECT_EQ(driver().findOne(QMMyDubbingIds::editButton)->currentTitle(), "取消");

    // Another tab ends edit mode everywhere.
    CGRect segment = driver().find(QMMyDubbingIds::tabs, screen)->frameForSegment(2);
    driver().tapAt(driver().find(QMMyDubbingIds::tabs, screen)->convertPoint({CGRectGetMidX(segment), CGRectGetMidY(segment)}, nullptr));
    driver().advance(1);
    EXPECT_EQ(screen->mainViewController->currentIndex(), 2);
    EXPECT_EQ(driver().find(QMMyDubbingIds::tabs, screen)->selectedSegmentIndex(), 2);
    EXPECT_FALSE(std::dynamic_pointer_cast<QMMyDubbingPublishedViewController>(screen->publishedVC->screen())->isEditing);
    EXPECT_EQ(driver().findOne(QMMyDubbingIds::editButton)->currentTitle(), "编辑");
    ASSERT_TRUE(driver().tapText("编辑"));
    EXPECT_TRUE(driver().find(QMUnpublishedListIds::list, screen->draftVC)->isEditing());
    EXPECT_FALSE(std::dynamic_pointer_cast<QMMyDubbingPublishedViewController>(screen->publishedVC->screen())->isEditing);
    expectReleasedAfterPop(screen);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("reviewShare").value_or(""), "yes");
}

TEST_F(MyDubbingScreensTest, OpenedFromTheReviewScreenItShowsTheUnpublishedTabAndGoesBackToTheRoot) {
    logIn("1001");
    api().onEnvelope("member_index", 1, "", Json{{"shows", 0}});
    auto middle = std::make_shared<QMCommonViewController>();
    pushScreen(middle);
    auto screen = std::make_shared<QMMyDubbingMainViewController>("reviewShare");
    screen->setDefaultPageIndex(1);
    screen->setIsBackHome(true);
    screen->setCourseId("301");
    pushScreen(screen);
    EXPECT_EQ(screen->mainViewController->currentIndex(), 1);
    EXPECT_EQ(screen->unpublishedVC->courseId, "301");
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("reviewShare").value_or(""), "no");
    EXPECT_FALSE(navigation()->interactivePopGestureRecognizer()->isEnabled());
    ASSERT_TRUE(waitForRequest("member_index"));
    driver().runUntilIdle();
    screen->doBack();
    driver().runUntilIdle();
    EXPECT_EQ(navigation()->viewControllers().size(), 1u);
    EXPECT_TRUE(navigation()->interactivePopGestureRecognizer()->isEnabled());
    std::weak_ptr<QMMyDubbingMainViewController> weak = screen;
    screen.reset();
    middle.reset();
    driver().advance(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey("reviewShare").value_or(""), "yes");
}

TEST_F(MyDubbingScreensTest, ComposeProgressMakesLeavesEveryFourPointsAndStopsItsFanWhenRemoved) {
    auto bar = LeafProgressView::create();
    window->addSubview(bar);
    bar->setCenter({window->bounds().size.width / 2, 40});
    std::vector<std::string> logged;
    Log::setSink([&logged](LogLevel, const std::string& line) { logged.push_back(line); });
    bar->setProgress(0);
    EXPECT_EQ(driver().find(QMLeafProgressIds::percent, bar)->text(), "0% ");
    EXPECT_EQ(driver().find(QMLeafProgressIds::band, bar)->frame().size.width, 0);
    // At 0 % there is no fill to draw, and drawing the bar asks for no empty picture.
    screenshot("compose_progress_0");
    Log::setSink(nullptr);
    EXPECT_EQ(logged, std::vector<std::string>{});
    std::vector<int> leafAt;
    for (int p = 1; p <= 14; ++p) {
        const long before = bar->leafCount();
        bar->setProgress(float(p) / 100.0f);
        if (bar->leafCount() > before) leafAt.push_back(p);
    }
    EXPECT_EQ(leafAt, (std::vector<int>{5, 9, 13}));
    bar->setProgress(0.37f);
    EXPECT_EQ(driver().find(QMLeafProgressIds::percent, bar)->text(), "37% ");
    EXPECT_NEAR(driver().find(QMLeafProgressIds::band, bar)->frame().size.width, 0.37 * 320 / 1.3, 0.01);
    bar->setProgress(1);
    EXPECT_NEAR(driver().find(QMLeafProgressIds::band, bar)->frame().size.width, 246.15, 0.01);
    bar->setProgress(0.37f);
    driver().advance(0.2);
    screenshot("compose_progress_37");

    // The fan turns 0.07 a step and wraps after 6.28.
    const double angle = bar->angle;
    driver().advance(0.1);
    EXPECT_NE(bar->angle, angle);
    bar->angle = 6.25;
    driver().advance(0.01);
    EXPECT_EQ(bar->angle, 0);

    std::weak_ptr<LeafProgressView> weak = bar;
    bar->removeFromSuperview();
    EXPECT_FALSE(bar->triggerTimer);
    bar.reset();
    driver().advance(4);
    EXPECT_TRUE(weak.expired());
}

TEST_F(MyDubbingScreensTest, ALeafFliesFromRightToLeftAroundItsLine) {
    // From x 150 + 7r to 150 - r with r = 20, ending on the line.
    auto path = BGMovingComponent::flightPath({-10, 35, 100, 40}, 0);
    EXPECT_NEAR(path->currentPoint().x, 130, 0.01);
    EXPECT_NEAR(path->currentPoint().y, 35, 0.01);
    auto jittered = BGMovingComponent::flightPath({-10, 35, 100, 40}, 6);
    EXPECT_NEAR(jittered->currentPoint().y, 35, 0.01);
}

}  // namespace
