// Composing a dubbing from the recording screen's compose button: the checks before it starts,
// the table of usable takes, each failing stage, and the composing part of the road (takes mixed
// at their sentences' times, AAC, the clip's video packets copied, MD5 and the composed row).
#include "src/studio/recording/QMMyDubbingComposer.h"

#include "src/Utility/audioUtils/AudioCreateFiles.h"
#include "src/Utility/audioUtils/BJIConverter.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/model/QMHotGroupModel.h"
#include "src/media/QMAACAudioConverter.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/LeafProgressView.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/api/QMDubEvaluationScoreModel.h"
#include "src/studio/recording/VideoCompositeProgress.h"

#include "platform/core/Clock.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/support/media/DecodedAudio.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace media_fixtures;

namespace {

constexpr long long kMiB = 1024 * 1024;

// The recording screen's side of composing, as the screen provides it: the session, one scored
// sentence, the shared player's clip and pause, and the hand-over of the composed session.
class ComposeHostScreen : public QMCommonViewController {
public:
    std::shared_ptr<QMMyDubbingComposer> composer;
    std::shared_ptr<AVAsset> clip;
    int pauses = 0, finishes = 0;
    QMDubbingSession composedSession;

    void viewDidLoad() override {
        QMCommonViewController::viewDidLoad();
        composer = std::make_shared<QMMyDubbingComposer>(self<ComposeHostScreen>());
        composer->playerClip = [this] { return clip; };
        composer->pausePlayer = [this] { ++pauses; };
        composer->composed = [this](const QMDubbingSession& session) {
            ++finishes;
            composedSession = session;
        };
        auto scored = std::make_shared<QMRecodModel>();
        scored->index = "0";
        scored->score = std::make_shared<QMDubEvaluationScoreModel>();
        scored->score->totalScore = 85;
        scored->score->accuracyScore = 90;
        scored->score->integrityScore = 70;
        scored->score->fluencyScore = 80;
        composer->records = {scored};
        view()->addSubview(composer->createCompositeButton(CGPointMake(0, 0)));
    }
};

struct Sentence {
    std::string index;
    std::string beginTime;
};

class ComposingTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        QMLoginUser::setUserID("123");
        QMCommonTool::setFreeSpaceForTests(1000 * kMiB);
        folder = *QMDubbingFiles::recordingFolder("77");
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(*QMDubbingFiles::courseSourceDir());
    }

    std::shared_ptr<ComposeHostScreen> open(const std::vector<Sentence>& sentences) {
        auto screen = push<ComposeHostScreen>();
        auto& c = *screen->composer;
        c.session.courseId = "77";
        c.session.dubbingModel = std::make_shared<QMDubbingModel>();
        c.session.dubbingModel->couserDubbingId = "77";
        c.session.dubbingModel->canEvaluate = 1;
        c.session.draft = std::make_shared<QMMyUnpublishedBaseModel>();
        c.session.draft->courseId = "77";
        c.session.draft->totalSentencesCount = static_cast<long long>(sentences.size());
        for (const auto& s : sentences) {
            std::map<std::string, std::string> entry{{"index", s.index}};
            if (!s.beginTime.empty()) entry["beginTime"] = s.beginTime;
            c.subtileArray.push_back(entry);
        }
        c.cafAudioNameFilePath = QMDubbingFiles::backgroundCaf("77");
        c.videoNameFilePath = QMDubbingFiles::clipCopy("77");
        return screen;
    }

    // A file of exactly `bytes` bytes (only its size matters to the take table).
    void junk(const std::string& name, std::size_t bytes) {
        std::ofstream(folder + "/" + name, std::ios::binary) << std::string(bytes, 'x');
    }
    // A take in the working format: a tone of `seconds`.
    void take(const std::string& index, double seconds = 0.5, double frequency = 440) {
        const std::string wav = file("take" + index + ".wav");
        writeAudio(wav, "wav", {seconds, 44100, 2, Signal::Tone, frequency, 0.5});
        ASSERT_TRUE(BJIConverter::convertFile(wav, folder + "/" + index + ".caf"));
    }
    void background(double seconds) {
        const std::string wav = file("bg.wav");
        writeAudio(wav, "wav", {seconds, 44100, 2, Signal::Silence, 0, 0});
        ASSERT_TRUE(BJIConverter::convertFile(wav, *QMDubbingFiles::backgroundCaf("77")));
    }

    std::vector<std::shared_ptr<UIAlertView>> alerts() const { return UIAlertView::visibleAlertViews(); }
    void closeAlerts() {
        for (auto& a : alerts()) a->dismissWithClickedButtonIndex(0, false);
        RunLoop::main().runUntilIdle();
    }
    // Taps the compose button, lets the 0.5 s pass and serves the main queue until the
    // composition has ended (real threads mix and convert).
    void composeAndWait(const std::shared_ptr<ComposeHostScreen>& screen) {
        ASSERT_TRUE(driver().tapText("预览配音"));
        RunLoop::main().advance(0.6);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->composer->isComposeVideoing; }, 120));
        RunLoop::main().runUntilIdle();
    }
    void expectStopped(const QMMyDubbingComposer& c) {
        EXPECT_FALSE(c.isComposeVideoing);
        EXPECT_TRUE(!c.timer || !c.timer->isValid());
        EXPECT_FALSE(driver().find(QMComposingIds::progress));
    }

    std::string folder;
};

// Level (RMS of the left channel, 0 to 1) of a working-format file between two times.
double levelBetween(const std::string& path, double from, double to) {
    bool opened = false;
    const std::vector<std::int16_t> all = decodedStereo(path, &opened);
    EXPECT_TRUE(opened) << path;
    if (!opened) return -1;
    const std::size_t a = static_cast<std::size_t>(from * 44100), b = std::min(all.size() / 2, std::size_t(to * 44100));
    if (b <= a) return 0;
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += double(all[2 * i]) * all[2 * i];
    return std::sqrt(sum / double(b - a)) / 32768.0;
}

}  // namespace

TEST_F(ComposingTest, ChecksBeforeComposingStopWithTheirMessage) {
    struct Case {
        const char* name;
        long long freeMiB;
        int sentences;
        int takes;
        bool album, group;
        const char* message;   // alert message, or the hint after 0.5 s
        bool startsMixing;
    };
    const Case cases[] = {
        {"229 MiB free", 229, 3, 3, false, false, "请去设置中管理你的磁盘空间!", false},
        {"album with a sentence missing", 1000, 3, 2, true, false, "这是专辑课程，您需要完成所有的句子哟！", false},
        {"no take at all", 1000, 3, 0, false, false,
         "您是否还没有录音？或者请在：设置-隐私-麦克风 里面把英语Tovimo的麦克风权限打开", false},
        {"group task with a sentence missing", 1000, 3, 2, false, true, "这是小组任务,您需要完成所有的句子哟！", false},
        // 230 MiB is enough: composing starts and stops only at the sentence check.
        {"230 MiB free, course without sentences", 230, 0, 1, false, false, "还没配音哦，点击话筒试试吧", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        QMCommonTool::setFreeSpaceForTests(c.freeMiB * kMiB);
        std::vector<Sentence> sentences;
        for (int i = 1; i <= c.sentences; ++i) sentences.push_back({std::to_string(i), std::to_string(i) + ".0"});
        for (int i = 1; i <= c.takes; ++i) junk(std::to_string(i) + ".caf", 20000);
        auto screen = open(sentences);
        screen->composer->session.dubbingModel->isAlbum = c.album;
        if (c.group) screen->composer->session.group = std::make_shared<QMGroupModel>();
        ASSERT_TRUE(driver().tapText("预览配音"));
        EXPECT_EQ(screen->composer->isComposeVideoing, c.startsMixing);
        if (c.startsMixing) {
            RunLoop::main().advance(0.6);
            EXPECT_TRUE(driver().findText(c.message));
        } else {
            ASSERT_EQ(alerts().size(), 1u);
            EXPECT_EQ(alerts()[0]->message, c.message);
        }
        expectStopped(*screen->composer);
        closeAlerts();
        RunLoop::main().advance(3);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(ComposingTest, TakeTableMatchesTakesToSentencesByIndexAndLeavesOutShortOnes) {
    // Sentences numbered from 0 with a gap; a take of 10,240 bytes is too short, one of 10,241
    // is used; the mix, background slices and "merge" files are never takes.
    auto screen = open({{"0", "0.5"}, {"2", "1.25"}, {"7", "3.5"}});
    junk("0.caf", 10241);
    junk("2.caf", 10240);
    junk("7.caf", 20000);
    junk("9.caf", 20000);   // no sentence of that index
    junk("Mix.caf", 20000);
    junk("temp0.caf", 20000);
    junk("mergeVideo1u1.caf", 20000);
    auto& c = *screen->composer;
    c.getRecordAudioInfo();
    EXPECT_EQ(c.recordedSoundCount, 4u);
    ASSERT_EQ(c.fileArray.size(), 4u);
    EXPECT_EQ(c.fileArray[0], *QMDubbingFiles::backgroundCaf("77"));
    EXPECT_EQ(c.fileArray[1], folder + "/0.caf");
    EXPECT_FALSE(c.fileArray[2].has_value());
    EXPECT_EQ(c.fileArray[3], folder + "/7.caf");
    EXPECT_EQ(c.timeArray, (std::vector<float>{0.f, 0.5f, 1.25f, 3.5f}));
    std::sort(c.finishArray.begin(), c.finishArray.end());
    EXPECT_EQ(c.finishArray, (std::vector<std::string>{"0", "7"}));
    for (const auto& take : c.recordAudioInfoArray) {
        if (take.at("index") == "2") {
            EXPECT_EQ(take.at("size"), "10240");
            EXPECT_EQ(take.at("beginTime"), "1.25");
        }
        if (take.at("index") == "9") { EXPECT_EQ(take.count("beginTime"), 0u); }
    }
    // A missing background track becomes 60 s of silence, and stays.
    EXPECT_TRUE(std::filesystem::exists(*QMDubbingFiles::backgroundCaf("77")));
    AVAsset::assetWithURL(*QMDubbingFiles::backgroundCaf("77"));
    EXPECT_NEAR(CMTimeGetSeconds(AVAsset::assetWithURL(*QMDubbingFiles::backgroundCaf("77"))->duration()), 60.0, 0.05);
    expectReleasedAfterPop(screen);
}

TEST_F(ComposingTest, EachFailingStageStopsTheTimerAndViewsAndKeepsTheTakes) {
    struct Case {
        const char* name;
        std::function<void(ComposeHostScreen&)> arrange;
        std::function<void()> expectMessage;
    };
    const Case cases[] = {
        {"mix: a sentence without a begin time",
         [](ComposeHostScreen& s) { s.composer->subtileArray[1].erase("beginTime"); },
         [&] {
             ASSERT_EQ(alerts().size(), 1u);
             EXPECT_EQ(alerts()[0]->title, "配音合成失败");
         }},
        {"AAC: no encoder on this device", [](ComposeHostScreen&) { QMAACAudioConverter::setAvailableForTests(false); },
         [&] {
             ASSERT_EQ(alerts().size(), 1u);
             EXPECT_EQ(alerts()[0]->title, "Converting audio");
             EXPECT_EQ(alerts()[0]->message, "Couldn't convert audio: Not supported on this device");
         }},
        {"video: the player has no clip", [](ComposeHostScreen& s) { s.clip = nullptr; },
         [&] { EXPECT_TRUE(driver().findText("视频合成失败！")); }},
    };
    background(3);
    take("1");
    take("2");
    writeVideo(file("clip.mp4"), {3.0, 160, 120, 25, true, {}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open({{"1", "0.5"}, {"2", "1.5"}});
        screen->clip = AVAsset::assetWithURL(file("clip.mp4"));
        c.arrange(*screen);
        composeAndWait(screen);
        c.expectMessage();
        expectStopped(*screen->composer);
        EXPECT_EQ(screen->finishes, 0);
        EXPECT_TRUE(std::filesystem::exists(folder + "/1.caf"));
        EXPECT_TRUE(std::filesystem::exists(folder + "/2.caf"));
        EXPECT_TRUE(QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true).empty());
        closeAlerts();
        QMAACAudioConverter::setAvailableForTests(std::nullopt);
        RunLoop::main().advance(5);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(ComposingTest, ComposesTakesAtTheirSentenceTimesUnderTheClipAndStoresTheWork) {
    // Subtitles numbered from 0 with a gap: each take is heard at its own sentence's time.
    background(4);
    take("0", 0.4, 440);
    take("3", 0.4, 660);
    writeVideo(file("clip.mp4"), {4.0, 320, 240, 25, true, {4.0, 44100, 2, Signal::Tone, 330, 0.3}});
    std::filesystem::copy_file(file("clip.mp4"), *QMDubbingFiles::clipCopy("77"));
    std::ofstream(Sandbox::tmpPath() + "/12345.caf") << "old mix";
    auto screen = open({{"0", "0.5"}, {"3", "2.25"}, {"4", "3.0"}});
    screen->clip = AVAsset::assetWithURL(file("clip.mp4"));
    // Two quick taps start one composition.
    ASSERT_TRUE(driver().tapText("预览配音"));
    ASSERT_TRUE(driver().tapText("预览配音"));
    RunLoop::main().advance(0.6);
    auto leaf = driver().find(QMComposingIds::progress, screen->view());
    ASSERT_TRUE(leaf);
    EXPECT_EQ(driver().findAllOf<LeafProgressView>().size(), 1u);
    leaf->setProgress(0.42f);
    screenshot("composing_leaf_progress");
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->composer->isComposeVideoing; }, 120));
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(screen->finishes, 1);

    auto& c = *screen->composer;
    // The composed session handed back is the one composed: its model and its saved record.
    EXPECT_EQ(screen->composedSession.dubbingModel, c.session.dubbingModel);
    EXPECT_EQ(screen->composedSession.draft, c.session.draft);
    EXPECT_EQ(screen->composedSession.draft->finishedFileName, c.session.dubbingModel->mergeVideoName);
    const long now = static_cast<long>(Clock::now());
    const std::string name = "mergeVideo" + std::to_string(now) + "u123.mp4";
    const std::string video = folder + "/" + name;
    EXPECT_EQ(c.session.dubbingModel->mergeVideoName, name);
    EXPECT_EQ(c.session.dubbingModel->mergeVideoSavePath, video);
    ASSERT_TRUE(std::filesystem::exists(video));
    // The mix: silence, with each take entering at its sentence's begin time.
    const std::string mix = folder + "/Mix.caf";
    EXPECT_GT(levelBetween(mix, 0.55, 0.85), 0.2);
    EXPECT_LT(levelBetween(mix, 1.2, 2.1), 0.01);
    EXPECT_GT(levelBetween(mix, 2.3, 2.6), 0.2);
    EXPECT_LT(levelBetween(mix, 0.0, 0.45), 0.01);
    // The clip's coded picture is copied packet by packet; the sound is the AAC of the mix.
    const auto clipPackets = packetsOf(file("clip.mp4"), "video");
    const auto workPackets = packetsOf(video, "video");
    ASSERT_EQ(workPackets.size(), clipPackets.size());
    for (std::size_t i = 0; i < clipPackets.size(); ++i) EXPECT_EQ(workPackets[i].data, clipPackets[i].data) << i;
    EXPECT_GT(levelBetween(video, 0.6, 0.8), 0.1);
    EXPECT_LT(levelBetween(video, 1.3, 2.0), 0.02);
    // The work keeps its own AAC beside its video.
    const std::string aac = folder + "/mergeVideo" + std::to_string(now) + "u123.aac";
    EXPECT_TRUE(std::filesystem::exists(aac));
    EXPECT_FALSE(std::filesystem::exists(folder + "/myoutPutAACAudio.aac"));
    EXPECT_EQ(c.session.dubbingModel->mergeAacAudioFile, aac);
    // The composed row: MD5 of the file, scores, finished sentences.
    auto rows = QMMyDubbingDatabaseManager::searchMyUnpublishedDubbingModel("123", true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->md5Number, BVUtil::getFileMD5WithPath(video));
    EXPECT_EQ(rows[0]->md5Number->size(), 32u);
    EXPECT_EQ(rows[0]->finishedFileName, name);
    EXPECT_EQ(rows[0]->aacAudioFile, aac);
    EXPECT_EQ(rows[0]->finishedSentencesString, "0,3");
    EXPECT_EQ(rows[0]->totalScore, 85);
    EXPECT_EQ(rows[0]->fluencyScore, 80);
    EXPECT_EQ(rows[0]->createTime, now);
    EXPECT_EQ(c.session.dubbingModel->dataBaseID, rows[0]->identifier);
    // Clean-up: the temporary mixes and the clip copy are gone; the takes stay.
    EXPECT_FALSE(std::filesystem::exists(Sandbox::tmpPath() + "/12345.caf"));
    EXPECT_FALSE(std::filesystem::exists(*QMDubbingFiles::clipCopy("77")));
    EXPECT_TRUE(std::filesystem::exists(folder + "/0.caf"));
    const std::shared_ptr<UIView> overlay = VideoCompositeProgress::sharedInstance();
    EXPECT_EQ(driver().find(VideoCompositeProgressIds::title, overlay)->text(), "3.正在合成视频...");
    expectStopped(c);
    EXPECT_GE(screen->pauses, 2);
    RunLoop::main().advance(3);
    expectReleasedAfterPop(screen);
}

TEST_F(ComposingTest, ADraftThatCannotBeSavedSaysSoAndTheComposedWorkStillGoesOnToReview) {
    // A file where the drafts database's folder should be: no draft row can be written.
    QMMyDubbingDatabaseManager::resetForTests();
    std::ofstream(Sandbox::documentsPath() + "/QMDubbingDataBase") << "x";
    background(3);
    take("0", 0.4, 440);
    writeVideo(file("clip.mp4"), {3.0, 160, 120, 25, true, {}});
    std::filesystem::copy_file(file("clip.mp4"), *QMDubbingFiles::clipCopy("77"));
    auto screen = open({{"0", "0.5"}});
    screen->clip = AVAsset::assetWithURL(file("clip.mp4"));
    composeAndWait(screen);
    EXPECT_TRUE(driver().findText("保存失败"));
    EXPECT_TRUE(alerts().empty());
    // The work is composed and handed on, marked as having no draft row.
    ASSERT_EQ(screen->finishes, 1);
    ASSERT_TRUE(screen->composedSession.dubbingModel);
    EXPECT_EQ(screen->composedSession.dubbingModel->dataBaseID, "-1");
    EXPECT_TRUE(std::filesystem::exists(screen->composedSession.dubbingModel->mergeVideoSavePath));
    EXPECT_TRUE(std::filesystem::exists(folder + "/0.caf"));
    RunLoop::main().advance(5);
    QMMyDubbingDatabaseManager::resetForTests();
}

TEST_F(ComposingTest, TheProgressOverlayIsAttachedTransparentAndLetsTouchesThrough) {
    auto screen = open({{"1", "0.5"}});
    auto before = snapshot();
    VideoCompositeProgress::sharedInstance()->dismiss();
    auto overlay = VideoCompositeProgress::sharedInstance();
    EXPECT_EQ(overlay->superview(), window);
    EXPECT_EQ(window->subviews().back(), overlay);
    EXPECT_EQ(overlay->alpha(), 0);
    auto title = driver().find(VideoCompositeProgressIds::title, overlay);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "正在拼接音频");
    title->setText("3.正在合成视频...");
    EXPECT_EQ(Screenshots::rgbAt(snapshot(), 187, 333), Screenshots::rgbAt(before, 187, 333));
    // A tap reaches the compose button under the overlay.
    QMCommonTool::setFreeSpaceForTests(100 * kMiB);
    ASSERT_TRUE(driver().tapText("预览配音"));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->title, "磁盘快满啦!");
    closeAlerts();
    expectReleasedAfterPop(screen);
}

TEST_F(ComposingTest, TheLeafViewStandsCentredAtTheTopOfNarrowAndWideScreens) {
    // The bar's parts, in the leaf view's own points: the base images at (20, 75) and
    // (25, 80), the band filling the second from its left, the fan at (245, 80).
    background(3);
    take("1");
    for (const CGFloat width : {CGFloat(320), CGFloat(375)}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto screen = open({{"1", "0.5"}});
        ASSERT_TRUE(driver().tapText("预览配音"));
        RunLoop::main().advance(0.6);
        auto leaf = driver().find(QMComposingIds::progress);
        ASSERT_TRUE(leaf);
        EXPECT_EQ(leaf->superview(), screen->view());
        EXPECT_EQ(leaf->center().x, width / 2);
        EXPECT_EQ(leaf->center().y, 40);
        leaf->setProgress(0.42f);
        EXPECT_EQ(driver().find(QMLeafProgressIds::percent, leaf)->text(), "42% ");
        const std::string name = "composing_leaf_" + std::to_string(int(width));
        screenshot(name);
        const auto image = snapshot();
        const CGPoint origin = leaf->convertPoint(CGPointMake(0, 0), nullptr);
        auto rgb = [&](double x, double y) { return Screenshots::rgbAt(image, origin.x + x, origin.y + y); };
        EXPECT_EQ(rgb(25 + 60, 80 + 30), 0xABE846) << "the band, 42 % of its 246 points";
        EXPECT_NE(rgb(25 + 180, 80 + 20), 0xABE846) << "the bar past the band";
        EXPECT_NE(rgb(25 + 180, 80 + 20), 0xFFFFFF) << "the second base image is drawn";
        EXPECT_NE(rgb(22, 100), 0xFFFFFF) << "the first base image's rim";
        EXPECT_NE(rgb(245 + 20, 80 + 3), 0xFFFFFF) << "the fan";
        // The whole bar lies on the screen.
        EXPECT_GE(origin.x + 20, 0);
        EXPECT_LE(origin.x + 20 + driver().find(QMLeafProgressIds::base, leaf)->frame().size.width, width);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->composer->isComposeVideoing; }, 120));
        RunLoop::main().runUntilIdle();
        closeAlerts();
        RunLoop::main().advance(3);
        expectReleasedAfterPop(screen);
    }
}
