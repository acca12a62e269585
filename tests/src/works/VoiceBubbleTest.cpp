// The voice bubble (one plays at a time, stops on request, plays only what it may) and the
// record button's finger reports, driven through the window.
#include "platform/core/NSNotificationCenter.h"
#include "platform/media/AVPlayer.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/works/views/AudioRecordButton.h"
#include "src/works/views/CommentAudioPlayView.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/ui/ScreenTest.h"

#include <filesystem>
#include <fstream>

namespace {

class VoiceBubbleTest : public ScreenTest {
protected:
    // The pictures, sounds and pages come from the fake server over plain HTTP, as from an
    // outside host: the views that fetch them trust no test authority.
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTP; }
    void SetUp() override {
        ScreenTest::SetUp();
        std::filesystem::create_directories(Sandbox::home() + "/Documents");
    }
    struct Counts {
        int started = 0, finished = 0;
    };
    std::shared_ptr<CommentAudioPlayView> bubbleAt(long y, const std::string& url, const std::string& length, Counts& counts) {
        auto bubble = CommentAudioPlayView::create(20, y, 75);
        bubble->setAudioUrl(url);
        bubble->setAudioLength(length);
        bubble->setPlayDidStartBlock([&counts] { ++counts.started; });
        bubble->setPlayDidFinishBlock([&counts] { ++counts.finished; });
        top()->view()->addSubview(bubble);
        return bubble;
    }
    std::string voiceFile(const std::string& name, double seconds = 1.0) {
        const std::string path = Sandbox::home() + "/Documents/" + name;
        media_fixtures::writeAudio(path, "wav", {.seconds = seconds, .sampleRate = 16000, .channels = 1,
                                                 .signal = media_fixtures::Signal::Voice});
        return path;
    }
};

TEST(VoiceBubble, LengthsShowWholeSecondsFromOneToSixty) {
    const std::pair<const char*, int> cases[] = {{"0", 1}, {"", 1}, {"1", 1}, {"59.9", 59}, {"60", 60}, {"61", 60},
                                                 {"75.3", 60}, {"abc", 1}};
    for (const auto& [length, seconds] : cases) EXPECT_EQ(CommentAudioPlayView::secondsForLength(length), seconds) << length;
}

TEST_F(VoiceBubbleTest, ALocalFilePlaysToItsEndAndASecondBubbleStopsTheFirstQuietly) {
    Counts first, second;
    auto a = bubbleAt(100, voiceFile("a.wav", 3.0), "3", first);
    auto b = bubbleAt(160, voiceFile("b.wav", 1.0), "1", second);
    EXPECT_EQ(driver().find(QMVoiceBubbleIds::seconds, a)->text(), "3\"");

    ASSERT_TRUE(driver().tap(driver().find(QMVoiceBubbleIds::playButton, a)));
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(driver().find(QMVoiceBubbleIds::wave, a)->alpha(), 0);
    EXPECT_EQ(first.started, 1);

    ASSERT_TRUE(driver().tap(driver().find(QMVoiceBubbleIds::playButton, b)));
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(driver().find(QMVoiceBubbleIds::wave, a)->alpha(), 1);
    EXPECT_EQ(first.finished, 0);   // stopped by another bubble: no finish block
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(second.started, 1);

    ASSERT_TRUE(runUntil([&] {
        driver().advance(0.25);
        return !b->isPlaying();
    }));
    EXPECT_EQ(second.finished, 1);   // played to its end

    ASSERT_TRUE(driver().tap(driver().find(QMVoiceBubbleIds::playButton, a)));
    ASSERT_TRUE(driver().tap(driver().find(QMVoiceBubbleIds::playButton, a)));   // a second tap stops it
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(first.finished, 1);
}

TEST_F(VoiceBubbleTest, PauseNoticeStopsEveryBubbleWithItsFinishBlock) {
    Counts counts;
    auto a = bubbleAt(100, voiceFile("a.wav", 3.0), "3", counts);
    ASSERT_TRUE(driver().tap(driver().find(QMVoiceBubbleIds::playButton, a)));
    NSNotificationCenter::defaultCenter().post(kPauseTheAudio);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(counts.finished, 1);
    EXPECT_EQ(a->player()->rate(), 0);
}

TEST_F(VoiceBubbleTest, AnHttpAddressStreamsFromTheServer) {
    const std::string file = voiceFile("served.wav", 1.0);
    std::ifstream in(file, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    api().on("/voice/c.wav", [body](const RecordedRequest&, LoopbackResponse& r) {
        r.contentType = "audio/wav";
        r.body = body;
    });
    Counts counts;
    auto bubble = bubbleAt(100, api().url("/voice/c.wav"), "1", counts);
    ASSERT_TRUE(driver().tap(driver().find(QMVoiceBubbleIds::playButton, bubble)));
    EXPECT_TRUE(bubble->isPlaying());
    ASSERT_TRUE(waitForRequest("/voice/c.wav"));
    ASSERT_TRUE(runUntil([&] {
        driver().advance(0.25);
        return !bubble->isPlaying();
    }));
    EXPECT_EQ(counts.finished, 1);
}

TEST_F(VoiceBubbleTest, OnlyWebAddressesAndSandboxFilesPlayAndABrokenFileGivesTheVideoBack) {
    std::ofstream(Sandbox::home() + "/Documents/broken.wav") << "this is not audio";
    const std::string outside = "/etc/hostname";
    struct Case {
        std::string url;
        bool plays;
    } cases[] = {
        {outside, false},
        {Sandbox::home() + "/Documents/../../../../etc/hostname", false},
        {"file://" + outside, false},
        {"ftp://example.com/a.wav", false},
        {"voice/a.wav", false},
        {Sandbox::home() + "/Documents/missing.wav", false},
        {Sandbox::home() + "/Documents/broken.wav", true},   // starts, then fails
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(CommentAudioPlayView::playableURL(c.url).has_value(), c.plays);
    }

    Counts counts;
    auto refused = bubbleAt(100, outside, "2", counts);
    ASSERT_TRUE(driver().tap(driver().find(QMVoiceBubbleIds::playButton, refused)));
    EXPECT_FALSE(refused->isPlaying());
    EXPECT_EQ(counts.started, 0);
    EXPECT_FALSE(refused->player());

    auto broken = bubbleAt(160, Sandbox::home() + "/Documents/broken.wav", "2", counts);
    ASSERT_TRUE(driver().tap(driver().find(QMVoiceBubbleIds::playButton, broken)));
    EXPECT_EQ(counts.started, 1);
    ASSERT_TRUE(runUntil([&] { return !broken->isPlaying(); }));
    EXPECT_EQ(counts.finished, 1);
    EXPECT_EQ(broken->wifi_static->alpha(), 1);
}

TEST_F(ScreenTest, RecordButtonReportsLeavingAndComingBackDuringOneTouch) {
    auto button = AudioRecordButton::create();
    button->setFrame({40, 300, 295, 44});
    top()->view()->addSubview(button);
    std::vector<bool> reports;
    std::vector<std::string> events;
    button->setCurrentTouchLocationChangeBlock([&](bool inside) { reports.push_back(inside); });
    button->addTarget(button, [&](const std::shared_ptr<Object>&) { events.push_back("down"); }, UIControlEventTouchDown);
    button->addTarget(button, [&](const std::shared_ptr<Object>&) { events.push_back("up inside"); }, UIControlEventTouchUpInside);
    button->addTarget(button, [&](const std::shared_ptr<Object>&) { events.push_back("up outside"); }, UIControlEventTouchUpOutside);

    const CGPoint inside = button->convertPoint({140, 22}, nullptr);
    const CGPoint insideToo = button->convertPoint({180, 24}, nullptr);
    const CGPoint outside = button->convertPoint({140, -120}, nullptr);
    driver().dragAlong({inside, insideToo, outside, inside});
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up inside"}));

    reports.clear();
    events.clear();
    driver().dragAlong({inside, outside});
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up outside"}));
}

}  // namespace
