#include "platform/graphics/UIImage.h"
#include "platform/ui/UIWindow.h"
#include "src/callguides/QMCallScreenGuide.h"
#include "src/callguides/api/QMGuideManager.h"
#include "src/callguides/QMNewGuideView.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"
#include "tests/support/ui/Screenshots.h"

namespace {

// The call screen's guide to the lesson-card button, on lesson calls rung in by the teacher.
class CallScreenGuideTest : public CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        copyAppImages();
        UIImage::clearNamedCache();
        QMCallScreenGuide::install();
    }
    void TearDown() override {
        CallingViewController::guideHooks() = {};
        CallTest::TearDown();
    }
    ZUINT lessonAnswered() {
        auto model = lessonCall();
        const Bytes data = model->courseInfoJsonData();
        const ZUINT sess = ringIn("bv_88_3", true, std::string(data.begin(), data.end()));
        screen()->answerAction();
        EXPECT_TRUE(runUntil([] { return screen()->sessState == 7; }));
        advance(0.5);
        return sess;
    }
    static std::vector<std::shared_ptr<QMNewGuideView>> guides() {
        std::vector<std::shared_ptr<QMNewGuideView>> out;
        for (auto& w : UIApplication::sharedApplication().windows())
            if (w->isVisibleWindow())
                for (auto& v : w->subviews())
                    if (auto g = std::dynamic_pointer_cast<QMNewGuideView>(v)) out.push_back(g);
        return out;
    }
};

TEST_F(CallScreenGuideTest, AReceivedLessonShowsTheCardGuideOncePerDevice) {
    const ZUINT sess = lessonAnswered();
    screen()->showCallViewFrame(true);
    screen()->showCallViewFrame(true);
    // Mend: one overlay at a time, however often the check passes.
    auto shown = guides();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(QMGuideManager::getGuideOpenFlashShow());
    screenshot("call_screen_card_guide");
    driver().tapAt(CGPoint{40, 500});
    EXPECT_TRUE(guides().empty());
    EXPECT_TRUE(QMGuideManager::getGuideOpenFlashShow());
    MtcTestPeer::terminate(sess, EN_MTC_CALL_TERM_STATUS_NORMAL);
    ASSERT_TRUE(runUntil([] { return screen()->sessState == 9; }));
    advance(4);

    // The next lesson on this device shows none.
    lessonAnswered();
    screen()->showCallViewFrame(true);
    EXPECT_TRUE(guides().empty());
}

TEST_F(CallScreenGuideTest, ADialledLessonShowsNoGuide) {
    const ZUINT sess = dial(lessonCall());
    talk(sess);
    screen()->showCallViewFrame(true);
    EXPECT_TRUE(guides().empty());
    EXPECT_FALSE(QMGuideManager::getGuideOpenFlashShow());
}

}  // namespace
