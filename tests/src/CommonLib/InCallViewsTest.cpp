#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/callkit/Zmf.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallMessageView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/IMChatViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MagnView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MicroCourseView.h"
#include "src/foundation/controls/QMUILabel.h"
#include "tests/src/CommonLib/CallLibraryFixture.h"
#include "tests/support/ui/Screenshots.h"

namespace {

// The small views the call screen lays over a call: the chat bubble, the lesson panel and the magnifier.
class InCallViewsTest : public CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        copyAppImages();
        UIImage::clearNamedCache();
    }
    // A dark stage like the call's background, with a view on it.
    std::shared_ptr<UIView> stage() {
        auto root = window->rootViewController()->view();
        auto dark = std::make_shared<UIView>(root->bounds());
        dark->setBackgroundColor(UIColor::colorWithRed(0x34 / 255.0, 0x49 / 255.0, 0x5e / 255.0, 1));
        root->addSubview(dark);
        return dark;
    }
};

struct Contransit : needChangeContranst {
    int told = 0;
    void changeContransit() override { ++told; }
};

class CallMessageViewTest : public ScreenWidthTest<InCallViewsTest> {
protected:
    std::shared_ptr<CallMessageView> bubble(const std::shared_ptr<UIView>& on) {
        auto view = std::make_shared<CallMessageView>(CGRect{});
        view->initSubView();
        view->contransitDelegate = contransit;
        on->addSubview(view);
        return view;
    }
    void show(const std::shared_ptr<CallMessageView>& view, const std::string& text, bool controlsHidden) {
        const double W = screenWidth();
        view->setFrame(CGRect{30, 400, W - 60, 45});
        view->setText(text);
        view->resetMessageWithTextWithStatus(controlsHidden);
    }
    std::shared_ptr<Contransit> contransit = std::make_shared<Contransit>();
};

TEST_P(CallMessageViewTest, TheBubbleFitsItsTextUpToTheWidestLine) {
    const double W = screenWidth();
    auto dark = stage();
    auto view = bubble(dark);
    EXPECT_TRUE(view->isHidden());
    EXPECT_DOUBLE_EQ(view->space, (W - 225) / 5);
    EXPECT_DOUBLE_EQ(view->maxWidth, W - 2 * ((W - 225) / 5) - 30);   // 285 on 375 points, 252 on 320

    // A short text: the narrowest bubble is 60 wide (30 + 30).
    show(view, "好", false);
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(driver().find(CallMessageViewIds::bubble, view)->frame().size.width, 60);
    EXPECT_EQ(driver().find(CallMessageViewIds::whole, view)->frame().size.height, 45);
    EXPECT_EQ(driver().find(CallMessageViewIds::bubble, view)->frame().size.height, 40);
    EXPECT_EQ(driver().find(CallMessageViewIds::text, view)->frame().origin.x, 15);
    EXPECT_EQ(driver().find(CallMessageViewIds::pointer, view)->frame(), (CGRect{30, 40, 10, 5}));
    EXPECT_EQ(contransit->told, 0);
    const std::string shortShot = screenshot("call_message_short_" + std::to_string(int(W)));

    // A text of a few words: as wide as it is, plus 30.
    show(view, "see page 3", false);
    const double measured = driver().find(CallMessageViewIds::bubble, view)->frame().size.width - 30;
    EXPECT_GT(measured, 30);
    EXPECT_LT(measured, view->maxWidth);

    // A long text: wrapped within the widest line, at most two lines shown.
    show(view, "老师，这一页的第三个句子我还是读不好，能不能再慢一点给我示范一遍？我想跟着您多练几次，谢谢老师", true);
    EXPECT_DOUBLE_EQ(view->space, 30);
    EXPECT_DOUBLE_EQ(view->maxWidth, W - 90);   // 285 on 375 points, 230 on 320
    EXPECT_GE(driver().find(CallMessageViewIds::bubble, view)->frame().size.width, view->maxWidth + 15);
    EXPECT_LE(driver().find(CallMessageViewIds::bubble, view)->frame().size.width, view->maxWidth + 30);
    EXPECT_EQ(driver().find(CallMessageViewIds::text, view)->numberOfLines(), 2);
    screenshot("call_message_long_" + std::to_string(int(W)));
    // A line that fills the widest line (ten letters of a tenth of it each, by a measurer of
    // fixed advances): the bubble keeps its widest form and the screen is told.
    TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(view->maxWidth / 10 / 14));
    show(view, "WWWWWWWWWWWWWWWWWWWW", true);
    TextMeasurer::resetToDefault();
    EXPECT_EQ(contransit->told, 1);
    EXPECT_EQ(driver().find(CallMessageViewIds::bubble, view)->frame().size.width, view->maxWidth + 15);
    EXPECT_EQ(driver().find(CallMessageViewIds::whole, view)->frame().size.width, view->bounds().size.width);
    screenshot("call_message_widest_" + std::to_string(int(W)));
}

TEST_P(CallMessageViewTest, EachMessageHidesThreeSecondsAfterItCame) {
    auto view = bubble(stage());
    show(view, "one", false);
    advance(1);
    show(view, "two", false);
    advance(1);
    show(view, "three", false);
    advance(0.9);
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(view->text(), "three");
    advance(0.2);   // 3 s after the first message: its hide is not withdrawn
    EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(view->text(), "");
    // The call screen's state changes hide the bubble only.
    show(view, "four", false);
    view->resetMessageViewStatus(7);
    EXPECT_TRUE(driver().find(CallMessageViewIds::whole, view)->isHidden());
    EXPECT_FALSE(view->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Widths, CallMessageViewTest, ::testing::Values(375.0, 320.0));

struct FrameDelegate : microCourseDidChangeFrameDelegate {
    std::vector<std::tuple<std::string, int, bool>> calls;
    void microCoursedidChangeFrame(const std::string& text, int state, bool in) override { calls.emplace_back(text, state, in); }
};

TEST_F(InCallViewsTest, TheLessonPanelNamesTheLessonWhileTheCallRings) {
    auto dark = stage();
    auto panel = std::make_shared<MicroCourseView>(CGRect{0, 200, 375, 50});
    panel->build();
    auto delegate = std::make_shared<FrameDelegate>();
    panel->changeFrameDelegate = delegate;
    dark->addSubview(panel);

    // Not a lesson: hidden, and state changes leave it as it is.
    panel->resetUserTalkModel(plainCall(), false);
    EXPECT_TRUE(panel->isHidden());
    panel->changeMiceoCourseStatusWithType(1, false);
    EXPECT_EQ(driver().find(MicroCourseViewIds::lesson, panel)->text(), "迷你微课系统");
    EXPECT_TRUE(delegate->calls.empty());

    // A lesson ringing in: the lesson's name under the icon, the screen told to place the panel.
    panel->resetUserTalkModel(lessonCall(), true);
    EXPECT_FALSE(panel->isHidden());
    panel->changeMiceoCourseStatusWithType(1, true);
    panel->layoutIfNeeded();
    EXPECT_EQ(driver().find(MicroCourseViewIds::lesson, panel)->text(), "Unit 1");
    EXPECT_TRUE(driver().find(MicroCourseViewIds::course, panel)->isHidden());
    EXPECT_FALSE(driver().find(MicroCourseViewIds::icon, panel)->isHidden());
    ASSERT_EQ(delegate->calls.size(), 1u);
    EXPECT_EQ(delegate->calls[0], std::make_tuple(std::string("to learn be more hard"), 1, true));
    EXPECT_EQ(driver().find(MicroCourseViewIds::icon, panel)->frame(), (CGRect{(375 - 24) / 2.0, 0, 24, 19}));
    EXPECT_EQ(driver().find(MicroCourseViewIds::lesson, panel)->frame().origin.y, 19 + 40);
    screenshot("lesson_panel_ringing");

    // Talking empties the panel; the ending hides the icon.
    panel->changeMiceoCourseStatusWithType(5, true);
    EXPECT_FALSE(driver().find(MicroCourseViewIds::lesson, panel)->isHidden());
    panel->changeMiceoCourseStatusWithType(7, true);
    EXPECT_TRUE(driver().find(MicroCourseViewIds::lesson, panel)->isHidden());
    EXPECT_TRUE(driver().find(MicroCourseViewIds::icon, panel)->isHidden());
    driver().find(MicroCourseViewIds::icon, panel)->setHidden(false);
    panel->changeMiceoCourseStatusWithType(9, true);
    EXPECT_TRUE(driver().find(MicroCourseViewIds::icon, panel)->isHidden());
}

TEST_F(InCallViewsTest, TheMagnifierHandsTheRendererItsExactEffects) {
    const ZUINT sess = dial();
    talk(sess);
    auto root = window->rootViewController()->view();
    auto magn = MagnView::create(CGRect{0, 0, 400, 800}, sess);
    root->addSubview(magn);
    EXPECT_EQ(Zmf_VideoRenderEffectOf(magn.get()), 0);

    // A long press at the centre shows the lens; lifting takes it away.
    auto finger = driver().beginTouch(CGPoint{200, 400}, 1);
    driver().send({finger});
    advance(0.6);
    EXPECT_EQ(magn->effectJson(), R"({"x":0.500000,"y":0.500000,"dx":0.000000,"dy":0.000000,"zoom":2.000000,"radius":0.300000})");
    driver().endTouch(finger);
    driver().send({finger});
    EXPECT_EQ(Zmf_VideoRenderEffectOf(magn.get()), 0);
    advance(0.1);

    // Pinches wait for the peer's first magnified picture.
    auto pinchFrom = [&](CGPoint a, CGPoint b, CGPoint a2, CGPoint b2) {
        auto one = driver().beginTouch(a, 1);
        auto two = driver().beginTouch(b, 1);
        driver().send({one, two});
        // The fingers part a little about the same centre (the pinch begins there), then move on.
        for (double step : {3.0, 4.0}) {
            advance(0.02);
            driver().moveTouch(one, CGPoint{a.x - step, a.y});
            driver().moveTouch(two, CGPoint{b.x + step, b.y});
            driver().send({one, two});
        }
        advance(0.02);
        driver().moveTouch(two, b2);
        driver().send({one, two});
        advance(0.02);
        driver().moveTouch(one, a2);
        driver().send({one, two});
        advance(0.02);
        return std::make_pair(one, two);
    };
    auto lift = [&](const std::shared_ptr<UITouch>& one, const std::shared_ptr<UITouch>& two) {
        driver().endTouch(one);
        driver().endTouch(two);
        driver().send({one, two});
    };
    const std::string before = magn->effectJson();
    auto [a, b] = pinchFrom({80, 200}, {120, 200}, {100, 200}, {180, 200});
    EXPECT_EQ(magn->effectJson(), before);
    lift(a, b);
    EXPECT_TRUE(MtcTestPeer::call(sess)->mangify.empty());

    NSNotificationCenter::defaultCenter().post(MtcCallReceivedMangifiedImageNotification, nullptr,
                                               Json{{MtcCallIdKey, sess}, {MtcCallImageTimeStampKey, 7}});
    EXPECT_EQ(magn->effectJson(), R"({"timestamp":7,"action":"ResetEffect"})");
    EXPECT_TRUE(magn->rtpextReply());
    // A second one before the next pinch ends is ignored.
    NSNotificationCenter::defaultCenter().post(MtcCallReceivedMangifiedImageNotification, nullptr,
                                               Json{{MtcCallIdKey, sess}, {MtcCallImageTimeStampKey, 8}});
    EXPECT_EQ(magn->effectJson(), R"({"timestamp":7,"action":"ResetEffect"})");

    // From (100, 200), scaled to 2, its centre moved by (40, 0).
    auto [c, d] = pinchFrom({80, 200}, {120, 200}, {100, 200}, {180, 200});
    EXPECT_EQ(magn->effectJson(), R"({"x":0.250000,"y":0.250000,"dx":0.050000,"dy":0.000000,"zoom":2.000000,"radius":10.000000})");
    lift(c, d);
    const auto requests = MtcTestPeer::call(sess)->mangify;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (std::vector<double>{0.25, 0.25, 2, 0.1, 0}));
    EXPECT_FALSE(magn->rtpextReply());
    // The kit brings the peer's picture back.
    ASSERT_TRUE(runUntil([&] { return magn->rtpextReply(); }));
}

TEST_F(InCallViewsTest, TheChatInputGrowsWithItsTextAndFollowsTheKeyboard) {
    auto chat = push<IMChatViewController>();
    advance(0.5);
    auto bar = driver().find(IMChatIds::inputBar, chat);
    EXPECT_EQ(CGRectGetMaxY(bar->frame()), 667);
    EXPECT_EQ(driver().find(IMChatIds::sendButton, chat)->titleForState(UIControlStateNormal), "发送");
    ASSERT_TRUE(driver().tap(driver().find(IMChatIds::text, chat)));
    driver().showKeyboard(216);
    advance(0.6);
    EXPECT_EQ(chat->kbSizeHeight, 216);
    EXPECT_EQ(CGRectGetMaxY(bar->frame()), 667 - 216);
    // Line after line: the field grows to 90 points (the bar to 104) and then scrolls.
    for (int i = 0; i < 12; ++i) driver().type(driver().find(IMChatIds::text, chat), "第" + std::to_string(i) + "行很长很长的一句话，一直写到换行为止");
    advance(0.1);
    EXPECT_EQ(driver().find(IMChatIds::text, chat)->frame().size.height, 90);
    EXPECT_EQ(bar->frame().size.height, 104);
    EXPECT_EQ(CGRectGetMaxY(bar->frame()), 667 - 216);
    // Return gives the keyboard up and puts the bar back down; the line break goes in.
    driver().pressReturn(driver().find(IMChatIds::text, chat));
    advance(0.5);
    EXPECT_EQ(CGRectGetMaxY(bar->frame()), 667);
    EXPECT_EQ(driver().find(IMChatIds::text, chat)->text().back(), '\n');
    // A picked picture is uprighted and fitted into 200 × 200.
    ASSERT_TRUE(driver().tap(driver().find(IMChatIds::pictureButton, chat)));
    advance(0.5);
    auto picker = std::dynamic_pointer_cast<UIImagePickerController>(window->topmostViewController());
    ASSERT_TRUE(picker);
    UIGraphicsBeginImageContextWithOptions(CGSize{800, 400}, true, 1);
    auto photo = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    picker->userPicksImage(photo, photo);
    advance(0.5);
    ASSERT_TRUE(chat->lastPicture);
    EXPECT_LE(chat->lastPicture->size().width * chat->lastPicture->scale(), 200);
    EXPECT_FALSE(std::dynamic_pointer_cast<UIImagePickerController>(window->topmostViewController()));
    screenshot("chat_input");
}

}  // namespace
