// The function guide overlay: the dark layer with its clear hole (rounded for the video, play
// and dub kinds), the picture beside the hole, and what a tap writes and does for each kind.
#include "src/foundation/controls/QMFunctionGuideView.h"

#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ui/ScreenTest.h"
#include "tests/support/ui/Screenshots.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {

constexpr unsigned kGuideBackdrop = 0x3080F0;    // the screen under the overlay
constexpr unsigned kGuideDarkened = 0x184078;    // the same under 50 % black

bool guideNearRGB(unsigned a, unsigned b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3) return false;
    return true;
}

const char* const kGuideAllFlags[] = {"kFirstInstall_HomePage_Guide", "kFirstInstall_StartDubbing_Guide",
                                      "kFirstInstall_PlayVoice_Guide", "kFirstInstall_Words_Guide",
                                      "kFirstInstall_DubbingClicked_Guide"};

class FunctionGuideTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        top()->view()->setBackgroundColor(UIColor::colorWithRed(0x30 / 255.0, 0x80 / 255.0, 0xF0 / 255.0, 1));
    }
    std::shared_ptr<QMFunctionGuideView> cover(CGRect hole, long type) {
        auto guide = QMFunctionGuideView::create(hole, type);
        auto window = driver().window();
        guide->setFrame(window->bounds());
        window->addSubview(guide);
        guide->layoutIfNeeded();
        return guide;
    }
    static std::set<std::string> flagsSet() {
        std::set<std::string> out;
        for (const char* flag : kGuideAllFlags)
            if (NSUserDefaults::standardUserDefaults()->boolForKey(flag)) out.insert(flag);
        return out;
    }
};

TEST_F(FunctionGuideTest, EachKindClearsItsHolePlacesItsPictureAndWritesItsFlagsOnATap) {
    const CGRect hole{100, 300, 160, 80};
    struct Case {
        long type;
        bool rounded;
        CGRect picture;
        std::set<std::string> flags;
        const char* after;   // "removed", "stays", "hidden"
    };
    const Case cases[] = {
        {QMFunctionGuideTypeHome, false, {100, 380, 200, 80}, {"kFirstInstall_HomePage_Guide"}, "removed"},
        {QMFunctionGuideTypeVideo, true, {100, 220, 200, 80}, {"kFirstInstall_StartDubbing_Guide"}, "removed"},
        // The play picture is 84 x 70: its right edge 10 points inside the hole's, its foot on
        // the hole's top.
        {QMFunctionGuideTypePlay, true, {166, 230, 84, 70},
         {"kFirstInstall_PlayVoice_Guide", "kFirstInstall_Words_Guide", "kFirstInstall_DubbingClicked_Guide"}, "removed"},
        // Beside the hole, but slid back onto the 375-point screen 8 points from its edge.
        {QMFunctionGuideTypeWord, false, {187, 380, 180, 80}, {"kFirstInstall_Words_Guide"}, "stays"},
        // The dub picture is 96 x 70, its foot on the hole's top; its right edge on the hole's
        // left edge would leave it 4 points from the screen's edge, so it stands at the margin.
        {QMFunctionGuideTypeDub, true, {8, 230, 96, 70},
         {"kFirstInstall_Words_Guide", "kFirstInstall_DubbingClicked_Guide"}, "hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (const char* flag : kGuideAllFlags) NSUserDefaults::standardUserDefaults()->setBool(false, flag);
        auto guide = cover(hole, c.type);
        EXPECT_FALSE(guide->opaque);
        EXPECT_EQ(driver().find(QMFunctionGuideViewIds::picture, guide)->frame(), c.picture);
        auto picture = snapshot();
        EXPECT_TRUE(guideNearRGB(Screenshots::rgbAt(picture, 180, 340), kGuideBackdrop));    // the hole
        EXPECT_TRUE(guideNearRGB(Screenshots::rgbAt(picture, 30, 100), kGuideDarkened));     // around it
        EXPECT_TRUE(guideNearRGB(Screenshots::rgbAt(picture, 101, 301), c.rounded ? kGuideDarkened : kGuideBackdrop));
        EXPECT_TRUE(guideNearRGB(Screenshots::rgbAt(picture, 259, 379), c.rounded ? kGuideDarkened : kGuideBackdrop));
        EXPECT_TRUE(guideNearRGB(Screenshots::rgbAt(picture, 180, 302), kGuideBackdrop));    // an edge's middle

        driver().tapAt({30, 600});
        EXPECT_EQ(flagsSet(), c.flags);
        std::string after = c.after;
        EXPECT_EQ(guide->superview() == nullptr, after == "removed");
        EXPECT_EQ(guide->isHidden(), after == "hidden");
        guide->removeFromSuperview();
    }
}

TEST_F(FunctionGuideTest, AHolePartlyOutsideIsCutToTheOverlayAndTheRestIsDark) {
    auto guide = cover({300, 600, 150, 150}, QMFunctionGuideTypeHome);
    auto picture = snapshot();
    EXPECT_TRUE(guideNearRGB(Screenshots::rgbAt(picture, 340, 640), kGuideBackdrop));
    EXPECT_TRUE(guideNearRGB(Screenshots::rgbAt(picture, 290, 640), kGuideDarkened));
    EXPECT_TRUE(guideNearRGB(Screenshots::rgbAt(picture, 340, 590), kGuideDarkened));
}

TEST_F(FunctionGuideTest, TheRecordingRoadWordThenDubThenLaterPlay) {
    // Over the first word of the first line, the word guide; its tap hands over to the owner,
    // which moves the hole to the record button and switches to the dub guide.
    auto guide = cover({24, 96, 64, 30}, QMFunctionGuideTypeWord);
    int handedOver = 0;
    std::weak_ptr<QMFunctionGuideView> weak = guide;
    guide->setGuideViewTapedBlock([&handedOver, weak] {
        ++handedOver;
        auto g = weak.lock();
        g->setType(QMFunctionGuideTypeDub);
        g->setHoleRect({250, 560, 100, 60});
        g->resetGuideView();
    });
    screenshot("function-guide-word");
    driver().tapAt({200, 300});
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(driver().find(QMFunctionGuideViewIds::picture, guide)->frame(), (CGRect{154, 490, 96, 70}));   // right edge on the hole's left, foot on its top
    EXPECT_EQ(driver().find(QMFunctionGuideViewIds::picture, guide)->superview(), guide);
    EXPECT_EQ(guide->subviews().size(), 1u);                  // the word picture went
    auto picture = snapshot();
    EXPECT_TRUE(guideNearRGB(Screenshots::rgbAt(picture, 300, 590), kGuideBackdrop));   // the new hole
    EXPECT_TRUE(guideNearRGB(Screenshots::rgbAt(picture, 56, 111), kGuideDarkened));    // the old one closed
    screenshot("function-guide-dub");
    driver().tapAt({200, 300});
    EXPECT_TRUE(guide->isHidden());
    EXPECT_TRUE(guide->superview());
    EXPECT_EQ(flagsSet(), (std::set<std::string>{"kFirstInstall_Words_Guide", "kFirstInstall_DubbingClicked_Guide"}));
    // Later: shown again as the play guide over a sentence's play button; its tap removes it.
    guide->setHidden(false);
    guide->setType(QMFunctionGuideTypePlay);
    guide->setHoleRect({300, 200, 44, 44});
    guide->resetGuideView();
    driver().tapAt({200, 400});
    EXPECT_FALSE(guide->superview());
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("kFirstInstall_PlayVoice_Guide"));
}

TEST_F(FunctionGuideTest, AWordGuideTapWithoutOwnerWritesItsFlagAndChangesNothingElse) {
    auto guide = cover({24, 96, 64, 30}, QMFunctionGuideTypeWord);
    driver().tapAt({200, 300});
    EXPECT_EQ(flagsSet(), (std::set<std::string>{"kFirstInstall_Words_Guide"}));
    EXPECT_TRUE(guide->superview());
    EXPECT_FALSE(guide->isHidden());
    EXPECT_EQ(guide->type(), QMFunctionGuideTypeWord);
}

}  // namespace
