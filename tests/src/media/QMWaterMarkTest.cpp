// The watermark burn-in: invisible until the last whole second, opaque 25 frames later
// (measured on the decoded frames), the sound copied bit for bit, one render at a time, and
// a failed render reported without blocking the next one.
#include "src/media/QMWaterMark.h"

#include "platform/graphics/UIImage.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAssetImageGenerator.h"
#include "platform/media/VideoFrameImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewRenderer.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "tests/support/AppTest.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/ui/Screenshots.h"

#include <cstdlib>
#include <filesystem>

using namespace media_fixtures;

namespace {

class QMWaterMarkTest : public AppTest {
protected:
    // Renders and waits for the completion (on the writer's thread).
    std::optional<NSError> render(const std::string& in, const std::string& out, const std::shared_ptr<UIView>& view) {
        std::atomic<bool> done{false};
        std::optional<NSError> result;
        QMWaterMark::sharedInstance()->addTwoFilterToMovieFormURL(in, out, view, [&](const std::optional<NSError>& e) {
            result = e;
            done = true;
        });
        EXPECT_TRUE(runUntil([&] { return done.load(); }, 180));
        return result;
    }
    static std::shared_ptr<UIView> whiteView(CGSize size) {
        auto view = std::make_shared<UIView>(CGRect{{0, 0}, size});
        view->setBackgroundColor(UIColor::whiteColor());
        return view;
    }
};

}  // namespace

TEST_F(QMWaterMarkTest, ClearUntilTheLastSecondThenOpaqueTwentyFiveFramesLaterWithTheSoundCopied) {
    VideoParams params;
    params.seconds = 30.5;
    params.width = 64;
    params.height = 48;
    params.fps = 25;
    params.audio.seconds = 30.5;
    writeVideo(file("in.mp4"), params);
    auto view = whiteView({64, 48});
    ASSERT_EQ(render(file("in.mp4"), file("out.mp4"), view), std::nullopt);
    EXPECT_TRUE(QMWaterMark::sharedInstance()->isOver());

    const auto before = lumaAt(file("in.mp4"), 40, 30);
    const auto after = lumaAt(file("out.mp4"), 40, 30);
    // The encoder may leave out the very last frame; the frames before keep their places.
    ASSERT_GE(after.size() + 1, before.size());
    ASSERT_LE(after.size(), before.size());
    const std::size_t first = 29 * 25;   // the first frame at 29.0 s
    for (std::size_t i = 0; i < first; ++i) ASSERT_LE(std::abs(after[i] - before[i]), 12) << "frame " << i;
    EXPECT_GT(after[first + 12], before[first + 12] + 30);   // half way to white
    EXPECT_LT(after[first + 12], 225);
    for (std::size_t i = first + 24; i < after.size(); ++i) EXPECT_GE(after[i], 230) << "frame " << i;

    const auto soundIn = packetsOf(file("in.mp4"), "audio");
    const auto soundOut = packetsOf(file("out.mp4"), "audio");
    ASSERT_EQ(soundOut.size(), soundIn.size());
    for (std::size_t i = 0; i < soundIn.size(); ++i) ASSERT_TRUE(soundOut[i].data == soundIn[i].data) << i;
}

TEST_F(QMWaterMarkTest, TheAuthorMarkOverTheLastSecond) {
    VideoParams params;
    params.seconds = 3;
    params.width = 320;
    params.height = 180;
    writeVideo(file("in.mp4"), params);
    auto mark = QMCommonTool::addWaretMark("配音·小明", std::nullopt, {320, 180});
    ASSERT_EQ(render(file("in.mp4"), file("out.mp4"), mark), std::nullopt);
    auto generator = AVAssetImageGenerator::assetImageGeneratorWithAsset(AVAsset::assetWithURL(file("out.mp4")));
    generator->requestedTimeToleranceBefore = kCMTimeZero;
    auto last = generator->copyCGImageAtTime(CMTimeMakeWithSeconds(2.96, 600), nullptr);
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(ViewRenderer::writePNG(UIImageFromVideoFrame(*last), Screenshots::path("watermark-last-second")));
}

TEST_F(QMWaterMarkTest, ACallWhileBusyIsIgnoredAndAFailureIsReportedThenTheNextRenderRuns) {
    writeVideo(file("in.mp4"), {});
    std::atomic<int> firstDone{0}, secondCalls{0};
    QMWaterMark::sharedInstance()->addTwoFilterToMovieFormURL(file("in.mp4"), file("a.mp4"), whiteView({160, 120}),
                                                              [&](const std::optional<NSError>&) { ++firstDone; });
    QMWaterMark::sharedInstance()->addTwoFilterToMovieFormURL(file("in.mp4"), file("b.mp4"), whiteView({160, 120}),
                                                              [&](const std::optional<NSError>&) { ++secondCalls; });
    ASSERT_TRUE(runUntil([&] { return firstDone.load() == 1; }, 60));
    runUntilIdle();
    EXPECT_EQ(secondCalls.load(), 0);
    EXPECT_FALSE(std::filesystem::exists(file("b.mp4")));

    auto failure = render(file("missing.mp4"), file("c.mp4"), whiteView({160, 120}));
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(QMWaterMark::sharedInstance()->isOver());
    EXPECT_EQ(render(file("in.mp4"), file("d.mp4"), whiteView({160, 120})), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(file("d.mp4")));
}
