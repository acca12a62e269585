// The closing card the composer attaches to its export: its video composition, and its overlay
// drawn at given media times (transparent before Dv - 2 s, opaque from Dv - 1 s, the avatar
// upright, the text placed by its lower-left frame).
#include "src/media/QMVideoEditProcess.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVVideoComposition.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/core/Json.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/ui/Screenshots.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

using namespace media_fixtures;

namespace {

std::array<int, 4> rgbaOf(const std::shared_ptr<UIImage>& image, int x, int y) {
    const long rgb = Screenshots::rgbAt(image, x, y);
    return {int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), Screenshots::alphaAt(image, x, y)};
}

class ClosingCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sandbox::setHome(home.path());
        std::filesystem::create_directories(Sandbox::cachesPath());
        QMLoginUser::setNickname(Json("Lark"));
        writeVideo(dir.file("clip.mp4"), {3.0, 1280, 720, 25, false, {}});
        clip = AVAsset::assetWithURL(dir.file("clip.mp4"));
    }
    void TearDown() override { Sandbox::setHome({}); }

    // An avatar picture: red over its upper half, blue over its lower half.
    void writeAvatar() {
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(100, 100), true, 1);
        auto ctx = UIGraphicsGetCurrentContext();
        ctx->setFillColor(UIColor::redColor());
        ctx->fillRect(CGRectMake(0, 0, 100, 50));
        ctx->setFillColor(UIColor::blueColor());
        ctx->fillRect(CGRectMake(0, 50, 100, 50));
        auto image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        ASSERT_TRUE(ViewRenderer::writePNG(image, Sandbox::cachesPath() + "/avatar.png"));
    }
    std::shared_ptr<UIImage> overlayAt(const std::shared_ptr<AVMutableVideoComposition>& composition, double t) {
        return ViewRenderer::renderLayerAtMediaTime(composition->animationTool->animationLayer, t, 1);
    }
    static int maxAlpha(const std::shared_ptr<UIImage>& image, CGRect area) {
        int best = 0;
        for (int y = int(area.origin.y); y < int(CGRectGetMaxY(area)); y += 2)
            for (int x = int(area.origin.x); x < int(CGRectGetMaxX(area)); x += 2)
                best = std::max(best, rgbaOf(image, x, y)[3]);
        return best;
    }

    TempDir home, dir;
    std::shared_ptr<AVAsset> clip;
};

}  // namespace

TEST_F(ClosingCardTest, CompositionScalesTheClipTo640WideFor24FramesASecondOverTheLongerTrack) {
    auto composition = QMVideoEditProcess::closingCardComposition(clip, 4.5);
    ASSERT_TRUE(composition);
    EXPECT_EQ(composition->renderSize.width, 640);
    EXPECT_EQ(composition->renderSize.height, 360);
    EXPECT_EQ(composition->frameDuration.value, 1);
    EXPECT_EQ(composition->frameDuration.timescale, 24);
    ASSERT_EQ(composition->instructions.size(), 1u);
    EXPECT_NEAR(CMTimeGetSeconds(composition->instructions[0]->timeRange.duration), 4.5, 0.01);
    ASSERT_EQ(composition->instructions[0]->layerInstructions.size(), 1u);
    auto& layer = *composition->instructions[0]->layerInstructions[0];
    EXPECT_EQ(layer.trackID, clip->tracksWithMediaType(AVMediaTypeVideo)[0]->trackID);
    ASSERT_EQ(layer.transforms.size(), 1u);
    EXPECT_DOUBLE_EQ(layer.transforms[0].second.a, 0.5);
    EXPECT_DOUBLE_EQ(layer.transforms[0].second.d, 0.5);
    ASSERT_EQ(layer.opacities.size(), 1u);
    EXPECT_EQ(layer.opacities[0].second, 0.f);
    EXPECT_NEAR(CMTimeGetSeconds(layer.opacities[0].first), 3.0, 0.05);
    auto tool = composition->animationTool;
    ASSERT_TRUE(tool && tool->videoLayer && tool->animationLayer);
    EXPECT_EQ(tool->videoLayer->superlayer(), tool->animationLayer);
    auto fade = std::dynamic_pointer_cast<CABasicAnimation>(tool->animationLayer->sublayers()[1]->animationForKey("animateOpacity"));
    ASSERT_TRUE(fade);
    EXPECT_NEAR(fade->beginTime, 1.0, 0.05);
    EXPECT_EQ(fade->duration, 1);
    // A clip without a picture has no card.
    writeAudio(dir.file("a.m4a"), "ipod", {1.0});
    EXPECT_FALSE(QMVideoEditProcess::closingCardComposition(AVAsset::assetWithURL(dir.file("a.m4a")), 1.0));
}

TEST_F(ClosingCardTest, TheCardFadesInOverTheLastTwoSecondsWithTheAvatarUpright) {
    writeAvatar();
    auto composition = QMVideoEditProcess::closingCardComposition(clip, 3.0);
    ASSERT_TRUE(composition);
    const double dv = 3.0;
    const CGRect whole = CGRectMake(0, 0, 640, 360);
    EXPECT_EQ(maxAlpha(overlayAt(composition, 0.5), whole), 0);
    EXPECT_EQ(maxAlpha(overlayAt(composition, dv - 2.05), whole), 0);
    auto half = overlayAt(composition, dv - 1.5);
    EXPECT_NEAR(rgbaOf(half, 10, 10)[3], 0.5 * 170, 12);

    auto shown = overlayAt(composition, dv - 0.5);
    ASSERT_TRUE(ViewRenderer::writePNG(shown, Screenshots::path("closing_card_dv_minus_half")));
    EXPECT_EQ(rgbaOf(shown, 10, 10)[3], 170);   // the backdrop covers the picture
    EXPECT_EQ(rgbaOf(overlayAt(composition, dv - 1.0), 10, 10)[3], 170);
    EXPECT_EQ(rgbaOf(overlayAt(composition, dv), 10, 10)[3], 170);
    // The avatar: lower-left frame (135 + 40, 125 + 23, 64, 64), so 148 to 212 from the bottom,
    // that is rows 148 to 212 from the top of 360; its upper half red, lower half blue.
    const auto top = rgbaOf(shown, 175 + 32, 148 + 8);
    const auto bottom = rgbaOf(shown, 175 + 32, 212 - 8);
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 60);
    EXPECT_GT(bottom[2], 200);
    EXPECT_LT(bottom[0], 60);
    // The text box's lower-left frame (270, 99, 300, 80) is rows 181 to 261 from the top: white
    // glyphs there, none above the card.
    int white = 0;
    for (int y = 181; y < 261; ++y)
        for (int x = 270; x < 400; ++x) {
            const auto p = rgbaOf(shown, x, y);
            if (p[0] > 240 && p[1] > 240 && p[2] > 240 && p[3] > 240) ++white;
        }
    EXPECT_GT(white, 40);
}

TEST_F(ClosingCardTest, WithoutAnAvatarTheCardShowsTheLogo) {
    auto composition = QMVideoEditProcess::closingCardComposition(clip, 3.0);
    ASSERT_TRUE(composition);
    auto shown = overlayAt(composition, 2.5);
    ASSERT_TRUE(ViewRenderer::writePNG(shown, Screenshots::path("closing_card_logo")));
    const auto card = rgbaOf(shown, 150, 150);
    EXPECT_GT(card[1], 150);   // the green logo fill
    EXPECT_LT(card[0], 120);
}
