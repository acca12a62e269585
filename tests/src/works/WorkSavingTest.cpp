// Saving a work into the photo album on both roads (its own video, or the course clip merged
// with its voice track), every failed step ending the save with the HUD stopped and a text,
// sharing a work into a group chat, and recommending it to the best works.
#include "tests/src/works/WorkDetailFixture.h"

#include "platform/device/ALAssetsLibrary.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "src/im/api/QMIMManager.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/model/QMIMMessageModel.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "tests/support/media/MediaFixtures.h"

#include <filesystem>

namespace {

using namespace work_detail_test;

class WorkSavingTest : public WorkDetailTest {
protected:
    void SetUp() override {
        WorkDetailTest::SetUp();
        if (HasFatalFailure()) return;
        PhotoLibraryTestHandle::reset();
        PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusAuthorized);
        logIn("900");   // the author: the panel offers "下载作品"
        // The cover instead of playback, so the shared player leaves the files alone.
        NSUserDefaults::standardUserDefaults()->setBool(true, "VideoAutoPlay");
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWWAN);
        clipURL = serveFile(movie("clip.mp4"), "clip.mp4", "video/mp4");
        const std::string voice = file("voice.aac");
        media_fixtures::writeAudio(voice, "adts", {3.0, 44100, 2, media_fixtures::Signal::Voice, 180, 0.5});
        voiceURL = serveFile(voice, "voice.aac", "audio/aac");
        std::ofstream(file("broken.bin")) << std::string(4096, 'x');
        brokenURL = serveFile(file("broken.bin"), "broken.mp4", "video/mp4");
    }
    std::string movie(const std::string& name) {
        const std::string path = file(name);
        media_fixtures::writeVideo(path, {3.0, 160, 120, 25, true, {3.0}});
        return path;
    }
    // Saves through the share panel's "下载作品" and follows the busy HUD until the save has
    // ended; answers every progress seen on the way and keeps the last HUD in `followed`.
    std::vector<float> save(const std::shared_ptr<QMDubbingCommentViewController>& screen) {
        std::vector<float> seen;
        EXPECT_TRUE(driver().tap(driver().find(QMWorkDetailIds::shareButton, screen)));
        driver().advance(0.5);
        EXPECT_TRUE(driver().tapText("下载作品"));
        driver().advance(0.5);
        // The HUD the save showed. A step that fails at once (a refused download, a broken
        // file) may have stopped it within that half second, and a stopped HUD leaves the
        // screen's views, so it is read from the screen, which keeps the last one it showed.
        followed = screen->hud;
        EXPECT_TRUE(followed && followed->mode() == ProgressHUDMode::Determinate);
        EXPECT_TRUE(runUntil([&] {
            const auto busy = shownBusyHUD(screen);
            if (!busy) return true;
            followed = busy;
            seen.push_back(busy->progress());
            return false;
        }, 60));
        driver().runUntilIdle();
        return seen;
    }
    // The viewer online in the IM service, so his sent messages are kept.
    void connectIM(const std::string& uid) {
        RCIMServer::shared().registerUser("rong-" + uid, uid);
        QMLoginUser::setRongToken(Json("rong-" + uid));
        QMIMManager::shareManager()->login();
        ASSERT_TRUE(runUntil([&] { return RCIMServer::shared().isOnline(uid); }));
    }
    std::string folder(const std::shared_ptr<QMDubbingCommentViewController>& screen) const { return screen->diskManager->cacheDirectory; }
    std::string clipURL, voiceURL, brokenURL;
    std::shared_ptr<ProgressHUD> followed;
};

TEST_F(WorkSavingTest, AWorkIsSavedFromItsOwnVideoOrFromTheClipMergedWithItsVoice) {
    struct Case {
        const char* name;
        Json changes;
        std::vector<std::string> downloads;   // in order
        bool attnameOnLast;
    };
    const Case cases[] = {
        {"own video", Json{{"video", clipURL}}, {"/files/clip.mp4"}, true},
        {"clip and voice", Json{{"video", ""}, {"audio", voiceURL}, {"course_video", clipURL}}, {"/files/voice.aac", "/files/clip.mp4"}, true},
    };
    std::size_t round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.clearLog();
        auto screen = openLoaded(workDetail(c.changes), ++round);
        const long savedBefore = PhotoLibraryTestHandle::savedCount();
        const auto seen = save(screen);
        EXPECT_EQ(PhotoLibraryTestHandle::savedCount(), savedBefore + 1);
        EXPECT_TRUE(driver().findText("已保存至系统相册"));
        ASSERT_FALSE(seen.empty());
        EXPECT_LE(*std::max_element(seen.begin(), seen.end()), 0.95f);
        ASSERT_TRUE(followed);
        EXPECT_EQ(followed->progress(), 1.f);
        EXPECT_FALSE(followed->isShowing());
        // The downloads in order; the video addresses carry "?attname=", the voice's not.
        std::vector<std::string> paths;   // a download may come in several ranges
        for (const auto& r : files.requests())
            if (paths.empty() || paths.back() != r.path) paths.push_back(r.path);
        EXPECT_EQ(paths, c.downloads);
        EXPECT_TRUE(files.last("/files/clip.mp4").hasQuery("attname"));
        if (c.downloads.size() == 2) { EXPECT_FALSE(files.last("/files/voice.aac").hasQuery("attname")); }
        // The merged or downloaded file stays until the next save; the watermarked one is gone.
        EXPECT_TRUE(std::filesystem::exists(folder(screen) + "/mergerVideo.mp4"));
        EXPECT_FALSE(std::filesystem::exists(folder(screen) + "/wartermergerVideo.mp4"));
        driver().advance(3);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(WorkSavingTest, AFailedStepEndsTheSaveWithTheHUDStoppedAndAText) {
    struct Case {
        const char* name;
        std::function<Json()> work;
        const char* text;
    };
    const Case cases[] = {
        {"video download", [&] { files.fail("/files/clip.mp4", 404); return Json{{"video", clipURL}}; }, "下载失败"},
        {"voice download", [&] { files.fail("/files/voice.aac", 500); return Json{{"audio", voiceURL}, {"course_video", clipURL}}; }, "下载失败"},
        {"clip download", [&] { files.fail("/files/clip.mp4", 404); return Json{{"audio", voiceURL}, {"course_video", clipURL}}; }, "下载失败"},
        {"merge", [&] { return Json{{"audio", voiceURL}, {"course_video", brokenURL}}; }, "保存失败"},
        {"watermark", [&] { return Json{{"video", brokenURL}}; }, "保存失败"},
        {"album write", [&] {
             PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusDenied);
             return Json{{"video", clipURL}};
         }, "保存失败"},
    };
    std::size_t round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = openLoaded(workDetail(c.work()), ++round);
        save(screen);
        EXPECT_FALSE(shownBusyHUD(screen));
        EXPECT_TRUE(driver().findText(c.text));
        EXPECT_EQ(PhotoLibraryTestHandle::savedCount(), 0);
        driver().advance(3);
        files.clearFaults("/files/clip.mp4");
        files.clearFaults("/files/voice.aac");
        PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusAuthorized);
        expectReleasedAfterPop(screen);
    }
    // After a failure the next save runs.
    auto screen = openLoaded(workDetail({{"video", clipURL}}), ++round);
    save(screen);
    EXPECT_EQ(PhotoLibraryTestHandle::savedCount(), 1);
    driver().advance(3);
    expectReleasedAfterPop(screen);
}

TEST_F(WorkSavingTest, AGroupShareNamesTheWorkByItsWholeIdAndItsAuthor) {
    struct Case {
        const char* viewer;
        const char* dataName;
    };
    const Case cases[] = {
        {"900", "我分享了我配音的作品,求点评 !"},
        {"1001", "我分享了Anna配音的《Frozen》,向大神致敬 !"},
    };
    std::size_t round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewer);
        logIn(c.viewer);
        connectIM(c.viewer);
        const std::string groupId = std::string("g") + c.viewer;
        // The viewer's one group, as the picker lists it.
        api().onEnvelope(QMGroupEndpoints::myGroups, 1, "ok",
                         Json{{"lists", Json::array({{{"id", groupId}, {"name", "配音小组"}, {"image", "https://pic.example.com/g.png"}}})},
                              {"new_time", "0"}});
        auto screen = openLoaded(workDetail({{"id", 8589934599LL}, {"pic", "https://pic.example.com/42.png"}}), ++round);
        ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::shareButton, screen)));
        driver().advance(0.5);
        ASSERT_TRUE(driver().tapText("小组"));
        driver().advance(1);
        auto picker = top<QMMyGroupsSelectViewController>();
        ASSERT_TRUE(picker);
        ASSERT_TRUE(runUntil([&] { return driver().findText("配音小组") != nullptr; }));
        ASSERT_TRUE(driver().tapText("配音小组"));
        driver().advance(0.5);
        EXPECT_TRUE(driver().findText("分享成功"));   // at once, whatever the IM service answers
        auto sent = RCIMClient::sharedRCIMClient()->getLatestMessages(ConversationType_GROUP, groupId, 10);
        ASSERT_EQ(sent.size(), 1u);
        auto message = QMIMMessageModel::initWithRCMessage(*sent[0]);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->type, 3);
        EXPECT_EQ(message->dataId, "8589934599");
        EXPECT_EQ(message->dataName, c.dataName);
        EXPECT_EQ(message->content, "Anna的配音作品《Frozen》");
        EXPECT_EQ(message->dataUrl, "https://pic.example.com/42.png");
        EXPECT_EQ(message->receiveUserName, "配音小组");
        driver().advance(3);
        if (top<QMMyGroupsSelectViewController>()) navigation()->popViewControllerAnimated(false);
        driver().advance(1);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(WorkSavingTest, ARecommendationReportsTheServersAnswer) {
    struct Case {
        const char* name;
        std::function<void()> answer;
        const char* text;
    };
    const Case cases[] = {
        {"accepted", [&] { api().onEnvelope(QMWorksEndpoints::workRecommend, 1, "", nullptr); }, "推荐成功"},
        {"refused", [&] { api().onEnvelope(QMWorksEndpoints::workRecommend, 0, "今天已推荐过", nullptr); }, "今天已推荐过"},
        {"failed", [&] { api().fail(QMWorksEndpoints::workRecommend, 500); }, "推荐失败"},
    };
    auto screen = openLoaded();
    std::size_t round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.answer();
        ASSERT_TRUE(driver().tap(driver().find(QMWorkDetailIds::shareButton, screen)));
        driver().advance(0.5);
        ASSERT_TRUE(driver().tapText("高手秀场"));
        driver().advance(0.5);
        ASSERT_TRUE(waitForRequest("show_show_recommend", ++round));
        EXPECT_EQ(api().last(QMWorksEndpoints::workRecommend).query("show_id"), "42");
        ASSERT_TRUE(runUntil([&] { return driver().findText(c.text) != nullptr; }));
        driver().advance(3);
        api().clearFaults(QMWorksEndpoints::workRecommend);
    }
    expectReleasedAfterPop(screen);
}

}  // namespace
