// Publishing a freshly composed dubbing: checks, the uploads to the cloud file store (real
// HTTP on 127.0.0.1), the post of the work ("show_add" on the fake API server), the clean-up of
// the course's files and drafts rows, and every failure returning the screen to idle.
#include "src/publish/api/QMDubbingPublisher.h"

#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/model/QMHotGroupModel.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/publish/api/QMUnpublishDubbingUploadManager.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "tests/support/Gate.h"
#include "tests/src/publish/ComposedDubbing.h"
#include "src/net/QMLoginManager.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The screen side of publishing as the review screen plays it: HUDs, the score panel's check
// box, and what it hears after the post.
class PublishHostScreen : public QMCommonViewController, public QMDubbingPublisherDelegate {
public:
    std::shared_ptr<QMDubbingPublisher> publisher = std::make_shared<QMDubbingPublisher>();
    bool boxSelected = false;
    int rebuilds = 0;
    std::vector<std::shared_ptr<QMShowUploadModel>> published;
    std::function<void()> onPublished;

    void viewDidLoad() override {
        QMCommonViewController::viewDidLoad();
        publisher->setDelegate(self<PublishHostScreen>());
    }
    // What the publisher tells it to show, shown as the review screen shows it.
    void publisherShowHint(const std::string& text) override { showHUDHintWithText(text); }
    void publisherShowAlert(const std::string& title, const std::string& message) override {
        std::make_shared<UIAlertView>(title, message, nullptr, std::string("取消"))->show();
    }
    void publisherStartUploadProgress() override { updateHUDgrogress(ProgressHUDMode::Determinate, "正在上传"); }
    void publisherUploadProgress(double fraction) override { updateMyProgressTask(fraction); }
    void publisherStopProgress() override { stopProgressHUD(); }
    void publisherStartBusy() override { startProgressHUD(); }
    void publisherNeedsLogin() override {
        if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
        QMLoginManager::sharedManager().showLoginViewSinceController(self<PublishHostScreen>());
    }
    bool publisherScoreBoxSelected() override { return boxSelected; }
    void publisherRebuildShareContent() override { ++rebuilds; }
    void publisherDidPublish(const std::shared_ptr<QMShowUploadModel>& model) override {
        published.push_back(model);
        if (onPublished) onPublished();
    }
};

constexpr const char* kPublisherCourse = "77";
constexpr const char* kPublisherVideo = "mergeVideo1493800000u123.mp4";
constexpr const char* kPublisherAac = "mergeVideo1493800000u123.aac";

class DubbingPublisherTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn("123");
        QMLoginUser::setUploadToken("general-token");
        QMLoginUser::setUploadVideoToken("video-token");
        setSetting("fileStoreUploadHost", store.url());
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        api().onEnvelope(QMWorksEndpoints::showAdd, 1, "ok",
                         {{"show_id", 9007199254740993LL}, {"video_url", "v.mp4"}, {"share_url", "https://w/s/1"}, {"shows", 12}});
        compose();
    }
    void TearDown() override {
        store.setDecide(nullptr);
        gate.openAll();
        for (auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
        QMUnpublishDubbingUploadManager::resetForTests();
        ScreenTest::TearDown();
    }

    static std::string folder() { return Sandbox::documentsPath() + "/recordedAudio/" + kPublisherCourse; }
    static std::string resources() { return Sandbox::documentsPath() + "/courseSourceDir"; }

    // What composing leaves: the work and its own AAC, takes and slices, another work of the
    // course still to be published, the downloaded resources, the composed row and a draft row.
    void compose() {
        fs::create_directories(folder() + "/sub");
        fs::create_directories(resources());
        std::ofstream(folder() + "/" + kPublisherVideo) << "composed video " << std::string(8192, 'v');
        std::ofstream(folder() + "/" + kPublisherAac) << std::string(4096, 'a');
        for (const char* name : {"0.caf", "temp0.caf", "Mix.caf", "notes.txt", "sub/x.caf", "mergeVideo1400000000u123.mp4",
                                 "mergeVideo1400000000u123.aac"})
            std::ofstream(folder() + "/" + name) << name;
        for (const char* ext : {".mp3", ".caf", ".mp4"}) std::ofstream(resources() + "/" + kPublisherCourse + ext) << ext;

        const auto composed = ComposedDubbing::save(kPublisherCourse, folder(), kPublisherVideo, kPublisherAac);
        composedRow = composed.row;
        published = composed.record;
        dubbing = composed.dubbing;
    }

    std::shared_ptr<PublishHostScreen> openScreen() {
        auto screen = push<PublishHostScreen>();
        screen->publisher->session.courseId = dubbing->couserDubbingId;
        screen->publisher->session.dubbingModel = dubbing;
        screen->publisher->session.draft = published;
        return screen;
    }
    // Taps publish and waits until the attempt has ended (idle again, or posted).
    void publish(const std::shared_ptr<PublishHostScreen>& screen) {
        screen->publisher->shareUplaod();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->publisher->upLoading; }, 30));
        RunLoop::main().runUntilIdle();
    }

    static bool progressShowing(const std::shared_ptr<PublishHostScreen>& screen) {
        for (auto& hud : ProgressHUD::allHUDsForView(screen->view()))
            if (hud->isShowing() && hud->mode() != ProgressHUDMode::Text) return true;
        return false;
    }
    static std::string hint(const std::shared_ptr<PublishHostScreen>& screen) {
        for (auto& hud : ProgressHUD::allHUDsForView(screen->view()))
            if (hud->isShowing() && hud->mode() == ProgressHUDMode::Text) return hud->detailsLabelText();
        return {};
    }
    std::string alertText() const {
        auto alerts = UIAlertView::visibleAlertViews();
        return alerts.empty() ? std::string() : alerts.back()->title + "|" + alerts.back()->message;
    }
    void dismissAlerts() {
        for (auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
    }
    bool rowsKept() const {
        return QMMyDubbingDatabaseManager::hasMyUnpublishedDubbingModelWithId(composedRow) &&
               QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId(kPublisherCourse).value_or(std::vector<QMMyDubbingDatabaseManager::Row>{}).size() == 1;
    }
    // Files of the recording folder and the course's resources, by name.
    static std::vector<std::string> files() {
        std::vector<std::string> out;
        for (const auto& root : {folder(), resources()})
            for (auto& entry : fs::recursive_directory_iterator(root))
                out.push_back(fs::relative(entry.path(), Sandbox::documentsPath()).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string today() const { return NSDateFormatter::format(Clock::now(), "yyyy-MM-dd"); }

    QNFakeStore store;
    Gate gate;
    std::shared_ptr<QMDubbingModel> dubbing;
    std::shared_ptr<QMMyUnpublishedBaseModel> published;
    std::string composedRow;
};

}  // namespace

TEST_F(DubbingPublisherTest, EachModeUploadsItsFilesUnderTheDateKeysAndPostsTheFieldsOnce) {
    struct Case {
        const char* name;
        bool videoToken;
        bool box;
        bool context;   // album, group task, contest and position
        std::string contest;   // empty: no contest
        const char* score;
    };
    const Case cases[] = {
        {"both files, box selected, full context", true, true, true, "31", "85,90,80,70,1"},
        {"both files, box not selected, bare", true, false, false, "", "85,90,80,70,0"},
        {"video alone, contest", false, true, false, "7", "85,90,80,70"},
    };
    // The key's date folder is the device's date: 2 March in Shanghai is still 1 March in New York.
    ASSERT_TRUE(TimeZone::setDeviceZone("America/New_York"));
    ASSERT_EQ(today(), "2026-03-01");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        compose();
        QMLoginUser::setUploadVideoToken(c.videoToken ? Json("video-token") : Json(nullptr));
        dubbing->albumId = c.context ? "5" : "";
        auto screen = openScreen();
        screen->boxSelected = c.box;
        if (c.context) {
            auto group = std::make_shared<QMGroupModel>();
            group->groupId = "g8";
            group->taskID = "t9";
            screen->publisher->session.group = group;
            screen->publisher->longitude = "121.4";
            screen->publisher->latitude = "31.2";
        }
        screen->publisher->session.contestId = c.contest;
        const std::size_t uploadsBefore = store.uploadCount(), postsBefore = api().count(QMWorksEndpoints::showAdd);

        screen->publisher->shareUplaod();
        const auto busy = shownBusyHUD(screen);
        ASSERT_TRUE(busy);
        EXPECT_EQ(busy->mode(), ProgressHUDMode::Determinate);
        EXPECT_EQ(busy->labelText(), "正在上传");
        EXPECT_TRUE(screen->publisher->upLoading);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->published.empty(); }, 30));
        RunLoop::main().runUntilIdle();

        const auto uploads = store.uploads();
        ASSERT_EQ(uploads.size() - uploadsBefore, c.videoToken ? 2u : 1u);
        for (std::size_t i = uploadsBefore; i < uploads.size(); ++i) {
            const bool video = uploads[i].key.ends_with(".mp4");
            EXPECT_EQ(uploads[i].key, today() + (video ? "/id1493800000u123.mp4" : "/id1493800000u123.aac"));
            EXPECT_EQ(uploads[i].token, video && c.videoToken ? "video-token" : "general-token");
            EXPECT_EQ(uploads[i].data.size(), video ? 15u + 8192u : 4096u);
        }
        ASSERT_EQ(api().count(QMWorksEndpoints::showAdd), postsBefore + 1);
        const auto post = api().last(QMWorksEndpoints::showAdd);
        EXPECT_EQ(post.param("course_id"), "77");
        // The store's reply, pretty-printed.
        EXPECT_NE(post.param("file_info").find("\n  \"key\": \"" + today() + "/id1493800000u123.mp4\""), std::string::npos)
            << post.param("file_info");
        EXPECT_EQ(post.hasParam("audio"), c.videoToken);
        if (c.videoToken) { EXPECT_EQ(Json::parse(post.param("audio")).value("key", ""), today() + "/id1493800000u123.aac"); }
        EXPECT_EQ(post.param("score"), c.score);
        for (const char* key : {"album_id", "group_id", "task_id", "lon", "lat"}) EXPECT_EQ(post.hasParam(key), c.context) << key;
        if (c.context) {
            EXPECT_EQ(post.param("album_id"), "5");
            EXPECT_EQ(post.param("group_id"), "g8");
            EXPECT_EQ(post.param("task_id"), "t9");
            EXPECT_EQ(post.param("lon"), "121.4");
            EXPECT_EQ(post.param("lat"), "31.2");
        }
        EXPECT_EQ(post.hasParam("contest_id"), !c.contest.empty());
        if (!c.contest.empty()) { EXPECT_EQ(post.param("contest_id"), c.contest); }

        ASSERT_EQ(screen->published.size(), 1u);
        EXPECT_EQ(screen->published[0]->showId, 9007199254740993LL);
        EXPECT_EQ(screen->published[0]->showShareUrl, "https://w/s/1");
        EXPECT_EQ(screen->published[0]->shows, 12);
        EXPECT_TRUE(screen->publisher->upLoaded);
        EXPECT_FALSE(screen->publisher->upLoading);
        EXPECT_FALSE(progressShowing(screen));
        EXPECT_EQ(alertText(), "");
        expectReleasedAfterPop(screen);
    }
}

TEST_F(DubbingPublisherTest, APostedWorkTakesItsFilesAndBothRowsBeforeTheScreenHearsOfIt) {
    auto screen = openScreen();
    std::vector<std::string> filesAtSuccess;
    bool rowsAtSuccess = true;
    screen->onPublished = [&] {
        filesAtSuccess = files();
        rowsAtSuccess = QMMyDubbingDatabaseManager::hasMyUnpublishedDubbingModelWithId(composedRow) ||
                        !QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId(kPublisherCourse)->empty();
    };
    publish(screen);
    ASSERT_EQ(screen->published.size(), 1u);
    // Left: the other work of the course with its AAC.
    EXPECT_EQ(filesAtSuccess, (std::vector<std::string>{"recordedAudio/77/mergeVideo1400000000u123.aac",
                                                        "recordedAudio/77/mergeVideo1400000000u123.mp4"}));
    EXPECT_FALSE(rowsAtSuccess);

    // A tap after the post sends nothing and only rebuilds the share content.
    const std::size_t uploads = store.uploadCount();
    screen->publisher->shareUplaod();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(screen->rebuilds, 1);
    EXPECT_EQ(store.uploadCount(), uploads);
    EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), 1u);
}

TEST_F(DubbingPublisherTest, PostRepliesOtherThanSuccessKeepFilesAndRowsAndReturnToIdle) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string alert, hint;
    };
    const Case cases[] = {
        {"status 0", [&] { api().onEnvelope(QMWorksEndpoints::showAdd, 0, "作品已存在"); }, "错误|作品已存在", ""},
        {"status 3 without a message", [&] { api().onEnvelope(QMWorksEndpoints::showAdd, 3, ""); }, "错误|", ""},
        {"request failed", [&] { api().fail(QMWorksEndpoints::showAdd, 500); }, "", "请求失败"},
    };
    const auto before = files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearFaults(QMWorksEndpoints::showAdd);
        c.arrange();
        auto screen = openScreen();
        publish(screen);
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_EQ(hint(screen), c.hint);
        EXPECT_FALSE(progressShowing(screen));
        EXPECT_FALSE(screen->publisher->upLoaded);
        EXPECT_TRUE(screen->published.empty());
        EXPECT_EQ(files(), before);
        EXPECT_TRUE(rowsKept());
        dismissAlerts();
        navigation()->popViewControllerAnimated(false);
    }
}

TEST_F(DubbingPublisherTest, AFileThatIsNotTheComposedOneOrAMissingTokenIsRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string alert;
    };
    const std::string video = folder() + "/" + kPublisherVideo;
    const Case cases[] = {
        {"changed after composing", [&] { std::ofstream(video, std::ios::app) << "edited"; }, "错误|上传的文件不对"},
        {"unreadable", [&] { fs::remove(video); }, "错误|上传的文件不对"},
        {"no MD5 stored", [&] { published->md5Number.reset(); }, "错误|上传的文件不对"},
        {"an empty auth token", [&] { QMLoginUser::setAuthToken(""); }, "错误|对不起，请重新登录，来解决这个问题。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        compose();
        logIn("123");
        c.arrange();
        auto screen = openScreen();
        publish(screen);
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_FALSE(progressShowing(screen));
        EXPECT_EQ(store.uploadCount(), 0u);
        EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), 0u);
        EXPECT_TRUE(rowsKept());
        dismissAlerts();
        navigation()->popViewControllerAnimated(false);
    }
}

TEST_F(DubbingPublisherTest, NoNetworkOrNoLoginStopsTheTapAndARunningUploadIgnoresIt) {
    auto screen = openScreen();
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    screen->publisher->shareUplaod();
    EXPECT_EQ(hint(screen), "发布失败,请检查网络");
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWWAN);

    QMLoginUser::setUserID(nullptr);
    QMLoginUser::setAuthToken(nullptr);
    screen->publisher->shareUplaod();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(topScreen()->title(), "登录");
    navigation()->popViewControllerAnimated(false);
    EXPECT_EQ(store.uploadCount(), 0u);

    logIn("123");
    store.setDecide([&](const QNFakeStore::Upload&) -> std::optional<QNFakeStore::Mode> {
        gate.wait();
        return std::nullopt;
    });
    screen->publisher->shareUplaod();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return store.uploadCount() == 2; }, 30));
    screen->publisher->shareUplaod();   // while uploading: ignored
    gate.openAll();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->published.empty(); }, 30));
    EXPECT_EQ(store.uploadCount(), 2u);
    EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), 1u);
}

TEST_F(DubbingPublisherTest, AStore401RefreshesTheTokenAndEveryOutcomeStopsTheProgress) {
    struct Case {
        const char* name;
        bool videoOnly;
        std::function<void()> arrange;
        std::string hint;
    };
    const Case cases[] = {
        {"refresh succeeds", false,
         [&] {
             api().onEnvelope("user_auth_login", 1, "ok",
                              {{"auth_token", "new-token"},
                               {"refresh_token", "new-refresh"},
                               {"endtime", static_cast<long long>(Clock::now()) + 30 * 86400}});
         },
         "请再次上传试试"},
        {"refresh fails", true, [&] { api().fail("user_auth_login", 500); }, "重新登录获取新的认证token"},
        {"no refresh token", false, [&] { QMLoginUser::setRefreshToken(nullptr); }, "重新登录获取新的认证token"},
        {"a refresh already runs", true, [&] { QMRefreshTokenService::shareService()->setRefreshing(true); },
         "重新登录获取新的认证token"},
    };
    store.setMode(QNFakeStore::Mode::Unauthorized);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logIn("123");
        QMLoginUser::setUploadVideoToken(c.videoOnly ? Json(nullptr) : Json("video-token"));
        api().clearFaults("user_auth_login");
        c.arrange();
        auto screen = openScreen();
        publish(screen);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !QMRefreshTokenService::shareService()->refreshing() || c.hint != "请再次上传试试"; }, 30));
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return hint(screen) == c.hint; }, 30)) << hint(screen);
        EXPECT_FALSE(progressShowing(screen));
        EXPECT_FALSE(screen->publisher->upLoading);
        EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), 0u);
        EXPECT_TRUE(rowsKept());
        QMRefreshTokenService::shareService()->setRefreshing(false);
        navigation()->popViewControllerAnimated(false);
        RunLoop::main().runUntilIdle();
    }
}

TEST_F(DubbingPublisherTest, AnyOtherStoreFailureAlertsWithTheStatusAndStopsTheProgress) {
    struct Case {
        const char* name;
        bool videoOnly;
        QNFakeStore::Mode mode;
        std::string start;
    };
    const Case cases[] = {
        {"500, both files", false, QNFakeStore::Mode::ServerError, "提示|上传失败，请检查网络重试 Qiniu statusCode = 500 reqID = fake-req-"},
        {"500, video alone", true, QNFakeStore::Mode::ServerError, "提示|上传失败，请检查网络重试 Qiniu statusCode = 500 reqID = fake-req-"},
        {"a reply that is not JSON", true, QNFakeStore::Mode::NotJson, "提示|上传失败，请检查网络重试 Qiniu statusCode = 200 reqID = fake-req-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.setMode(c.mode);
        QMLoginUser::setUploadVideoToken(c.videoOnly ? Json(nullptr) : Json("video-token"));
        auto screen = openScreen();
        publish(screen);
        const std::string alert = alertText();
        EXPECT_TRUE(alert.starts_with(c.start)) << alert;
        // Two files name the key that failed; one file names none.
        EXPECT_EQ(alert.find(" key = " + today() + "/id1493800000u123.") != std::string::npos, !c.videoOnly) << alert;
        EXPECT_EQ(UIAlertView::visibleAlertViews().size(), 1u);
        EXPECT_FALSE(progressShowing(screen));
        EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), 0u);
        EXPECT_TRUE(rowsKept());
        dismissAlerts();
        navigation()->popViewControllerAnimated(false);
        RunLoop::main().runUntilIdle();
    }
}

TEST_F(DubbingPublisherTest, TheAudioFailingAfterTheVideoSendsNothingAndTheNextTapUploadsBothAgain) {
    std::atomic<int> audios{0};
    store.setDecide([&](const QNFakeStore::Upload& up) -> std::optional<QNFakeStore::Mode> {
        if (!up.key.ends_with(".aac") || ++audios > 1) return std::nullopt;
        gate.wait();
        return QNFakeStore::Mode::ServerError;
    });
    auto screen = openScreen();
    screen->publisher->shareUplaod();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->publisher->videoJson.has_value(); }, 30));
    EXPECT_TRUE(progressShowing(screen));
    gate.open();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->publisher->upLoading; }, 30));
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(alertText().find("key = " + today() + "/id1493800000u123.aac") != std::string::npos) << alertText();
    EXPECT_FALSE(progressShowing(screen));
    EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), 0u);
    dismissAlerts();

    publish(screen);
    EXPECT_EQ(store.uploadCount(), 4u);
    ASSERT_EQ(api().count(QMWorksEndpoints::showAdd), 1u);
    EXPECT_TRUE(api().last(QMWorksEndpoints::showAdd).hasParam("audio"));
    EXPECT_EQ(screen->published.size(), 1u);
}

TEST_F(DubbingPublisherTest, RepliesOfAnAbandonedAttemptAreDroppedSoATapWhileTheyRunPostsOnce) {
    // First attempt: the video fails at once while its audio is still under way; the user taps
    // again and the second attempt goes through before the first audio comes back.
    std::atomic<int> videos{0}, audios{0};
    store.setDecide([&](const QNFakeStore::Upload& up) -> std::optional<QNFakeStore::Mode> {
        if (up.key.ends_with(".mp4") && ++videos == 1) return QNFakeStore::Mode::ServerError;
        if (up.key.ends_with(".aac") && ++audios == 1) gate.wait();
        return std::nullopt;
    });
    auto screen = openScreen();
    screen->publisher->shareUplaod();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->publisher->upLoading; }, 30));
    EXPECT_TRUE(alertText().starts_with("提示|上传失败")) << alertText();
    dismissAlerts();

    screen->publisher->shareUplaod();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->published.empty(); }, 30));
    EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), 1u);

    gate.open();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->publisher->droppedReplies() == 1; }, 30));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), 1u);
    EXPECT_EQ(screen->published.size(), 1u);
    EXPECT_EQ(alertText(), "");
}

TEST_F(DubbingPublisherTest, ProgressIsTheMeanOfBothFilesOrTheOneFileAndEndsTheIndicatorAtTheEnd) {
    auto screen = openScreen();
    auto& publisher = *screen->publisher;
    publisher.upLoading = true;
    screen->updateHUDgrogress(ProgressHUDMode::Determinate, "正在上传");
    auto busy = shownBusyHUD(screen);
    ASSERT_TRUE(busy);
    publisher.updateProgressRate(0.5, 0, false);
    EXPECT_FLOAT_EQ(busy->progress(), 0.25f);
    publisher.updateProgressRate(1.0, 1, false);
    EXPECT_FLOAT_EQ(busy->progress(), 0.75f);
    EXPECT_TRUE(progressShowing(screen));
    publisher.updateProgressRate(0.999995, 0, false);
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(progressShowing(screen));

    screen->updateHUDgrogress(ProgressHUDMode::Determinate, "正在上传");
    busy = shownBusyHUD(screen);
    ASSERT_TRUE(busy);
    publisher.updateProgressRate(0.4, 0, true);
    EXPECT_FLOAT_EQ(busy->progress(), 0.4f);
    publisher.updateProgressRate(1.0, 0, true);
    RunLoop::main().runUntilIdle();
    EXPECT_FALSE(progressShowing(screen));
    publisher.upLoading = false;
}
