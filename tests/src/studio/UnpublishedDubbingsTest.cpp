// The unpublished dubbings page and the upload manager behind it: composed works kept on the
// device are listed, watched, deleted, and uploaded to the cloud file store (real HTTP on
// 127.0.0.1) and posted ("show_add" on the fake API server).
#include "platform/ui/UIImageView.h"
#include "src/studio/QMMyDubbingUnpublishedViewController.h"

#include "src/foundation/utils/BVUtil.h"
#include "src/media/QMLocalVideoPreviewViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/publish/api/QMUnpublishDubbingUploadManager.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"
#include "src/studio/drafts/QMMyUnpublishedTableViewCell.h"
#include "src/works/api/QMWorksEndpoints.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/device/CLLocationManager.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/sdk/filestore/QNUploadManager.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Model = std::shared_ptr<QMMyUnpublishedDubbingModel>;

struct DelegateLog : QMUnpublishDubbingUploadManagerDelegate {
    std::vector<std::string> events;
    void uploadPercentChangedWithModel(const Model&, double, bool isVideo, bool isOnlyVideo) override {
        if (events.empty() || events.back() != (isVideo ? "video%" : "audio%")) events.push_back(isVideo ? "video%" : "audio%");
        onlyVideo = isOnlyVideo;
    }
    void uploadSuccessWithModel(const Model&) override { events.push_back("success"); }
    void uploadQiNiuFailureWithModel(const Model&, const std::string& msg) override { events.push_back("store: " + msg); }
    void uploadFailureWithModel(const Model&, const std::optional<std::string>&) override { events.push_back("post failed"); }
    bool ended() const { return ends() > 0; }
    std::string lastEnd() const {
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->find('%') == std::string::npos) return *e;
        return {};
    }
    long ends() const {
        return std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.find('%') == std::string::npos; });
    }
    bool onlyVideo = false;
};

class UnpublishedDubbingsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn("123");
        QMLoginUser::setUploadToken("general-token");
        QMLoginUser::setUploadVideoToken("video-token");
        store.setAcceptedToken("");
        setSetting("fileStoreUploadHost", store.url());
        api().onEnvelope(QMWorksEndpoints::showAdd, 1, "ok");
    }
    void TearDown() override {
        for (auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
        QMUnpublishDubbingUploadManager::resetForTests();
        ScreenTest::TearDown();
    }

    // A composed work of course `course` on disk and in the table.
    Model work(const std::string& course, long created, bool withAac = true, bool withMd5 = true,
               const std::string& user = "123") {
        const std::string folder = Sandbox::documentsPath() + "/recordedAudio/" + course;
        std::filesystem::create_directories(folder);
        const std::string name = "mergeVideo" + std::to_string(created) + "u" + user + ".mp4";
        std::ofstream(folder + "/" + name) << "video of " << course << " " << created << std::string(4096, 'v');
        auto m = std::make_shared<QMMyUnpublishedDubbingModel>();
        m->identifier = "id" + course + "_" + std::to_string(created);
        m->userId = user;
        m->courseId = course;
        m->title = "课程 " + course;
        m->imageUrlString = "";
        m->totalSentencesCount = 3;
        m->finishedSentencesCount = 3;
        m->finished = 1;
        m->createTime = created;
        m->finishedFileName = name;
        m->albumId = "";
        m->groupId = "";
        m->taskId = "";
        if (withMd5) m->md5Number = *BVUtil::getFileMD5WithPath(folder + "/" + name);
        const std::string aac = folder + "/mergeVideo" + std::to_string(created) + "u" + user + ".aac";
        if (withAac) std::ofstream(aac) << std::string(2048, 'a');
        m->aacAudioFile = aac;
        m->totalScore = 85;
        m->accuracyScore = 90;
        m->integrityScore = 70;
        m->fluencyScore = 80;
        EXPECT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(*m));
        return m;
    }
    static std::string videoOf(const Model& m) {
        return Sandbox::documentsPath() + "/recordedAudio/" + *m->courseId + "/" + *m->finishedFileName;
    }
    std::shared_ptr<QMUnpublishDubbingUploadManager> manager() { return QMUnpublishDubbingUploadManager::sharedInstace(); }
    std::vector<std::shared_ptr<UIAlertView>> alerts() const { return UIAlertView::visibleAlertViews(); }
    std::size_t storedWorks(const std::string& user = "123") {
        return QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel(user, true).size();
    }
    std::shared_ptr<QMMyUnpublishedTableViewCell> cellAt(const std::shared_ptr<QMMyDubbingUnpublishedViewController>& page,
                                                         std::size_t row) {
        for (auto& c : driver().find(QMUnpublishedListIds::list, page)->visibleCells())
            if (auto indexPath = driver().find(QMUnpublishedListIds::list, page)->indexPathForCell(c); indexPath && std::size_t(indexPath->row) == row)
                return std::dynamic_pointer_cast<QMMyUnpublishedTableViewCell>(c);
        return nullptr;
    }

    QNFakeStore store;
};

}  // namespace

// --- upload manager ---

TEST_F(UnpublishedDubbingsTest, KeysAreTheDateFolderAndTheFileNameWithId) {
    const Date may31 = *NSDateFormatter::parse("2017-05-31 10:00", "yyyy-MM-dd HH:mm");
    const std::string key = QMUnpublishDubbingUploadManager::videoKeyFor("mergeVideo1496217600u123.mp4", may31);
    EXPECT_EQ(key, "2017-05-31/id1496217600u123.mp4");
    EXPECT_EQ(QMUnpublishDubbingUploadManager::audioKeyFor(key), "2017-05-31/id1496217600u123.aac");
}

TEST_F(UnpublishedDubbingsTest, AVideoThatIsNotTheComposedOneIsRefusedButOldRecordsWithoutMD5Go) {
    auto log = std::make_shared<DelegateLog>();
    manager()->setUploadDelegate(log);
    auto changed = work("77", 100);
    std::ofstream(videoOf(changed), std::ios::app) << "edited";
    manager()->addUpload(changed);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->title, "错误");
    EXPECT_EQ(alerts()[0]->message, "上传的文件不对");
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(store.uploadCount(), 0u);
    alerts()[0]->dismissWithClickedButtonIndex(0, false);

    auto old = work("78", 200, false, false);
    std::ofstream(videoOf(old), std::ios::app) << "edited";
    manager()->addUpload(old);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return log->ended(); }, 20));
    EXPECT_EQ(log->events.back(), "success");
    EXPECT_TRUE(alerts().empty());
}

TEST_F(UnpublishedDubbingsTest, UploadsTheVideoAndItsAACOrTheVideoAloneAndPostsOnce) {
    struct Case {
        const char* name;
        bool videoToken, aac;
        bool twoFiles;
    };
    const Case cases[] = {
        {"video token and AAC: both files", true, true, true},
        {"video token, AAC missing: video alone", true, false, false},
        {"no video token: video alone even with the AAC", false, true, false},
    };
    // No location fix: the posts carry neither "lat" nor "lon".
    LocationTestHandle::clearLocation();
    long created = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMLoginUser::setUploadVideoToken(c.videoToken ? Json("video-token") : Json(nullptr));
        auto log = std::make_shared<DelegateLog>();
        manager()->setUploadDelegate(log);
        auto m = work("77", ++created, c.aac);
        const std::size_t uploadsBefore = store.uploadCount(), postsBefore = api().count(QMWorksEndpoints::showAdd);
        manager()->addUpload(m);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return log->ended(); }, 20));
        ASSERT_EQ(log->events.back(), "success");
        EXPECT_EQ(log->onlyVideo, !c.twoFiles);
        auto uploads = store.uploads();
        ASSERT_EQ(uploads.size() - uploadsBefore, c.twoFiles ? 2u : 1u);
        const std::string date = NSDateFormatter::format(Clock::now(), "yyyy-MM-dd");
        for (std::size_t i = uploadsBefore; i < uploads.size(); ++i) {
            const bool video = uploads[i].key.ends_with(".mp4");
            EXPECT_EQ(uploads[i].key, date + "/id" + std::to_string(created) + "u123" + (video ? ".mp4" : ".aac"));
            EXPECT_EQ(uploads[i].token, video && c.twoFiles ? "video-token" : "general-token");
        }
        ASSERT_EQ(api().count(QMWorksEndpoints::showAdd), postsBefore + 1);
        auto post = api().last(QMWorksEndpoints::showAdd);
        EXPECT_TRUE(post.hasParam("file_info"));
        EXPECT_EQ(post.hasParam("audio"), c.twoFiles);
        EXPECT_EQ(post.param("course_id"), "77");
        EXPECT_EQ(post.param("area_id"), "0");
        EXPECT_EQ(post.param("score"), "85,90,80,70");
        EXPECT_FALSE(post.hasParam("lat"));
        EXPECT_FALSE(post.hasParam("lon"));
        EXPECT_EQ(Json::parse(post.param("file_info")).value("key", ""), date + "/id" + std::to_string(created) + "u123.mp4");
        // Posted: the row is gone; the files are the page's to delete.
        EXPECT_EQ(storedWorks(), 0u);
        EXPECT_TRUE(std::filesystem::exists(videoOf(m)));
        EXPECT_TRUE(manager()->videoUploadOver && manager()->audioUplaodOver);
    }
}

TEST_F(UnpublishedDubbingsTest, TheSecondOfTheTwoRepliesPostsInEitherOrder) {
    const Json reply = {{"hash", "h"}, {"key", "k"}};
    auto ok = std::make_shared<QNResponseInfo>();
    ok->statusCode = 200;
    ok->reqId = "r1";
    for (bool videoFirst : {true, false}) {
        SCOPED_TRACE(videoFirst);
        auto m = work("77", videoFirst ? 1 : 2);
        auto pair = std::make_shared<QMUploadData>();
        const std::size_t before = api().count(QMWorksEndpoints::showAdd);
        manager()->twoFileResponse(m, pair, videoFirst, ok, reply);
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), before);
        manager()->twoFileResponse(m, pair, !videoFirst, ok, reply);
        ASSERT_TRUE(waitForRequest("show_add", before + 1));
        RunLoop::main().runUntil([&] { return storedWorks() == 0; }, 10);
        EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), before + 1);
    }
}

TEST_F(UnpublishedDubbingsTest, AStoreFailureAlertsTellsThePageAndReleasesTheBusyRule) {
    store.setMode(QNFakeStore::Mode::ServerError);
    auto log = std::make_shared<DelegateLog>();
    manager()->setUploadDelegate(log);
    auto m = work("77", 100);
    manager()->addUpload(m);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return manager()->videoUploadOver && manager()->audioUplaodOver; }, 20));
    RunLoop::main().runUntilIdle();
    ASSERT_FALSE(alerts().empty());
    EXPECT_EQ(alerts()[0]->title, "提示");
    EXPECT_TRUE(alerts()[0]->message.starts_with("上传失败，请检查网络重试 Qiniu statusCode = 500 reqID = ")) << alerts()[0]->message;
    EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "store: 上传失败，请检查网络重试"), 2);
    EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), 0u);
    EXPECT_EQ(storedWorks(), 1u);
}

TEST_F(UnpublishedDubbingsTest, A401RefreshesTheTokenAndTellsThePageWhatToDo) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
    };
    const Case cases[] = {
        {"refresh succeeds",
         [&] {
             api().onEnvelope("user_auth_login", 1, "ok",
                              {{"auth_token", "new-token"},
                               {"refresh_token", "new-refresh"},
                               {"endtime", static_cast<long long>(Clock::now()) + 30 * 86400}});
         },
         "请再次上传试试"},
        {"refresh fails", [&] { api().fail("user_auth_login", 500); }, "重新登录获取新的认证token"},
        {"a refresh already runs", [&] { QMRefreshTokenService::shareService()->setRefreshing(true); }, "请再次上传试试"},
    };
    store.setMode(QNFakeStore::Mode::Unauthorized);
    long created = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearFaults("user_auth_login");
        c.arrange();
        auto log = std::make_shared<DelegateLog>();
        manager()->setUploadDelegate(log);
        manager()->addUpload(work("77", ++created));
        ASSERT_TRUE(RunLoop::main().runUntil(
            [&] { return std::count_if(log->events.begin(), log->events.end(), [](auto& e) { return e.starts_with("store"); }) == 2; },
            20));
        EXPECT_EQ(log->events.back(), "store: " + c.message);
        EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), 0u);
        EXPECT_TRUE(manager()->videoUploadOver && manager()->audioUplaodOver);
        QMRefreshTokenService::shareService()->setRefreshing(false);
        RunLoop::main().runUntilIdle();
    }
}

TEST_F(UnpublishedDubbingsTest, EveryEndOfATwoFileUploadReachesThePageAndLetsTheNextOneStart) {
    struct Case {
        const char* name;
        std::function<void(const Model&)> arrange;   // after the work is made, before its upload
        bool withMd5;
        const char* event;   // the last end the page hears
        long ends;           // ends told to the page: one per file that fails, or the post's
    };
    const Case cases[] = {
        {"the store fails", [&](const Model&) { store.setMode(QNFakeStore::Mode::ServerError); }, true,
         "store: 上传失败，请检查网络重试", 2},
        {"the store answers no JSON", [&](const Model&) { store.setMode(QNFakeStore::Mode::NotJson); }, true,
         "store: 上传失败，请检查网络重试", 2},
        {"a 401 whose refresh fails",
         [&](const Model&) {
             store.setMode(QNFakeStore::Mode::Unauthorized);
             api().fail("user_auth_login", 500);
         },
         true, "store: 重新登录获取新的认证token", 2},
        {"a 401 whose refresh cannot start",
         [&](const Model&) {
             store.setMode(QNFakeStore::Mode::Unauthorized);
             QMRefreshTokenService::shareService()->setRefreshing(true);
         },
         true, "store: 请再次上传试试", 2},
        {"the video cannot be sent (an old record without MD5 whose file went)",
         [&](const Model& m) { std::filesystem::remove(videoOf(m)); }, false, "store: 上传失败，请检查网络重试", 1},
        {"the post is refused", [&](const Model&) { api().onEnvelope(QMWorksEndpoints::showAdd, 0, "no"); }, true, "post failed", 1},
        {"the post is taken", [&](const Model&) {}, true, "success", 1},
    };
    long created = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = std::make_shared<DelegateLog>();
        manager()->setUploadDelegate(log);
        auto m = work("77", ++created, true, c.withMd5);
        c.arrange(m);
        manager()->addUpload(m);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return manager()->videoUploadOver && manager()->audioUplaodOver && log->ends() == c.ends; }, 20))
            << testing::PrintToString(log->events);
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(log->lastEnd(), c.event) << testing::PrintToString(log->events);
        EXPECT_EQ(log->ends(), c.ends) << testing::PrintToString(log->events);
        for (auto& a : alerts()) a->dismissWithClickedButtonIndex(0, false);

        // The next two-file upload starts at once.
        store.setMode(QNFakeStore::Mode::Accept);
        QMRefreshTokenService::shareService()->setRefreshing(false);
        api().clearFaults("user_auth_login");
        api().onEnvelope(QMWorksEndpoints::showAdd, 1, "ok");
        auto next = std::make_shared<DelegateLog>();
        manager()->setUploadDelegate(next);
        manager()->addUpload(work("78", ++created));
        EXPECT_TRUE(alerts().empty());
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return next->ended(); }, 20));
        EXPECT_EQ(next->events.back(), "success") << testing::PrintToString(next->events);
        RunLoop::main().runUntilIdle();
    }
}

TEST_F(UnpublishedDubbingsTest, ASecondTwoFileUploadWaitsButAVideoOnlyOneStartsAtOnce) {
    auto log = std::make_shared<DelegateLog>();
    manager()->setUploadDelegate(log);
    manager()->addUpload(work("77", 1));
    manager()->addUpload(work("78", 2));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->title, "请稍等");
    EXPECT_EQ(alerts()[0]->message, "请等待前面一个上传完毕");
    manager()->addUpload(work("79", 3, /*withAac*/ false));
    EXPECT_EQ(alerts().size(), 1u);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return api().count(QMWorksEndpoints::showAdd) == 2; }, 20));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return storedWorks() == 1; }, 20));
    EXPECT_EQ(store.uploadCount(), 3u);
    EXPECT_EQ(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true)[0]->courseId, "78");
}

TEST_F(UnpublishedDubbingsTest, AFailedPostKeepsTheRowAndTellsThePage) {
    api().onEnvelope(QMWorksEndpoints::showAdd, 0, "no");
    auto log = std::make_shared<DelegateLog>();
    manager()->setUploadDelegate(log);
    auto m = work("77", 5);
    manager()->addUpload(m);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return log->ended(); }, 20));
    EXPECT_EQ(log->events.back(), "post failed");
    EXPECT_EQ(storedWorks(), 1u);
    EXPECT_TRUE(std::filesystem::exists(videoOf(m)));
}

TEST_F(UnpublishedDubbingsTest, CleanUpKeepsOtherWorksOfTheCourse) {
    const std::string folder = Sandbox::documentsPath() + "/recordedAudio/77";
    std::filesystem::create_directories(folder + "/sub");
    for (const char* name : {"0.caf", "temp0.caf", "Mix.caf", "myoutPutAACAudio.aac", "mergeVideo1u1.mp4", "mergeVideo2u1.mp4",
                             "mergeVideo2u1.aac", "sub/x.caf"})
        std::ofstream(folder + "/" + name) << "x";
    auto m = std::make_shared<QMMyUnpublishedDubbingModel>();
    m->courseId = "77";
    m->finishedFileName = "mergeVideo2u1.mp4";
    m->aacAudioFile = folder + "/mergeVideo2u1.aac";
    manager()->deleteAllDocsExceptOtherMp4(folder, m);
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(folder)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"mergeVideo1u1.mp4", "myoutPutAACAudio.aac"}));

    // The course's resources: from Documents when there, else from Caches; a missing one is no error.
    const std::string docs = Sandbox::documentsPath() + "/courseSourceDir", caches = Sandbox::cachesPath() + "/courseSourceDir";
    std::filesystem::create_directories(docs);
    std::filesystem::create_directories(caches);
    std::ofstream(docs + "/77.mp3") << "x";
    std::ofstream(caches + "/77.mp3") << "x";
    std::ofstream(caches + "/77.caf") << "x";
    std::ofstream(docs + "/78.mp3") << "x";
    manager()->deleteCacheFiles(m);
    EXPECT_FALSE(std::filesystem::exists(docs + "/77.mp3"));
    EXPECT_TRUE(std::filesystem::exists(caches + "/77.mp3"));
    EXPECT_FALSE(std::filesystem::exists(caches + "/77.caf"));
    EXPECT_TRUE(std::filesystem::exists(docs + "/78.mp3"));
}

// --- the page ---

TEST_F(UnpublishedDubbingsTest, ListsTheUsersWorksWithVideosAndTakesOverTheGuests) {
    work("77", 100);
    work("78", 300);
    auto missing = work("79", 200);
    std::filesystem::remove(videoOf(missing));
    auto guest = work("80", 400, true, true, QMLoginUser::kGuestUserID);
    long count = -1;
    auto page = std::make_shared<QMMyDubbingUnpublishedViewController>();
    page->setUnpublishedDubbingCountBlock([&](long n) { count = n; });
    pushScreen(page);
    ASSERT_EQ(page->unpublishedArray.size(), 3u);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(page->unpublishedArray[0]->courseId, "80");   // newest first
    EXPECT_EQ(page->unpublishedArray[1]->courseId, "78");
    EXPECT_EQ(storedWorks(QMLoginUser::kGuestUserID), 0u);
    EXPECT_EQ(storedWorks(), 4u);   // the row of the missing video stays
    EXPECT_EQ(manager()->uploadDelegate(), page);
    expectReleasedAfterPop(page);
    EXPECT_FALSE(manager()->uploadDelegate());
}

TEST_F(UnpublishedDubbingsTest, CellsShowProgressAsTheMeanOfBothFilesAndTheFailureTexts) {
    auto a = work("77", 100), b = work("78", 200), c = work("79", 300);
    for (const CGFloat width : {CGFloat(320), CGFloat(375)}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto page = push<QMMyDubbingUnpublishedViewController>();
        page->uploadPercentChangedWithModel(c, 0.4, true, false);
        page->uploadPercentChangedWithModel(c, 0.6, false, false);
        EXPECT_EQ(driver().find(QMUnpublishedCellIds::uploadProgress, cellAt(page, 0))->text(), "50%");
        EXPECT_TRUE(driver().find(QMUnpublishedCellIds::uploadButton, cellAt(page, 0))->isHidden());
        page->uploadQiNiuFailureWithModel(b, "请再次上传试试");
        EXPECT_EQ(driver().find(QMUnpublishedCellIds::uploadProgress, cellAt(page, 1))->text(), "文件上传失败");
        EXPECT_FALSE(driver().find(QMUnpublishedCellIds::uploadButton, cellAt(page, 1))->isHidden());
        EXPECT_TRUE(driver().findText("请再次上传试试"));
        RunLoop::main().advance(3);   // the hint goes after 2 s
        page->uploadFailureWithModel(a, std::nullopt);
        EXPECT_EQ(driver().find(QMUnpublishedCellIds::uploadProgress, cellAt(page, 2))->text(), "配音上传失败");
        EXPECT_FALSE(driver().find(QMUnpublishedCellIds::uploadButton, cellAt(page, 2))->isHidden());
        // Each row's texts stay inside the screen, clear of the row's upload button.
        for (long row = 0; row < 3; ++row) {
            const auto progress = driver().find(QMUnpublishedCellIds::uploadProgress, cellAt(page, row));
            const CGRect label = progress->convertRect(progress->bounds(), nullptr);
            EXPECT_LE(CGRectGetMaxX(label), width) << row;
            EXPECT_GE(label.origin.x, 0) << row;
        }
        screenshot("unpublished_progress_and_failures_" + std::to_string(int(width)));
        RunLoop::main().advance(3);
        expectReleasedAfterPop(page);
    }
}

TEST_F(UnpublishedDubbingsTest, TheUploadButtonUploadsOrAsksForALogin) {
    auto m = work("77", 100);
    long count = -1;
    auto page = std::make_shared<QMMyDubbingUnpublishedViewController>();
    page->setUnpublishedDubbingCountBlock([&](long n) { count = n; });
    pushScreen(page);
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::uploadButton, cellAt(page, 0))));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return driver().findText("配音上传成功") != nullptr; }, 20));
    EXPECT_TRUE(page->unpublishedArray.empty());
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(std::filesystem::exists(videoOf(m)));
    EXPECT_FALSE(std::filesystem::exists(*m->aacAudioFile));
    RunLoop::main().advance(3);
    expectReleasedAfterPop(page);

    // Without a login: the login screen outside edit mode, nothing inside it.
    QMLoginUser::setUserID(nullptr);
    QMLoginUser::setAuthToken(nullptr);
    work("78", 200, true, true, QMLoginUser::kGuestUserID);
    page = push<QMMyDubbingUnpublishedViewController>();
    page->startOrEndEdit(true);
    RunLoop::main().advance(1);
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::uploadButton, cellAt(page, 0))));
    EXPECT_EQ(loginScreensShown(), 0u);
    page->startOrEndEdit(false);
    RunLoop::main().advance(1);
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::uploadButton, cellAt(page, 0))));
    RunLoop::main().advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_EQ(store.uploadCount(), 2u);
}

TEST_F(UnpublishedDubbingsTest, EditModeDeletesTheSelectedWorksAndASwipeDeletesOne) {
    auto a = work("77", 100), b = work("78", 200), c = work("79", 300), d = work("80", 400);
    long count = -1;
    auto page = std::make_shared<QMMyDubbingUnpublishedViewController>();
    page->setUnpublishedDubbingCountBlock([&](long n) { count = n; });
    pushScreen(page);
    page->startOrEndEdit(true);
    RunLoop::main().advance(1);
    EXPECT_FALSE(driver().find(QMUnpublishedListIds::deleteButton, page)->isHidden());
    EXPECT_FALSE(driver().find(QMUnpublishedListIds::deleteButton, page)->isEnabled());
    EXPECT_EQ(driver().find(QMUnpublishedListIds::deleteButton, page)->titleForState(UIControlStateNormal), "删除");
    for (std::size_t row : {0u, 1u, 3u}) ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::cover, cellAt(page, row))));
    EXPECT_EQ(driver().find(QMUnpublishedListIds::deleteButton, page)->titleForState(UIControlStateNormal), "删除(3)");
    EXPECT_TRUE(driver().find(QMUnpublishedListIds::deleteButton, page)->isEnabled());
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedListIds::deleteButton, page)));
    ASSERT_TRUE(driver().tapText("确定"));
    RunLoop::main().advance(1);
    ASSERT_EQ(page->unpublishedArray.size(), 1u);
    EXPECT_EQ(page->unpublishedArray[0]->courseId, "78");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(storedWorks(), 1u);
    for (const auto& gone : {a, c, d}) EXPECT_FALSE(std::filesystem::exists(videoOf(gone)));
    EXPECT_TRUE(std::filesystem::exists(videoOf(b)));
    page->startOrEndEdit(false);
    RunLoop::main().advance(1);
    EXPECT_TRUE(driver().find(QMUnpublishedListIds::deleteButton, page)->isHidden());

    // A single delete whose row cannot be removed keeps the video and says so.
    page->tableViewCommitEditingStyle(*driver().find(QMUnpublishedListIds::list, page), UITableViewCellEditingStyle::Delete, NSIndexPath::indexPathForRow(0, 0));
    std::filesystem::remove_all(Sandbox::documentsPath() + "/QMDubbingDataBase");
    { std::ofstream(Sandbox::documentsPath() + "/QMDubbingDataBase") << "blocked"; }
    QMMyDubbingDatabaseManager::resetForTests();
    ASSERT_TRUE(driver().tapText("确定"));
    EXPECT_TRUE(driver().findText("删除配音失败"));
    EXPECT_TRUE(std::filesystem::exists(videoOf(b)));
    EXPECT_EQ(page->unpublishedArray.size(), 1u);
    RunLoop::main().advance(3);
    expectReleasedAfterPop(page);
}

TEST_F(UnpublishedDubbingsTest, OpensAWorkFromDocumentsOrElseFromCaches) {
    auto m = work("77", 100);
    auto page = push<QMMyDubbingUnpublishedViewController>();
    const std::string cached = Sandbox::cachesPath() + "/recordedAudio/77/" + *m->finishedFileName;
    std::filesystem::create_directories(std::filesystem::path(cached).parent_path());
    std::filesystem::rename(videoOf(m), cached);
    ASSERT_TRUE(driver().tap(driver().find(QMUnpublishedCellIds::cover, cellAt(page, 0))));
    RunLoop::main().advance(1);
    auto preview = top<QMLocalVideoPreviewViewController>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->localVideoPath, cached);
    EXPECT_TRUE(preview->isUserDubbing);
}

TEST_F(UnpublishedDubbingsTest, WorksOfTheOlderStorageBecomeRowsOnce) {
    const std::string old = Sandbox::documentsPath() + "/localShowDir";
    std::filesystem::create_directories(old);
    std::ofstream(old + "/a.mp4") << "old work a";
    std::ofstream(old + "/b.mp4") << "old work b";
    Json list = Json::array();
    list.push_back({{"uid", "123"}, {"course_id", "77"}, {"course_title", "A"}, {"pic", "p"}, {"localShowFilePath", "a.mp4"},
                    {"timeStamp_showCreate", 1496217600}, {"album_id", "0"}});
    list.push_back({{"uid", "123"}, {"course_id", "78"}, {"course_title", "B"}, {"pic", "p"}, {"localShowFilePath", "b.mp4"},
                    {"timeStamp_showCreate", "1496217700"}});
    NSUserDefaults::standardUserDefaults()->setObject(list, "LocalShowArray");
    auto page = push<QMMyDubbingUnpublishedViewController>();
    ASSERT_EQ(page->unpublishedArray.size(), 2u);
    EXPECT_EQ(page->unpublishedArray[0]->courseId, "78");
    EXPECT_EQ(page->unpublishedArray[0]->createTime, 1496217700);
    EXPECT_FALSE(page->unpublishedArray[0]->md5Number.has_value());
    EXPECT_TRUE(std::filesystem::exists(Sandbox::documentsPath() + "/recordedAudio/77/a.mp4"));
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey("LocalShowArray").is_null());
    expectReleasedAfterPop(page);
    page = push<QMMyDubbingUnpublishedViewController>();
    EXPECT_EQ(storedWorks(), 2u);
}

TEST_F(UnpublishedDubbingsTest, WorksThatCannotBeStoredStayWhereTheyWere) {
    // A guest's works of two courses, made before logging in; the older storage names two more.
    auto guestKept = work("78", 60, true, true, QMLoginUser::kGuestUserID);
    auto guestMoved = work("79", 70, true, true, QMLoginUser::kGuestUserID);
    const std::string old = Sandbox::documentsPath() + "/localShowDir";
    std::filesystem::create_directories(old);
    std::ofstream(old + "/a.mp4") << "old work a";
    std::ofstream(old + "/b.mp4") << "old work b";
    const Json refusedEntry = {{"uid", "123"}, {"course_id", "78"}, {"course_title", "B"}, {"pic", "p"},
                               {"localShowFilePath", "b.mp4"}, {"timeStamp_showCreate", 1496217700}};
    Json list = Json::array();
    list.push_back({{"uid", "123"}, {"course_id", "77"}, {"course_title", "A"}, {"pic", "p"}, {"localShowFilePath", "a.mp4"},
                    {"timeStamp_showCreate", 1496217600}});
    list.push_back(refusedEntry);
    NSUserDefaults::standardUserDefaults()->setObject(list, "LocalShowArray");
    // The table refuses every new row of course 78.
    auto refuse78 = [](bool on) {
        QMMyDubbingDatabaseManager::database()->inDatabase([on](FMDatabase& db) {
            ASSERT_TRUE(db.executeUpdate(on ? "CREATE TRIGGER refuse78 BEFORE INSERT ON QMMyUnpublishedDubbing WHEN NEW.course_id = '78' "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"
                                            : "DROP TRIGGER refuse78"));
        });
    };
    refuse78(true);
    auto page = push<QMMyDubbingUnpublishedViewController>();
    // The old entry that was stored is gone from the old list and its video moved; the other
    // stays for the next first load, its video where it was.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->objectForKey("LocalShowArray"), Json::array({refusedEntry}));
    EXPECT_TRUE(std::filesystem::exists(Sandbox::documentsPath() + "/recordedAudio/77/a.mp4"));
    EXPECT_TRUE(std::filesystem::exists(old + "/b.mp4"));
    // The guest's work that could be saved under the user passed to him; the other is still the guest's.
    const auto guests = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel(QMLoginUser::kGuestUserID, true);
    ASSERT_EQ(guests.size(), 1u);
    EXPECT_EQ(guests[0]->courseId, "78");
    std::vector<std::string> listed;
    for (const auto& m : page->unpublishedArray) listed.push_back(m->courseId.value_or(""));
    EXPECT_EQ(listed, (std::vector<std::string>{"77", "79"}));   // newest first
    expectReleasedAfterPop(page);

    // Once the table takes them, the next first load brings both in, and nothing twice.
    refuse78(false);
    page = push<QMMyDubbingUnpublishedViewController>();
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey("LocalShowArray").is_null());
    EXPECT_TRUE(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel(QMLoginUser::kGuestUserID, true).empty());
    EXPECT_EQ(storedWorks(), 4u);
    EXPECT_TRUE(std::filesystem::exists(Sandbox::documentsPath() + "/recordedAudio/78/b.mp4"));
    EXPECT_EQ(page->unpublishedArray.size(), 4u);
    expectReleasedAfterPop(page);
}
