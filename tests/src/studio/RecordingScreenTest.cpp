// The recording screen as a learner meets it: opened with a material whose subtitles, clip
// and background track come from a local CDN, its sentence rows, the target sentence and the
// snap of the list, the first-use guides, the three ways of leaving with the draft record and
// the files each keeps, the error exits, the scores of a dubbing and the word lookup.
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioDevice.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/speech/AiEngineTestHandle.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "src/Utility/audioUtils/AudioController.h"
#include "src/foundation/controls/QMFunctionGuideView.h"
#include "src/foundation/categories/UITextView+Extras.h"
#include "src/foundation/controls/RecordButton.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTaskVideoDto.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMLoginUser.h"
#include "src/publish/QMPublishScreens.h"
#include "src/publish/QMReviewAndShareController.h"
#include "src/publish/QMReviewShareScoreView.h"
#include "src/studio/TranslationView.h"
#include "src/studio/api/QMDubEvaluationScoreModel.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMDubbingWordModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/QMMyDubbingViewController.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/recording/QMDubbingTableViewCell.h"
#include "src/studio/recording/QMMyDubbingComposer.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/media/MediaResets.h"
#include "tests/support/ui/Screenshots.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A guide's picture stands where it was put beside its button, not slid aside: its right edge
// at `right` and its bottom on the button's top, and all of it on the screen.
void expectGuidePictureOnItsButton(const std::shared_ptr<QMFunctionGuideView>& guide, CGFloat right) {
    guide->layoutIfNeeded();
    auto image = ScreenDriver().find(QMFunctionGuideViewIds::picture, guide);
    ASSERT_TRUE(image);
    const CGRect picture = image->convertRect(image->bounds(), nullptr);
    const CGRect hole = guide->holeRect();
    EXPECT_EQ(CGRectGetMaxX(picture), right);
    EXPECT_EQ(CGRectGetMaxY(picture), hole.origin.y);
    EXPECT_GE(picture.origin.x, 0);
}

// The play guide's right edge 10 points inside the button's right edge, so its arrow points at
// the play button rather than at the microphone beside it.
void expectPlayGuideAtItsButton(const std::shared_ptr<QMFunctionGuideView>& guide) { expectGuidePictureOnItsButton(guide, CGRectGetMaxX(guide->holeRect()) - 10); }

// The dub guide's right edge on the microphone's left edge, its arrow at the microphone's corner.
void expectDubGuideAtItsButton(const std::shared_ptr<QMFunctionGuideView>& guide) { expectGuidePictureOnItsButton(guide, guide->holeRect().origin.x); }

struct Cue {
    std::string index;
    double begin;
    double end;
    std::string en;
    std::string cn;
};

std::string srtTime(double seconds) {
    const int ms = int(seconds * 1000 + 0.5);
    return format("%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
}

std::string srtText(const std::vector<Cue>& cues) {
    std::string text;
    for (const auto& c : cues) {
        text += c.index + "\n" + srtTime(c.begin) + " --> " + srtTime(c.end) + "\n" + c.en + "\n";
        if (!c.cn.empty()) text += c.cn + "\n";
        text += "\n";
    }
    return text;
}

const std::vector<Cue> kThreeCues = {{"1", 0.2, 1.0, "Hello there friend", "你好，朋友"},
                                     {"2", 1.2, 2.0, "Where are you going", "你去哪儿"},
                                     {"3", 2.2, 3.0, "Home again", "又回家了"}};

void writeBytes(const std::string& path, std::size_t size) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

std::string readAll(const std::string& path) { return FileIO::readText(path).value_or(""); }

class RecordingScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        QMVideoPlayerView::resetForTests();
        QMAudioController::resetForTests();
        registerPublishRoutes();   // a composed dubbing goes on to its review
        QMMyDubbingDatabaseManager::resetForTests();
        AiEngineTestHandle::reset();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("recording-test", 0, "test");
        QMCommonTool::setFreeSpaceForTests(1024LL * 1024 * 1024);
        AVAudioSession::sharedInstance()->setRecordPermissionAnswerForTests(true);
        AudioDevice::shared().setCaptureTone(300, 0.4);
        ASSERT_TRUE(cdn.start());
        ASSERT_TRUE(outside.start());
        FileIO::writeFileAtomically(bundlePath() + "/QMSearchSettings.json",
                                    Json{{"translationBaseURL", api().baseURL()},
                                         {"dictionaryVoiceBaseURL", cdn.baseURL()},
                                         {"outsideTranslationBaseURL", outside.baseURL()},
                                         {"outsideTranslationKey", "1234567890abcdefghij"}}
                                        .dump());
        // Guides are tested on their own; the other tests start with them seen.
        for (const char* key : {"kFirstInstall_Words_Guide", "kFirstInstall_DubbingClicked_Guide", "kFirstInstall_PlayVoice_Guide"})
            NSUserDefaults::standardUserDefaults()->setBool(true, key);
        serve(kThreeCues);
        clipPath = file("clip.mp4");
        media_fixtures::VideoParams clip;
        clip.seconds = 4;
        clip.width = 64;
        clip.height = 36;
        clip.fps = 10;
        media_fixtures::writeVideo(clipPath, clip);
        const auto clipBytes = media_fixtures::readFile(clipPath);
        cdn.on("/301.mp4", [clipBytes](const RecordedRequest&, LoopbackResponse& r) {
            r.contentType = "video/mp4";
            r.body.assign(clipBytes.begin(), clipBytes.end());
        });
        serveBackground(880);
    }
    void TearDown() override {
        QMCommonTool::setFreeSpaceForTests(std::nullopt);
        cdn.stop();
        outside.stop();
        QMAudioController::resetForTests();
        QMVideoPlayerView::resetForTests();
        ScreenTest::TearDown();
    }

    void serve(const std::vector<Cue>& cues) {
        const std::string text = srtText(cues);
        cdn.on("/301.srt", [text](const RecordedRequest&, LoopbackResponse& r) { r.body = text; });
    }
    // A 4 s MP3 background of a tone.
    void serveBackground(double frequency) {
        const std::string mp3 = file(format("bg%d.mp3", int(frequency)));
        media_fixtures::AudioParams params;
        params.seconds = 4;
        params.frequency = frequency;
        media_fixtures::writeAudio(mp3, "mp3", params);
        const auto bytes = media_fixtures::readFile(mp3);
        cdn.on("/301.mp3", [bytes](const RecordedRequest&, LoopbackResponse& r) {
            r.contentType = "audio/mpeg";
            r.body.assign(bytes.begin(), bytes.end());
        });
    }

    std::shared_ptr<QMDubbingModel> model(long canEvaluate = 0) {
        auto m = std::make_shared<QMDubbingModel>();
        m->couserDubbingId = "301";
        m->couserTitle = "Frozen";
        m->couserPic = "http://x/301.jpg";
        m->enSubtitleSrtUrl = cdn.baseURL() + "/301.srt";
        m->audio = cdn.baseURL() + "/301.mp3";
        m->videoSrt = cdn.baseURL() + "/301.mp4";
        m->modifyWrongUrl = cdn.baseURL() + "/feedback/301";
        m->canEvaluate = canEvaluate;
        return m;
    }

    // Pushes the screen and waits for its rows (and, by default, for the clip to be ready).
    // The session carries what the dubbing answers (a group task, a contest).
    std::shared_ptr<QMMyDubbingViewController> open(const std::shared_ptr<QMDubbingModel>& m, bool waitForClip = true,
                                                    QMDubbingSession session = {}) {
        session.courseId = m->couserDubbingId;
        session.dubbingModel = m;
        auto screen = std::make_shared<QMMyDubbingViewController>(session);
        pushScreen(screen);
        if (!m->enSubtitleSrtUrl.empty()) { EXPECT_TRUE(runUntil([&] { return screen->subtileArray.has_value(); })); }
        if (waitForClip) {
            EXPECT_TRUE(runUntil([&] { return player(screen)->statusModel->status != 0; }, 90));
        }
        driver().advance(0.2);
        screen->view()->layoutIfNeeded();
        return screen;
    }
    // Waits until the background has been fetched, converted and cut. The files alone tell
    // nothing: a second visit finds the MP3 and the slices of the first one (or an older MP3)
    // before its own download has ended. So it waits for the download's answer to be read
    // (the MP3 is moved and the conversion is due a second later), then for the conversion
    // on the shared pool to end and let go of the screen on the main queue.
    void waitForSlices(const std::shared_ptr<QMMyDubbingViewController>& screen, const std::string& lastIndex = "3") {
        ASSERT_TRUE(waitUntilQuiet());
        ASSERT_TRUE(fs::exists(screen->audioNameFilePath));
        driver().advance(1.1);
        // Converting and cutting takes real time: the limit only guards against a hang.
        ASSERT_TRUE(waitUntilQuiet(90));
        ASSERT_TRUE(fs::exists(folder() + "/temp" + lastIndex + ".caf"));
    }
    std::string folder() const { return Sandbox::documentsPath() + "/recordedAudio/301"; }
    std::string courseDir() const { return Sandbox::documentsPath() + "/courseSourceDir"; }
    // The screen's sentence list and its word panel, by the identifiers the screen gives them.
    std::shared_ptr<UITableView> rows(const std::shared_ptr<QMMyDubbingViewController>& screen, CallSite where = CallSite::here()) {
        return driver().find(QMRecordingIds::sentenceList, screen->view(), where);
    }
    std::shared_ptr<TranslationView> lookup(const std::shared_ptr<QMMyDubbingViewController>& screen, CallSite where = CallSite::here()) {
        return driver().find(QMRecordingIds::wordLookup, screen->view(), where);
    }
    // The shared player where the screen shows it.
    std::shared_ptr<QMVideoPlayerView> player(const std::shared_ptr<UIViewController>& shown, CallSite where = CallSite::here()) {
        return driver().find(QMVideoPlayerViewIds::player, shown->view(), where);
    }
    std::shared_ptr<QMDubbingTableViewCell> cellAt(const std::shared_ptr<QMMyDubbingViewController>& screen, long row) {
        return std::dynamic_pointer_cast<QMDubbingTableViewCell>(rows(screen)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    // Taps the row's microphone and waits until its take is written and scored (the engine's
    // verdict pushed before).
    void recordTake(const std::shared_ptr<QMMyDubbingViewController>& screen,
                    const std::shared_ptr<QMDubbingTableViewCell>& cell, long row) {
        ASSERT_TRUE(driver().tap(driver().find(QMDubbingCellIds::recordButton, cell)));
        driver().advance(0.1);
        ASSERT_TRUE(runUntil([&] { return cell->displayLink != nullptr; }));
        driver().advance(0.85);
        ASSERT_TRUE(runUntil([&] { return driver().find(QMDubbingCellIds::recordButton, cell)->stadus() == 0; }));
        driver().advance(0.5);
        ASSERT_TRUE(runUntil([&] { return screen->dataSource[std::size_t(row)]->score != nullptr; }));
    }
    // A session for a contest (none when empty) or for group 501's task 88.
    static QMDubbingSession answering(const std::string& contestId, bool groupTask) {
        QMDubbingSession session;
        session.contestId = contestId;
        if (groupTask) {
            session.group = std::make_shared<QMGroupModel>();
            session.group->groupId = "501";
            session.group->taskID = "88";
        }
        return session;
    }
    // Makes `row` the target (the rows after the first are reached as a finished take moves on)
    // and records its take, scored `overall` by the engine.
    void recordScoredRow(const std::shared_ptr<QMMyDubbingViewController>& screen, long row, int overall) {
        auto cell = cellAt(screen, row);
        ASSERT_TRUE(cell);
        if (row > 0) {
            cell->backgroundBlock();
            driver().advance(0.5);
            screen->scrollViewDidEndScrollingAnimation(*rows(screen));
            driver().advance(0.2);
        }
        ASSERT_EQ(screen->targetCell, cell);
        ASSERT_TRUE(cell->fzAudioRecord);
        AiEngineTestHandle::pushResult(Json{{"overall", overall},
                                            {"accuracy", overall - 5},
                                            {"integrity", 95},
                                            {"fluency", {{"overall", overall - 10}}},
                                            {"details", Json::array({{{"char", "Hello"}, {"score", 88}}})}});
        ASSERT_NO_FATAL_FAILURE(recordTake(screen, cell, row));
    }
    // Scrolls to the compose button on the last row and taps it.
    void tapCompose(const std::shared_ptr<QMMyDubbingViewController>& screen) {
        rows(screen)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(3, 0), UITableViewScrollPosition::Top, false);
        screen->view()->layoutIfNeeded();
        driver().advance(0.2);
        ASSERT_TRUE(driver().tapText("预览配音"));
    }
    std::shared_ptr<UIAlertView> alert() {
        auto alerts = UIAlertView::visibleAlertViews();
        return alerts.empty() ? nullptr : alerts.back();
    }
    // Pops the screen and expects it to go once its background work has ended.
    void popAndExpectGone(std::shared_ptr<QMMyDubbingViewController>& screen, CallSite where = CallSite::here()) {
        ASSERT_EQ(top<QMMyDubbingViewController>(), screen);
        expectReleasedAfterPop(screen, where);
    }
    void popTop() {
        top()->navigationController()->popViewControllerAnimated(false);
        runUntilIdle();
    }
    bool shows(const std::string& text) { return driver().findText(text) != nullptr; }
    // The drafts of the course by the logged-in user, or by the guest.
    std::vector<QMMyDubbingDatabaseManager::Row> drafts() {
        const std::string user = QMLoginUser::userID().value_or("");
        std::vector<QMMyDubbingDatabaseManager::Row> rows;
        for (auto& row : QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel(user.empty() ? "-10" : user, false))
            if (row->courseId == "301") rows.push_back(row);
        return rows;
    }
    // Leaves through the back item and the choice of the leaving alert.
    void leaveWith(const std::shared_ptr<QMMyDubbingViewController>& screen, long choice) {
        screen->doBack();
        auto a = alert();
        ASSERT_TRUE(a);
        ASSERT_EQ(a->numberOfButtons(), 3);
        a->buttonTapped(choice);
    }

    FakeApiServer cdn{FakeApiServer::Scheme::HTTP};
    FakeApiServer outside{FakeApiServer::Scheme::HTTP};
    std::string clipPath;
};

// --- resources ---

TEST_F(RecordingScreenTest, ResourcesArriveAsRowsSlicesAndAMovedBackgroundAndASecondVisitReplacesTheMp3) {
    logIn("1001");
    auto screen = open(model());
    ASSERT_EQ(rows(screen)->numberOfRowsInSection(0), 4);
    ASSERT_EQ(screen->dataSource.size(), 3u);
    EXPECT_EQ(screen->dataSource[1]->enText, "Where are you going");
    EXPECT_EQ(screen->session.draft->totalSentencesCount, 3);
    waitForSlices(screen);
    EXPECT_EQ(screen->audioNameFilePath, courseDir() + "/301.mp3");
    for (const char* name : {"301.mp3", "301.caf"}) EXPECT_TRUE(fs::exists(courseDir() + "/" + name)) << name;
    for (const char* index : {"1", "2", "3"}) EXPECT_TRUE(fs::exists(folder() + "/temp" + index + ".caf")) << index;
    EXPECT_FALSE(fs::exists(Sandbox::documentsPath() + "/courseSourceDirTemp/301.mp3"));
    EXPECT_EQ(cdn.count("/301.mp3"), 1u);
    EXPECT_EQ(player(screen)->statusModel->status, 1);
    screenshot("recording_375_short");
    const std::string firstMp3 = readAll(courseDir() + "/301.mp3");
    popAndExpectGone(screen);
    // Popping a screen deletes the course's background MP3 and CAF when it is released.
    EXPECT_FALSE(fs::exists(courseDir() + "/301.mp3"));
    EXPECT_FALSE(fs::exists(courseDir() + "/301.caf"));

    // A second visit downloads again; the fresh MP3 replaces an older one left in the folder.
    FileIO::writeFileAtomically(courseDir() + "/301.mp3", "old background");
    serveBackground(440);
    screen = open(model());
    waitForSlices(screen);
    EXPECT_EQ(cdn.count("/301.mp3"), 2u);
    const std::string secondMp3 = readAll(courseDir() + "/301.mp3");
    EXPECT_NE(secondMp3, "old background");
    EXPECT_NE(secondMp3, firstMp3);
    EXPECT_TRUE(fs::exists(courseDir() + "/301.caf"));
    popAndExpectGone(screen);
}

TEST_F(RecordingScreenTest, NoSubtitleNoBackgroundAndAFailedBackgroundDownload) {
    // The clip stays loading, so that no end of loading takes the hints away.
    cdn.hold("/never.mp4");
    // No subtitle address: the hint and an empty list, not even the compose row.
    auto m = model();
    m->videoSrt = cdn.baseURL() + "/never.mp4";
    m->enSubtitleSrtUrl = "";
    auto screen = open(m, false);
    EXPECT_TRUE(shows("无字幕资源，请重试"));
    EXPECT_EQ(rows(screen)->numberOfRowsInSection(0), 0);
    driver().advance(3);
    popAndExpectGone(screen);

    // No background address: the hint, and the sentences are still listed.
    m = model();
    m->videoSrt = cdn.baseURL() + "/never.mp4";
    m->audio = "";
    screen = open(m, false);
    EXPECT_TRUE(shows("无背景音乐！"));
    EXPECT_EQ(rows(screen)->numberOfRowsInSection(0), 4);
    driver().advance(3);
    popAndExpectGone(screen);

    // A 404 background: the network-error exit pops once after 2 s; nothing is moved.
    cdn.fail("/301.mp3", 404, "not found");
    auto page = push<QMCommonViewController>();
    screen = open(model(), false);
    ASSERT_TRUE(runUntil([&] { return shows("网络异常,请检查网络"); }));
    EXPECT_EQ(top<QMMyDubbingViewController>(), screen);
    driver().advance(2.1);
    EXPECT_EQ(top<QMCommonViewController>(), page);
    EXPECT_TRUE(screen->isReadyToPop);
    EXPECT_FALSE(fs::exists(courseDir() + "/301.mp3"));
    // A later exit of the same screen pops nothing more.
    screen->networkErrorBackToLastVC();
    driver().advance(2.1);
    EXPECT_EQ(top<QMCommonViewController>(), page);
    expectReleasedAfterPop(screen);
}

// --- leaving ---

TEST_F(RecordingScreenTest, ContinueStaysAndSaveDraftWithoutAReadyPlayerSavesTheRecordAndPops) {
    auto m = model(2);
    m->videoSrt = cdn.baseURL() + "/never.mp4";
    cdn.hold("/never.mp4");
    auto screen = open(m, false);
    writeBytes(folder() + "/1.caf", 20000);
    writeBytes(folder() + "/3.caf", 20000);
    leaveWith(screen, 0);
    EXPECT_EQ(top<QMMyDubbingViewController>(), screen);
    EXPECT_TRUE(drafts().empty());

    leaveWith(screen, 1);
    runUntilIdle();
    EXPECT_NE(top<QMMyDubbingViewController>(), screen);
    auto rows = drafts();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->finishedSentencesCount, 2);
    EXPECT_EQ(rows[0]->finishedSentencesString, "1,3");
    EXPECT_EQ(rows[0]->totalSentencesCount, 3);
    EXPECT_EQ(rows[0]->userId, "-10");
    EXPECT_FALSE(fs::exists(courseDir() + "/301.mp4"));   // no asset, nothing exported
    const auto events = AnalyticsRecorder::entries("MobClick", "event");
    ASSERT_GE(events.size(), 2u);
    cdn.release("/never.mp4");
    expectReleasedAfterPop(screen);
}

TEST_F(RecordingScreenTest, SaveDraftWithAReadyPlayerExportsTheClipWhichALaterVisitPlays) {
    logIn("1001");
    auto screen = open(model());
    waitForSlices(screen);
    ASSERT_EQ(player(screen)->statusModel->status, 1);
    writeBytes(folder() + "/2.caf", 20000);
    // A successful export removes the screen's composed video, but not one that a kept
    // (unpublished) work still refers to.
    QMMyUnpublishedDubbingModel work;
    work.identifier = "w1";
    work.userId = "1001";
    work.courseId = "301";
    work.finished = 1;
    work.finishedFileName = "mergeVideo1u1001.mp4";
    work.createTime = 1;
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(work));
    writeBytes(folder() + "/mergeVideo1u1001.mp4", 100);
    screen->session.dubbingModel->mergeVideoName = "mergeVideo1u1001.mp4";
    leaveWith(screen, 1);
    ASSERT_TRUE(runUntil([&] { return top<QMMyDubbingViewController>() != screen; }, 90));
    EXPECT_TRUE(fs::exists(folder() + "/mergeVideo1u1001.mp4"));
    EXPECT_TRUE(fs::exists(courseDir() + "/301.mp4"));
    // A successful export keeps the clip and drops the background audio at once.
    EXPECT_FALSE(fs::exists(courseDir() + "/301.mp3"));
    EXPECT_EQ(drafts().size(), 1u);
    expectReleasedAfterPop(screen);

    // The next visit plays the exported clip from the file; the clip is not streamed again.
    const auto streamed = cdn.count("/301.mp4");
    screen = open(model());
    EXPECT_EQ(player(screen)->statusModel->status, 1);
    EXPECT_EQ(cdn.count("/301.mp4"), streamed);
    waitForSlices(screen);
    popAndExpectGone(screen);
    EXPECT_TRUE(fs::exists(courseDir() + "/301.mp4"));
}

TEST_F(RecordingScreenTest, DeleteRemovesTheDraftFilesAndRowButKeepsAnUnpublishedWorksFiles) {
    logIn("1001");
    struct Case {
        bool withWork;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.withWork);
        auto screen = open(model());
        waitForSlices(screen);
        writeBytes(folder() + "/1.caf", 20000);
        writeBytes(folder() + "/Mix.caf", 100);
        writeBytes(folder() + "/mergeVideo1u1001.mp4", 100);
        writeBytes(folder() + "/work.aac", 100);
        if (c.withWork) {
            QMMyUnpublishedDubbingModel work;
            work.identifier = "w1";
            work.userId = "1001";
            work.courseId = "301";
            work.finished = 1;
            work.finishedFileName = "mergeVideo1u1001.mp4";
            work.aacAudioFile = folder() + "/work.aac";
            work.createTime = 1;
            ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(work));
        }
        // A draft of the course from an earlier visit.
        push<QMCommonViewController>();
        popTop();
        ASSERT_EQ(drafts().size(), 1u);
        screen->session.dubbingModel->mergeVideoName = "mergeVideo1u1001.mp4";
        leaveWith(screen, 2);
        runUntilIdle();
        EXPECT_NE(top<QMMyDubbingViewController>(), screen);
        EXPECT_TRUE(drafts().empty());
        for (const char* name : {"1.caf", "Mix.caf", "temp1.caf"}) EXPECT_FALSE(fs::exists(folder() + "/" + name)) << name;
        EXPECT_EQ(fs::exists(folder() + "/mergeVideo1u1001.mp4"), c.withWork);
        EXPECT_EQ(fs::exists(folder() + "/work.aac"), c.withWork);
        EXPECT_EQ(fs::exists(folder()), c.withWork);
        EXPECT_FALSE(fs::exists(courseDir() + "/301.mp3"));
        // The delete choice dealt with the background already; releasing changes nothing more.
        EXPECT_FALSE(screen->isSlideBack);
        expectReleasedAfterPop(screen);
        // The following visit saves no draft from the deleted takes.
        EXPECT_TRUE(drafts().empty());
    }
}

TEST_F(RecordingScreenTest, DisappearingSavesADraftOnlyWithALoginAndATakeAndTheHintComesOnEveryReturn) {
    // A guest with a take: nothing is saved.
    auto screen = open(model());
    waitForSlices(screen);
    writeBytes(folder() + "/2.caf", 20000);
    push<QMCommonViewController>();
    EXPECT_TRUE(drafts().empty());
    popTop();
    runUntilIdle();
    EXPECT_FALSE(shows("当前视频已存在草稿箱，已帮您读取"));

    // Logged in without a usable take (too short): nothing saved.
    logIn("1001");
    fs::remove(folder() + "/2.caf");
    writeBytes(folder() + "/2.caf", 10240);
    push<QMCommonViewController>();
    EXPECT_TRUE(drafts().empty());
    popTop();
    runUntilIdle();

    // Logged in with a take: a draft, and the hint on this and every later return.
    writeBytes(folder() + "/1.caf", 20000);
    push<QMCommonViewController>();
    ASSERT_EQ(drafts().size(), 1u);
    EXPECT_EQ(drafts()[0]->finishedSentencesString, "1");
    for (int round = 0; round < 2; ++round) {
        popTop();
        runUntilIdle();
        EXPECT_TRUE(shows("当前视频已存在草稿箱，已帮您读取")) << round;
        driver().advance(2.5);
        push<QMCommonViewController>();
        EXPECT_EQ(drafts().size(), 1u);   // one draft per user and course
    }
    popTop();
    runUntilIdle();
    popAndExpectGone(screen);

    // Opened from the draft box: no hint.
    auto m = model();
    m->isFromDraftBox = true;
    screen = open(m);
    waitForSlices(screen);
    EXPECT_FALSE(shows("当前视频已存在草稿箱，已帮您读取"));
    popAndExpectGone(screen);
}

TEST_F(RecordingScreenTest, APlaybackFailureDeletesOnlyThisCoursesResources) {
    for (const char* name : {"302.mp3", "302.caf", "302.mp4", "301.mp4"}) writeBytes(courseDir() + "/" + name, 100);
    auto m = model();
    m->audio = "";
    // The exported clip of this course is broken: playback fails.
    auto screen = open(m);
    EXPECT_EQ(player(screen)->statusModel->status, 2);
    runUntilIdle();
    EXPECT_FALSE(fs::exists(courseDir() + "/301.mp4"));
    for (const char* name : {"302.mp3", "302.caf", "302.mp4"}) EXPECT_TRUE(fs::exists(courseDir() + "/" + name)) << name;
    EXPECT_EQ(top<QMMyDubbingViewController>(), screen);   // the screen stays open
    driver().advance(3);
    popAndExpectGone(screen);
}

TEST_F(RecordingScreenTest, AnAudioFileErrorAsksAndLeaves) {
    auto page = push<QMCommonViewController>();
    auto screen = open(model(), false);
    // The error comes from converting the downloaded background, so the download's answer is
    // read first: the conversion it schedules a second later then falls within the clock's
    // moves below and lets the screen go, however long the download took.
    ASSERT_TRUE(waitUntilQuiet());
    NSNotificationCenter::defaultCenter().post("AutoFileError");
    auto a = alert();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->title, "提示");
    EXPECT_EQ(a->message, "音频解析错误，请重新配音");
    ASSERT_EQ(a->numberOfButtons(), 2);
    EXPECT_EQ(a->buttonTitleAtIndex(0), "取消");
    a->buttonTapped(1);
    a.reset();
    driver().advance(0.5);
    EXPECT_EQ(top<QMCommonViewController>(), page);
    expectReleasedAfterPop(screen);
}

// --- rows and target ---

TEST_F(RecordingScreenTest, RowHeightsOnA320PointScreenFollowTheRoomBelowTheClip) {
    setScreenWidth(320);
    auto m = model();
    m->audio = "";
    auto screen = open(m);
    ASSERT_EQ(screen->dataSource.size(), 3u);
    // The room is 568 - 320 / 1.777777777 = 388 points.
    struct Case { double fullHeight; double row; bool scrolls; };
    for (const Case c : {Case{200, 355, false}, Case{300, 368, true}, Case{213, 368, true}, Case{212, 367, false}}) {
        screen->dataSource[0]->fullHeight = c.fullHeight;
        auto height = screen->tableViewHeightForRowAtIndexPath(*rows(screen), NSIndexPath::indexPathForRow(0, 0));
        ASSERT_TRUE(height);
        EXPECT_NEAR(*height, c.row, 0.01) << c.fullHeight;
        EXPECT_EQ(screen->dataSource[0]->needScrollText, c.scrolls) << c.fullHeight;
    }
    // The compose row is as high as the room, so the last sentence can reach the top.
    EXPECT_NEAR(*screen->tableViewHeightForRowAtIndexPath(*rows(screen), NSIndexPath::indexPathForRow(3, 0)), 568 - 320 / 1.777777777, 0.01);
    // A sentence without a Chinese line is as high as its English line.
    popAndExpectGone(screen);
    serve({{"1", 0.2, 1.0, "Only English here", ""}});
    screen = open(m);
    ASSERT_EQ(screen->dataSource.size(), 1u);
    EXPECT_GT(screen->dataSource[0]->enHeight, 0);
    EXPECT_EQ(screen->dataSource[0]->fullHeight, screen->dataSource[0]->enHeight);
    EXPECT_FALSE(screen->dataSource[0]->attributedCnString);
    popAndExpectGone(screen);
}

TEST_F(RecordingScreenTest, ScoredLinesShowFullWidthFormsAsAsciiAndUnscoredLinesAsStored) {
    auto m = model();
    m->audio = "";
    auto screen = open(m);
    struct Case { const char* stored; std::uint64_t scored; const char* shown; };
    const Case cases[] = {
        {"ＡＢＣ，ｄｅｆ。", 2, "ABC,def."},
        {"Wait… what、no", 1, "Wait... what,no"},
        {"a/rb", 3, "a/nb"},
        {"ＡＢＣ，ｄｅｆ。…", 0, "ＡＢＣ，ｄｅｆ。…"},
    };
    for (const auto& c : cases) EXPECT_EQ(screen->makeAttributedEnString(c.stored, c.scored).string(), c.shown) << c.stored;
    EXPECT_EQ(screen->makeAttributedCnString("你好").string(), "\n\n你好");
    popAndExpectGone(screen);
}

TEST_F(RecordingScreenTest, ScrollingSnapsTheRow115PointsBelowTheTopAndTheSameSentenceDoesNotRestart) {
    serve({{"1", 0.2, 1.0, "One", "一"}, {"2", 1.2, 2.0, "Two", "二"}, {"3", 2.2, 3.0, "Three", "三"}, {"4", 3.1, 3.8, "Four", "四"}});
    auto m = model();
    m->audio = "";
    auto screen = open(m);
    ASSERT_TRUE(screen->targetCell);
    EXPECT_EQ(screen->targetCell->recordModel->index, "1");
    const double row0 = rows(screen)->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height;
    // A drag that ends with the second row's top 100 points above the 115-point line snaps to it.
    rows(screen)->setContentOffset({0, row0 - 100});
    screen->scrollViewDidEndDragging(*rows(screen), false);
    driver().advance(0.5);
    EXPECT_EQ(rows(screen)->contentOffset().y, row0);
    ASSERT_TRUE(screen->targetCell);
    EXPECT_EQ(screen->targetCell->recordModel->index, "2");
    EXPECT_EQ(screen->preTargetCell, screen->targetCell);
    EXPECT_GE(player(screen)->currentTime(), 1.2 - 0.05);
    EXPECT_LE(player(screen)->currentTime(), 2.0 + 0.05);
    // One that leaves the row across the line snaps back; a snap onto the same sentence does
    // not make it the target again (no new take recorder, no new seek).
    const auto recorder = screen->targetCell->fzAudioRecord;
    rows(screen)->setContentOffset({0, row0 + 10});
    screen->scrollViewDidEndDecelerating(*rows(screen));
    driver().advance(0.5);
    EXPECT_EQ(rows(screen)->contentOffset().y, row0);
    EXPECT_EQ(screen->targetCell->recordModel->index, "2");
    EXPECT_EQ(screen->targetCell->fzAudioRecord, recorder);
    // Dragging takes the buttons away from the target until the snap ends.
    screen->scrollViewWillBeginDragging(*rows(screen));
    EXPECT_FALSE(driver().find(QMDubbingCellIds::recordButton, screen->targetCell)->isEnabled());
    screen->scrollViewDidEndDragging(*rows(screen), false);
    EXPECT_TRUE(driver().find(QMDubbingCellIds::recordButton, screen->targetCell)->isEnabled());
    // A tap on a sentence that is not the target makes it the target at the top.
    driver().advance(0.5);
    auto third = cellAt(screen, 2);
    ASSERT_TRUE(third);
    third->backgroundBlock();
    driver().advance(0.5);
    EXPECT_EQ(screen->targetCell, third);
    EXPECT_NEAR(rows(screen)->contentOffset().y,
                rows(screen)->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)).origin.y, 0.5);
    popAndExpectGone(screen);
}

TEST_F(RecordingScreenTest, TheGuidesShowOnceEachWordThenDubThenPlay) {
    for (const char* key : {"kFirstInstall_Words_Guide", "kFirstInstall_DubbingClicked_Guide", "kFirstInstall_PlayVoice_Guide"})
        NSUserDefaults::standardUserDefaults()->setBool(false, key);
    auto m = model();
    m->audio = "";
    auto screen = open(m);
    auto guide = driver().find(QMRecordingIds::guide);
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->type(), QMFunctionGuideTypeWord);
    EXPECT_TRUE(guide->superview() == window);
    // Each hole lies on its control and shows it as it is without the guide: neither dimmed
    // nor covered (sampled across the control's middle row).
    auto expectHoleShows = [&](const std::shared_ptr<UIView>& control, CGRect target) {
        const CGRect shown = control->convertRect(target, nullptr);
        EXPECT_TRUE(CGRectContainsRect(CGRectInset(guide->holeRect(), -0.5, -0.5), shown));
        guide->layoutIfNeeded();
        auto covered = snapshot();
        guide->setHidden(true);
        auto bare = snapshot();
        guide->setHidden(false);
        for (double x = shown.origin.x + 2; x < CGRectGetMaxX(shown) - 2; x += 3)
            EXPECT_EQ(Screenshots::rgbAt(covered, x, CGRectGetMidY(shown)), Screenshots::rgbAt(bare, x, CGRectGetMidY(shown))) << x;
    };
    auto text = driver().find(QMDubbingCellIds::subtitleText, cellAt(screen, 0));
    auto firstWord = UITextView_Extras::selectionPathWithGranularity(*text, UITextGranularity::Word, 0UL);
    ASSERT_TRUE(firstWord);
    EXPECT_EQ(UITextView_Extras::substringWithGranularity(*text, UITextGranularity::Word, {CGRectGetMidX(firstWord->bounds()), CGRectGetMidY(firstWord->bounds())}),
              std::optional<std::string>("Hello"));
    expectHoleShows(text, firstWord->bounds());
    screenshot("recording_375_guide_word");
    ASSERT_TRUE(driver().tap(guide));
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("kFirstInstall_Words_Guide"));
    EXPECT_EQ(guide->type(), QMFunctionGuideTypeDub);
    EXPECT_FALSE(guide->isHidden());
    auto microphone = driver().find(QMDubbingCellIds::recordButton, cellAt(screen, 0));
    expectHoleShows(microphone, microphone->bounds());
    expectDubGuideAtItsButton(guide);
    screenshot("recording_375_guide_dub");
    ASSERT_TRUE(driver().tap(guide));
    EXPECT_TRUE(guide->isHidden());
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("kFirstInstall_DubbingClicked_Guide"));
    // The first sentence's take shown: the play guide.
    auto first = cellAt(screen, 0);
    ASSERT_TRUE(first && first->showPlayButtonBlcok);
    // A take finished: the cell shows its play button, then calls the block.
    auto play = driver().find(QMDubbingCellIds::playButton, first);
    ASSERT_TRUE(play);
    play->setHidden(false);
    first->showPlayButtonBlcok();
    EXPECT_FALSE(guide->isHidden());
    EXPECT_EQ(guide->type(), QMFunctionGuideTypePlay);
    expectHoleShows(play, play->bounds());
    expectPlayGuideAtItsButton(guide);
    screenshot("recording_375_guide_play");
    ASSERT_TRUE(driver().tap(guide));
    EXPECT_FALSE(guide->superview());
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("kFirstInstall_PlayVoice_Guide"));
    popAndExpectGone(screen);
    // Seen once: the next visit shows no guide.
    screen = open(m);
    EXPECT_FALSE(driver().find(QMRecordingIds::guide));
    EXPECT_FALSE(driver().findOf<QMFunctionGuideView>());
    popAndExpectGone(screen);
}

TEST_F(RecordingScreenTest, ScrollingSentencesOnA320PointScreen) {
    setScreenWidth(320);
    std::string longLine;
    for (int i = 0; i < 24; ++i) longLine += "and then we walked along the river ";
    serve({{"1", 0.2, 1.0, "A short line", "短句"}, {"2", 1.2, 2.0, longLine, "很长的一句话"}, {"3", 2.2, 3.0, "Home", "家"}});
    auto m = model();
    m->audio = "";
    auto screen = open(m);
    ASSERT_EQ(screen->dataSource.size(), 3u);
    screenshot("recording_320_short");
    rows(screen)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0), UITableViewScrollPosition::Top, false);
    screen->view()->layoutIfNeeded();
    screen->scrollViewDidEndScrollingAnimation(*rows(screen));
    driver().advance(0.5);
    EXPECT_TRUE(screen->dataSource[1]->needScrollText);
    EXPECT_FALSE(screen->dataSource[0]->needScrollText);
    screenshot("recording_320_scrolling");
    popAndExpectGone(screen);
    setScreenWidth(375);
    screen = open(m);
    rows(screen)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0), UITableViewScrollPosition::Top, false);
    screen->view()->layoutIfNeeded();
    driver().advance(0.5);
    screenshot("recording_375_scrolling");
    popAndExpectGone(screen);
}

TEST_F(RecordingScreenTest, RefusingTheMicrophoneAndTappingCancelLeaves) {
    AVAudioSession::sharedInstance()->setRecordPermissionAnswerForTests(false);
    auto page = push<QMCommonViewController>();
    auto m = model();
    m->audio = "";
    auto screen = open(m, false);
    runUntilIdle();
    auto a = alert();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->message, "您未打开“英语Tovimo”访问您的手机麦克风的权限，请在手机的设置中进行开启");
    ASSERT_EQ(a->numberOfButtons(), 2);
    EXPECT_EQ(a->buttonTitleAtIndex(1), "设置");
    a->buttonTapped(0);
    a.reset();
    driver().advance(0.5);
    EXPECT_EQ(top<QMCommonViewController>(), page);
    expectReleasedAfterPop(screen);
}

// --- scores ---

std::shared_ptr<QMDubEvaluationScoreModel> scoreOf(std::optional<double> total, std::optional<double> accuracy, double integrity,
                                                   double fluency, const std::string& token = "") {
    auto s = std::make_shared<QMDubEvaluationScoreModel>();
    s->totalScore = total;
    s->accuracyScore = accuracy;
    s->integrityScore = integrity;
    s->fluencyScore = fluency;
    s->chivoxToken = token;
    return s;
}

TEST_F(RecordingScreenTest, TotalsAverageEverySentenceAndAnUnscoredCourseGetsMinusOne) {
    auto m = model(2);
    m->audio = "";
    auto screen = open(m);
    ASSERT_EQ(screen->dataSource.size(), 3u);
    struct Case {
        long canEvaluate;
        std::vector<std::shared_ptr<QMDubEvaluationScoreModel>> scores;
        std::size_t records;
        std::int64_t total, accuracy, integrity, fluency;
    };
    const Case cases[] = {
        {2, {scoreOf(90, 80, 95, 83), scoreOf(85, 70, 90, 80), nullptr}, 3, 58, 50, 61, 54},
        {0, {scoreOf(90, 80, 95, 83), scoreOf(85, 70, 90, 80), nullptr}, 3, -1, -1, -1, -1},
        {3, {scoreOf(90, -1, 95, 83), nullptr, nullptr}, 3, 30, -1, 31, 27},
        {2, {}, 0, 0, 0, 0, 0},
    };
    const auto all = screen->dataSource;
    for (const auto& c : cases) {
        screen->dataSource.assign(all.begin(), all.begin() + long(c.records));
        for (std::size_t i = 0; i < c.scores.size(); ++i) screen->dataSource[i]->score = c.scores[i];
        m->canEvaluate = c.canEvaluate;
        screen->calculateScoresToModel();
        EXPECT_EQ(m->totalScore, c.total) << c.canEvaluate << "/" << c.records;
        EXPECT_EQ(m->accuracyScore, c.accuracy) << c.canEvaluate;
        EXPECT_EQ(m->integrityScore, c.integrity) << c.canEvaluate;
        EXPECT_EQ(m->fluencyScore, c.fluency) << c.canEvaluate;
    }
    screen->dataSource = all;
    popAndExpectGone(screen);
}

// A draft of the course by user 1001 with the stored score texts.
void saveDraftScores(const std::string& sentences, const std::string& words) {
    QMMyUnpublishedDubbingModel row;
    row.identifier = "d301";
    row.userId = "1001";
    row.courseId = "301";
    row.finished = 0;
    row.createTime = 100;
    row.sentencesScore = sentences;
    row.wordsScore = words;
    ASSERT_TRUE(QMMyDubbingDatabaseManager::saveMyUnpublishedDubbingModel(row));
}

TEST_F(RecordingScreenTest, ScoresAreStoredWithTheDraftInTheirJsonShapeAndRestoredByIndexText) {
    logIn("1001");
    // Numbered 1 to 3, from 0, and with gaps: the stored scores come back on the same sentences.
    const std::vector<std::vector<std::string>> numberings = {{"1", "2", "3"}, {"0", "1", "2"}, {"2", "5", "9"}};
    for (const auto& numbers : numberings) {
        SCOPED_TRACE(numbers[0] + numbers[1] + numbers[2]);
        std::vector<Cue> cues = kThreeCues;
        for (std::size_t i = 0; i < 3; ++i) cues[i].index = numbers[i];
        cues[0].en = "Hello there";
        serve(cues);
        auto m = model(2);
        m->audio = "";
        auto screen = open(m);
        ASSERT_EQ(screen->dataSource.size(), 3u);
        auto first = screen->dataSource[0];
        first->score = scoreOf(86, 80, 95, 83);
        auto hello = std::make_shared<QMDubbingWordModel>();
        hello->wordIndex = 0;
        hello->word = "Hello";
        hello->score = 90;
        hello->wordRange = {0, 5};
        first->rangedWordScoreArray = {hello};
        writeBytes(folder() + "/" + numbers[0] + ".caf", 20000);
        push<QMCommonViewController>();
        auto rows = drafts();
        ASSERT_EQ(rows.size(), 1u);
        const Json sentences = *parseJSON(rows[0]->sentencesScore.value_or(""));
        const Json expected = Json{{numbers[0], {{"total", 86}, {"accuracy", 80}, {"integrity", 95}, {"fluency", 83}}},
                                   {numbers[1], Json::object()},
                                   {numbers[2], Json::object()}};
        EXPECT_EQ(sentences, expected);
        EXPECT_EQ(rows[0]->sentencesScore->find(' '), std::string::npos);   // compact
        const Json words = *parseJSON(rows[0]->wordsScore.value_or(""));
        EXPECT_EQ(words[numbers[0]][0], (Json{{"wordIndex", 0}, {"word", "Hello"}, {"score", 90}, {"rangeLocation", 0}, {"rangeLength", 5}}));
        EXPECT_EQ(words[numbers[1]], Json::array());
        EXPECT_EQ(rows[0]->canEvaluate, 2);
        popTop();
        popAndExpectGone(screen);

        // Reopened: the first sentence shows its score with its words, the others none.
        screen = open(m);
        ASSERT_EQ(screen->dataSource.size(), 3u);
        auto restored = screen->dataSource[0]->score;
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->totalScore, 86);
        EXPECT_EQ(restored->fluencyScore, 83);
        ASSERT_TRUE(restored->wordScoreArray);
        // (The row's cell has put its own word list on the sentence by now.)
        ASSERT_FALSE(restored->wordScoreArray->empty());
        EXPECT_EQ((*restored->wordScoreArray)[0]->word, "Hello");
        EXPECT_FALSE(screen->dataSource[1]->score);
        EXPECT_FALSE(screen->dataSource[2]->score);
        if (numbers[0] == "1") screenshot("recording_375_restored_score");
        // Delete the draft for the next numbering.
        leaveWith(screen, 2);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(RecordingScreenTest, ADraftWithoutWordScoresOrWithBrokenTextsRestoresWhatItCan) {
    logIn("1001");
    struct Case { std::string sentences, words; bool scored; bool withWords; };
    const Case cases[] = {
        {R"({"1":{"total":70,"accuracy":60,"integrity":80,"fluency":75},"2":{},"3":{}})", "", true, false},
        {"not json", "", false, false},
        {R"({"1":{"total":70}})", "[broken", true, false},
        {R"({"1":{"total":70}})", R"({"1":[{"word":"no index"},{"wordIndex":0,"word":"Hello","score":60}]})", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentences + " / " + c.words);
        QMMyDubbingDatabaseManager::removeMyDraftDubbingModelWithCourseId("301");
        saveDraftScores(c.sentences, c.words);
        auto m = model(2);
        m->audio = "";
        auto screen = open(m);
        auto score = screen->dataSource[0]->score;
        EXPECT_EQ(bool(score), c.scored);
        if (score) {
            EXPECT_EQ(score->totalScore, 70);
            ASSERT_TRUE(score->wordScoreArray);
            EXPECT_EQ(score->wordScoreArray->size(), c.withWords ? 1u : 0u);
        }
        popAndExpectGone(screen);
    }
    // The word model's dictionary form reads back as an equal model.
    QMDubbingWordModel word;
    word.wordIndex = 3;
    word.word = "fine";
    word.score = 77;
    word.wordRange = {12, 4};
    auto back = QMDubbingWordModel::fromDictionary(word.toDictionary());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toDictionary(), word.toDictionary());
    EXPECT_FALSE(QMDubbingWordModel::fromDictionary(Json{{"word", "x"}}));
}

TEST_F(RecordingScreenTest, ALateScoreLandsOnTheSentenceWithItsTokenAndOnlyThatRowReloads) {
    auto m = model(2);
    m->audio = "";
    auto screen = open(m);
    screen->dataSource[1]->chivoxToken = "tok-2";
    screen->dataSource[2]->chivoxToken = "tok-3";
    auto late = scoreOf(77, 70, 80, 75, "tok-3");
    auto reloaded = cellAt(screen, 0);
    screen->findRecordModelAndSetScore(late);
    EXPECT_EQ(screen->dataSource[2]->score, late);
    EXPECT_FALSE(screen->dataSource[1]->score);
    EXPECT_FALSE(screen->dataSource[0]->score);
    EXPECT_EQ(cellAt(screen, 0), reloaded);
    // A token nobody has is dropped.
    screen->findRecordModelAndSetScore(scoreOf(10, 10, 10, 10, "tok-9"));
    EXPECT_EQ(screen->dataSource[2]->score, late);
    popAndExpectGone(screen);
}

// --- word lookup ---

TEST_F(RecordingScreenTest, TheMakersMeaningFillsThePanelAndTheOutsideServiceIsNotAsked) {
    api().on("/words/api", Json{{"data", {{"meaning", "n. 朋友"}, {"usphonetic", "frɛnd"}}}});
    auto m = model();
    m->audio = "";
    auto screen = open(m);
    NSNotificationCenter::defaultCenter().post(kWordToTransNote, nullptr, Json{{"word", "friend"}});
    auto panel = lookup(screen);
    ASSERT_TRUE(panel);
    EXPECT_EQ(driver().find(TranslationViewIds::wordLabel, panel)->text(), "friend");
    EXPECT_FALSE(player(screen)->isPlaying());
    ASSERT_TRUE(runUntil([&] { return driver().find(TranslationViewIds::phonetic, panel)->text() == "/frɛnd/"; }));
    driver().advance(0.3);
    EXPECT_EQ(driver().find(TranslationViewIds::meaning, panel)->text(), "n. 朋友");
    EXPECT_EQ(panel->explain, "n. 朋友");
    EXPECT_EQ(panel->us_phonetic, "frɛnd");
    EXPECT_EQ(api().last("/words/api").query("word"), "friend");
    EXPECT_EQ(api().last("/words/api").query("appid"), "1001");
    EXPECT_EQ(panel->frame().origin.y, screen->view()->bounds().size.height - 200);
    screenshot("recording_375_translation");
    EXPECT_EQ(outside.count(), 0u);
    // Scrolling removes the panel and keeps the dimming; a tap on the dimming removes it.
    screen->scrollViewDidScroll(*rows(screen));
    EXPECT_FALSE(panel->superview());
    auto dimming = driver().find(QMRecordingIds::wordBackground, screen->view());
    ASSERT_TRUE(dimming && dimming->superview());
    ASSERT_TRUE(driver().tap(dimming));
    EXPECT_FALSE(dimming->superview());
    panel.reset();
    dimming.reset();
    // The cell's dismissal resumes the clip.
    NSNotificationCenter::defaultCenter().post(kSelectedBlockDismiss);
    EXPECT_TRUE(player(screen)->isPlaying());
    popAndExpectGone(screen);
}

TEST_F(RecordingScreenTest, NoMeaningOrAFailureAsksTheOutsideServiceWithTheWordAsOneQueryValue) {
    std::string lastQ;
    outside.on("/paidapi/fanyiapi", [&](const RecordedRequest& r, LoopbackResponse& response) {
        FakeApiServer::reply(response, Json{{"basic", {{"explains", {"A", "B"}}, {"phonetic", "ei"}, {"us-phonetic", "eɪ"}}}});
    });
    auto m = model();
    m->audio = "";
    auto screen = open(m);
    struct Case { bool makerFails; const char* word; };
    for (const Case c : {Case{false, "R&D"}, Case{true, "a=b c"}}) {
        SCOPED_TRACE(c.word);
        if (c.makerFails) api().fail("/words/api", 500);
        else api().on("/words/api", Json{{"data", {{"usphonetic", "x"}}}});
        const auto before = outside.count("/paidapi/fanyiapi");
        NSNotificationCenter::defaultCenter().post(kWordToTransNote, nullptr, Json{{"word", c.word}});
        ASSERT_TRUE(runUntil([&] { return outside.count("/paidapi/fanyiapi") == before + 1; }));
        ASSERT_TRUE(runUntil([&] { return driver().find(TranslationViewIds::phonetic, lookup(screen))->text() == "/ei/"; }));
        const auto sent = outside.last("/paidapi/fanyiapi");
        EXPECT_EQ(sent.query("q"), c.word);
        EXPECT_EQ(sent.query("key"), "1234567890abcdefghij");
        EXPECT_EQ(sent.query("type"), "data");
        EXPECT_EQ(sent.query("doctype"), "json");
        EXPECT_EQ(sent.query("version"), "2.0");
        EXPECT_EQ(driver().find(TranslationViewIds::meaning, lookup(screen))->text(), "A\nB\n");
        EXPECT_EQ(lookup(screen)->explain, "A\nB\n");
        EXPECT_EQ(lookup(screen)->us_phonetic, "eɪ");
        api().clearFaults("/words/api");
    }
    // An outside failure leaves the word without a meaning.
    outside.fail("/paidapi/fanyiapi", 500, "oops");
    api().fail("/words/api", 500);
    NSNotificationCenter::defaultCenter().post(kWordToTransNote, nullptr, Json{{"word", "gone"}});
    ASSERT_TRUE(runUntil([&] { return outside.count("/paidapi/fanyiapi") == 3; }));
    runUntilIdle();
    EXPECT_EQ(driver().find(TranslationViewIds::wordLabel, lookup(screen))->text(), "gone");
    EXPECT_EQ(driver().find(TranslationViewIds::meaning, lookup(screen))->text(), "");
    popAndExpectGone(screen);
}

TEST_F(RecordingScreenTest, TheErrorReportButtonOpensTheCoursesFeedbackPage) {
    auto m = model();
    m->audio = "";
    auto screen = open(m);
    ASSERT_TRUE(driver().tap(driver().find(QMRecordingIds::reportButton)));
    driver().advance(0.5);
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->titleStr, "课程纠错");
    EXPECT_EQ(web->urlString, cdn.baseURL() + "/feedback/301");
    const auto events = AnalyticsRecorder::entries("MobClick", "event");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "Video_detail");
    popTop();
    popAndExpectGone(screen);
}

// --- the road ---

TEST_F(RecordingScreenTest, TheRoadThroughThreeScoredTakesToAComposedWorkWithAnyNumbering) {
    logIn("1001");
    const std::vector<std::vector<std::string>> numberings = {{"1", "2", "3"}, {"0", "1", "2"}, {"2", "5", "9"}};
    for (const auto& numbers : numberings) {
        SCOPED_TRACE(numbers[0] + numbers[1] + numbers[2]);
        std::error_code ec;
        fs::remove_all(folder(), ec);
        std::vector<Cue> cues = kThreeCues;
        for (std::size_t i = 0; i < 3; ++i) cues[i].index = numbers[i];
        serve(cues);
        auto screen = open(model(2));
        waitForSlices(screen, numbers[2]);
        // One background slice per cue, named after the cue number.
        for (const auto& n : numbers) EXPECT_TRUE(fs::exists(folder() + "/temp" + n + ".caf")) << n;
        if (numbers[0] == "2") { EXPECT_FALSE(fs::exists(folder() + "/temp1.caf")); }

        const int overall[] = {90, 80, 70};
        for (long row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            ASSERT_NO_FATAL_FAILURE(recordScoredRow(screen, row, overall[row]));
            EXPECT_TRUE(fs::exists(folder() + "/" + numbers[std::size_t(row)] + ".caf"));
        }

        ASSERT_NO_FATAL_FAILURE(tapCompose(screen));
        driver().advance(0.6);
        ASSERT_TRUE(runUntil([&] { return !screen->composer->isComposeVideoing; }, 120));
        runUntilIdle();
        EXPECT_TRUE(UIAlertView::visibleAlertViews().empty());
        auto works = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("1001", true);
        ASSERT_EQ(works.size(), 1u);
        EXPECT_EQ(works[0]->finishedSentencesString, numbers[0] + "," + numbers[1] + "," + numbers[2]);
        EXPECT_EQ(works[0]->totalSentencesCount, 3);
        EXPECT_EQ(works[0]->totalScore, 80);
        EXPECT_EQ(works[0]->md5Number.value_or("").size(), 32u);
        ASSERT_TRUE(works[0]->finishedFileName);
        EXPECT_TRUE(fs::exists(folder() + "/" + *works[0]->finishedFileName));
        for (const auto& n : numbers) EXPECT_TRUE(screen->session.dubbingModel->sentenceScores.contains(n)) << n;
        EXPECT_EQ(screen->session.dubbingModel->dataBaseID, works[0]->identifier);
        // Composed: the screen keeps the course's background audio when it goes.
        EXPECT_FALSE(screen->isSlideBack);
        // The review screen follows with the work, its record and the scores shown.
        auto review = top<QMReviewAndShareController>();
        ASSERT_TRUE(review);
        EXPECT_EQ(review->session.dubbingModel, screen->session.dubbingModel);
        EXPECT_EQ(review->session.draft, screen->session.draft);
        EXPECT_TRUE(review->needShowScore);
        EXPECT_FALSE(review->session.group);
        EXPECT_FALSE(review->session.isContestEntry());
        EXPECT_EQ(player(review)->localSourcePath, screen->session.dubbingModel->mergeVideoSavePath);
        review.reset();
        // Leaving from the review screen (home, or back to the list that opened the course).
        navigation()->popToRootViewControllerAnimated(false);
        expectReleasedAfterPop(screen);
        EXPECT_TRUE(fs::exists(courseDir() + "/301.mp3"));
        EXPECT_TRUE(fs::exists(courseDir() + "/301.caf"));
        // The leaving disappearance kept the takes as the course's draft too.
        EXPECT_EQ(drafts().size(), 1u);
        QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModels(works);
        QMMyDubbingDatabaseManager::removeMyDraftDubbingModelWithCourseId("301");
    }
}

// What the dubbing answers goes with it through composing: the composer checks a group task's
// sentences, and the review screen gets the group task or contest the screen was opened for.
TEST_F(RecordingScreenTest, AGroupTaskOrContestGoesThroughComposingToReview) {
    logIn("1001");
    struct Case {
        const char* name;
        long takes;
        const char* contestId;
        bool groupTask;
        const char* alert;   // the composer's alert, or none when the work is composed
    };
    const Case cases[] = {
        {"group task with a sentence missing", 2, "", true, "这是小组任务,您需要完成所有的句子哟！"},
        {"group task", 3, "", true, nullptr},
        {"contest", 3, "31", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(folder(), ec);
        serve(kThreeCues);
        const QMDubbingSession session = answering(c.contestId, c.groupTask);
        auto screen = open(model(2), true, session);
        waitForSlices(screen);
        for (long row = 0; row < c.takes; ++row) {
            SCOPED_TRACE(row);
            ASSERT_NO_FATAL_FAILURE(recordScoredRow(screen, row, 80));
        }
        ASSERT_NO_FATAL_FAILURE(tapCompose(screen));
        if (c.alert) {
            ASSERT_TRUE(alert());
            EXPECT_EQ(alert()->message, c.alert);
            EXPECT_FALSE(screen->composer->isComposeVideoing);
            alert()->dismissWithClickedButtonIndex(0, false);
            runUntilIdle();
            EXPECT_EQ(top<QMMyDubbingViewController>(), screen);
            popAndExpectGone(screen);
        } else {
            driver().advance(0.6);
            ASSERT_TRUE(runUntil([&] { return !screen->composer->isComposeVideoing; }, 120));
            runUntilIdle();
            auto review = top<QMReviewAndShareController>();
            ASSERT_TRUE(review);
            EXPECT_EQ(review->session.courseId, "301");
            EXPECT_EQ(review->session.dubbingModel, screen->session.dubbingModel);
            EXPECT_EQ(review->session.draft, screen->session.draft);
            // The record composing filled in (the work's MD5) is the one review hands to the publisher.
            EXPECT_EQ(review->session.draft->md5Number.value_or("").size(), 32u);
            EXPECT_EQ(review->session.group, session.group);
            EXPECT_EQ(review->session.contestId, c.contestId);
            review.reset();
            navigation()->popToRootViewControllerAnimated(false);
            expectReleasedAfterPop(screen);
        }
        QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModels(
            QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("1001", true));
        QMMyDubbingDatabaseManager::removeMyDraftDubbingModelWithCourseId("301");
    }
}

// Coming back to the screen hands the rows other cells: the cell that was line 1's target now
// shows line 2. Its microphone must not record over line 1's score; only the chosen line's
// row offers one, and each take and score stay with the line of the row that made them.
TEST_F(RecordingScreenTest, OnlyTheChosenLinesRowRecordsAndEachScoreStaysWithItsLine) {
    logIn("1001");
    auto screen = open(model(2));
    waitForSlices(screen);
    auto takeWithScore = [&](long row, int overall) {
        SCOPED_TRACE(row);
        auto cell = cellAt(screen, row);
        ASSERT_TRUE(cell);
        ASSERT_EQ(screen->targetCell, cell);
        ASSERT_EQ(driver().find(QMDubbingCellIds::recordButton, cell)->tag, row);
        AiEngineTestHandle::pushResult(Json{{"overall", overall}, {"accuracy", overall}, {"integrity", 95},
                                            {"fluency", {{"overall", overall}}}});
        ASSERT_NO_FATAL_FAILURE(recordTake(screen, cell, row));
        driver().advance(1.5);
    };
    auto totalOf = [&](std::size_t row) {
        const auto& score = screen->dataSource[row]->score;
        return score ? long(score->totalScore.value_or(-1)) : -1L;
    };
    auto expectOnlyTheTargetOffersItsMicrophone = [&](long targetRow) {
        ASSERT_TRUE(cellAt(screen, targetRow));
        for (long row = 0; row < 3; ++row) {
            auto cell = cellAt(screen, row);
            if (!cell) continue;   // scrolled away
            EXPECT_EQ(cell->recordModel, screen->dataSource[std::size_t(row)]) << row;
            EXPECT_EQ(driver().find(QMDubbingCellIds::recordButton, cell)->isEnabled(), row == targetRow) << row;
            EXPECT_EQ(screen->targetCell == cell, row == targetRow) << row;
        }
    };
    takeWithScore(0, 90);
    EXPECT_EQ(totalOf(0), 90);

    // The course's error report and back.
    ASSERT_TRUE(driver().tap(driver().find(QMRecordingIds::reportButton)));
    driver().advance(0.5);
    ASSERT_TRUE(top<QMCommonWebViewController>());
    popTop();
    // The hint that the take was kept as a draft goes after 2 s.
    driver().advance(2.5);
    expectOnlyTheTargetOffersItsMicrophone(0);

    // Line 2's microphone, while line 1 is chosen, is not offered: a tap on it records
    // nothing and, as a tap anywhere on a row that is not chosen, chooses line 2.
    auto second = cellAt(screen, 1);
    ASSERT_TRUE(second);
    // A turn of the wheel brings its row up whole; the list does not snap to it.
    ASSERT_TRUE(driver().scrollAt({187, 300}, {0, 60}));
    ASSERT_EQ(screen->targetCell, cellAt(screen, 0));
    ASSERT_TRUE(driver().tap(driver().find(QMDubbingCellIds::recordButton, second)));
    EXPECT_EQ(driver().find(QMDubbingCellIds::recordButton, second)->stadus(), 0);
    driver().advance(1.5);
    runUntilIdle();
    EXPECT_EQ(driver().find(QMDubbingCellIds::recordButton, second)->stadus(), 0);
    EXPECT_FALSE(fs::exists(folder() + "/2.caf"));
    EXPECT_EQ(totalOf(0), 90);
    EXPECT_EQ(totalOf(1), -1);
    ASSERT_EQ(screen->targetCell, cellAt(screen, 1));
    expectOnlyTheTargetOffersItsMicrophone(1);
    EXPECT_GE(player(screen)->currentTime(), 1.2 - 0.05);

    // Its microphone now records line 2.
    takeWithScore(1, 70);
    EXPECT_EQ(totalOf(0), 90);
    EXPECT_EQ(totalOf(1), 70);
    EXPECT_TRUE(fs::exists(folder() + "/2.caf"));
    popAndExpectGone(screen);
}

TEST_F(RecordingScreenTest, AFinishedCompositionPushesTheReviewScreenWithTheDubbingsContext) {
    logIn("1001");
    struct Case {
        const char* name;
        long canEvaluate;
        std::string contestId;
        bool groupTask;
    };
    const Case cases[] = {
        {"scored, plain", 4, "", false},
        {"not scored, contest", 0, "31", false},
        {"scored, group task", 1, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QMDubbingSession session = answering(c.contestId, c.groupTask);
        auto screen = open(model(c.canEvaluate), true, session);
        screen->composeDidFinish(screen->session);
        driver().advance(0.5);
        auto review = top<QMReviewAndShareController>();
        ASSERT_TRUE(review);
        EXPECT_FALSE(screen->isSlideBack);
        EXPECT_EQ(review->session.dubbingModel, screen->session.dubbingModel);
        EXPECT_EQ(review->session.draft, screen->session.draft);
        EXPECT_EQ(review->session.group, screen->session.group);
        EXPECT_EQ(review->session.contestId, c.contestId);
        EXPECT_EQ(review->needShowScore, c.canEvaluate > 0);
        EXPECT_EQ(driver().find(QMReviewIds::scorePanel, review)->isHidden(), c.canEvaluate == 0);
        // Back on the recording screen the shared player is its own again.
        review.reset();
        popTop();
        EXPECT_EQ(player(screen)->superController(), screen);
        popAndExpectGone(screen);
    }
}

TEST_F(RecordingScreenTest, TheGuideAndTheLookupPanelOnA320PointScreen) {
    setScreenWidth(320);
    NSUserDefaults::standardUserDefaults()->setBool(false, "kFirstInstall_Words_Guide");
    api().on("/words/api", Json{{"data", {{"meaning", "adj. 冷冻的；冰冻的"}, {"usphonetic", "ˈfroʊzn"}}}});
    auto m = model();
    m->audio = "";
    NSUserDefaults::standardUserDefaults()->setBool(false, "kFirstInstall_PlayVoice_Guide");
    auto screen = open(m);
    auto guide = driver().find(QMRecordingIds::guide);
    ASSERT_TRUE(guide);
    // Each guide's picture lies whole on the narrow screen.
    auto expectPictureOnScreen = [&] {
        guide->layoutIfNeeded();
        auto image = driver().find(QMFunctionGuideViewIds::picture, guide);
        ASSERT_TRUE(image);
        const CGRect picture = image->convertRect(image->bounds(), nullptr);
        EXPECT_GE(picture.origin.x, 0);
        EXPECT_LE(CGRectGetMaxX(picture), 320);
    };
    expectPictureOnScreen();
    // The word guide's hole lies over the first word of the first line.
    {
        auto text = driver().find(QMDubbingCellIds::subtitleText, cellAt(screen, 0));
        auto word = UITextView_Extras::selectionPathWithGranularity(*text, UITextGranularity::Word, 0UL);
        ASSERT_TRUE(word);
        EXPECT_EQ(guide->holeRect(), text->convertRect(word->bounds(), nullptr));
    }
    screenshot("recording_320_guide_word");
    ASSERT_TRUE(driver().tap(guide));
    expectPictureOnScreen();
    expectDubGuideAtItsButton(guide);
    screenshot("recording_320_guide_dub");
    ASSERT_TRUE(driver().tap(guide));
    auto first = cellAt(screen, 0);
    ASSERT_TRUE(first && first->showPlayButtonBlcok);
    // A take finished: the cell shows its play button, then calls the block.
    driver().find(QMDubbingCellIds::playButton, first)->setHidden(false);
    first->showPlayButtonBlcok();
    EXPECT_EQ(guide->type(), QMFunctionGuideTypePlay);
    expectPictureOnScreen();
    expectPlayGuideAtItsButton(guide);
    screenshot("recording_320_guide_play");
    ASSERT_TRUE(driver().tap(guide));
    NSNotificationCenter::defaultCenter().post(kWordToTransNote, nullptr, Json{{"word", "frozen"}});
    ASSERT_TRUE(runUntil([&] { return driver().find(TranslationViewIds::phonetic, lookup(screen))->text() == "/ˈfroʊzn/"; }));
    driver().advance(0.3);
    EXPECT_EQ(lookup(screen)->frame().size.width, 320);
    EXPECT_EQ(lookup(screen)->frame().origin.y, 568 - 200);
    screenshot("recording_320_translation");
    popAndExpectGone(screen);
}

}  // namespace

