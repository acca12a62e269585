#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/callguides/QMCGContextView.h"
#include "src/callguides/QMDetailGuideView.h"
#include "src/callguides/api/QMGuideManager.h"
#include "src/callguides/QMNewGuideView.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/ui/Screenshots.h"

#include <gtest/gtest.h>

namespace {

// The flags, as the table of stores, reads and keys.
struct Flag {
    void (*store)(bool);
    bool (*read)();
    const char* key;
};
const Flag kFlags[] = {
    {QMGuideManager::guideStudentMicroCourse, QMGuideManager::getGuideStudentMicroCourse, "KUserInfoStudentMicroCourseGuide"},
    {QMGuideManager::guideStudentMicroCourseChooseTeacher, QMGuideManager::getGuideStudentMicroCourseChooseTeacher,
     "KUserInfoStudentMicroCourseChooseTeacher"},
    {QMGuideManager::guideStudentFlashLesson, QMGuideManager::getGuideStudentFlashLesson, "kUserInfoStudentShowFlashLessonGuide"},
    {QMGuideManager::guideStudentTeacherState, QMGuideManager::getGuideTeacherState, "kUserInfoTeacherShowState"},
    {QMGuideManager::guideStudentForeign, QMGuideManager::getGuideStudentForeign, "kUserInfoTeacherShowForgien"},
    {QMGuideManager::guideStudentMyPurse, QMGuideManager::getGuideStudentMyPurse, "kUserInfoMyPurese"},
    {QMGuideManager::guideStudentMyVideoTalk, QMGuideManager::getGuideStudentMyVideoTalk, "kUserInfoMyVideoTalk"},
    {QMGuideManager::guideStudentMyWordChat, QMGuideManager::getGuideStudentMyWordChat, "kUserInfoMyWordChat"},
    {QMGuideManager::guideStudentMyRecord, QMGuideManager::getGuideStudentMyRecord, "kUserInfoMyRecord"},
    {QMGuideManager::guideTeacherGoOnline, QMGuideManager::getGuideTeacherGoOnline, "kUserInfoTeacherGoOnlineGuide"},
    {QMGuideManager::guideTeacherGoOffline, QMGuideManager::getGuideTeacherGoOffline, "kUserInfoTeacherGoOfflineGuide"},
    {QMGuideManager::guideTeacherShowMicroCourse, QMGuideManager::getGuideMicroCourseShow, "kUserInfoTeacherShowMicroCourseGuide"},
    {QMGuideManager::guideTeacherShowLesson, QMGuideManager::getGuideLessonShow, "kUserInfoTeacherShowLessonGuide"},
    {QMGuideManager::guideTeacherShowOpenFlash, QMGuideManager::getGuideOpenFlashShow, "kUserInfoTeacherShowOpenFlashGuide"},
};

using GuideFlagTest = ApiTest;

TEST_F(GuideFlagTest, EachFlagIsStoredUnderItsOwnKeyAndReadsBack) {
    for (const auto& f : kFlags) EXPECT_FALSE(f.read()) << f.key;   // a fresh installation
    auto defaults = NSUserDefaults::standardUserDefaults();
    for (const auto& f : kFlags) {
        SCOPED_TRACE(f.key);
        f.store(true);
        EXPECT_TRUE(f.read());
        EXPECT_EQ(defaults->objectForKey(f.key), 1);
        f.store(true);
        EXPECT_TRUE(f.read());
        // Only its own key moved.
        for (const auto& other : kFlags)
            if (other.key != f.key) {
                EXPECT_FALSE(other.read()) << other.key;
            }
        f.store(false);
        EXPECT_EQ(defaults->objectForKey(f.key), 0);
        EXPECT_FALSE(f.read());
    }
}

TEST_F(GuideFlagTest, AFlagBelongsToTheDeviceAndIsOnDiskAtOnce) {
    logIn("1001");
    QMGuideManager::guideTeacherShowOpenFlash(true);
    // Written at once: a fresh read of the file has it.
    NSUserDefaults::resetStandardUserDefaults();
    EXPECT_TRUE(QMGuideManager::getGuideOpenFlashShow());
    QMLoginUser::logout();
    EXPECT_TRUE(QMGuideManager::getGuideOpenFlashShow());
    logIn("2002");
    EXPECT_TRUE(QMGuideManager::getGuideOpenFlashShow());
}

TEST_F(GuideFlagTest, ObjectsGoToTheDefaultsAndNothingRemovesThem) {
    QMGuideManager::saveToUserDefaultsObject(Json{{"a", 1}}, "guideObject");
    EXPECT_EQ(QMGuideManager::objectFromUserDefaultsKey("guideObject"), (Json{{"a", 1}}));
    QMGuideManager::saveToKeyChainObject("x", "guideKeychain");
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->objectForKey("guideKeychain"), "x");
    EXPECT_EQ(QMGuideManager::objectFromKeyChainKey("guideKeychain"), "x");
    QMGuideManager::saveToUserDefaultsObject(nullptr, "guideObject");
    EXPECT_TRUE(QMGuideManager::objectFromUserDefaultsKey("guideObject").is_null());
    EXPECT_EQ(QMGuideManager::integerFromUserDefaultsKey("missing"), 0);
}

// The overlays, over a plain white screen.
// The screen that shows a guide, as far as the guide sees it.
struct GuideHost : showDoneDelegate {
    bool answers = true;
    int dones = 0;
    bool respondsToShowDone() const override { return answers; }
    void showDone() override { ++dones; }
};

class GuideOverlayTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        copyAppImages();
        copyAppResource("ch.json");
        UIImage::clearNamedCache();
        QMVideoTalkSDKLocalization::loadWithProjectType(2);
        observer = NSNotificationCenter::defaultCenter().addObserver(kGuideAddViewNotification, [this](const NSNotification&) { ++addViews; });
    }
    std::shared_ptr<QMNewGuideView> overlay(bool teacher, long type, unsigned draw = 0, double y = 0, double x = 0) {
        auto host = window->rootViewController()->view();
        auto guide = QMNewGuideView::create(host->bounds());
        host->addSubview(guide);
        guide->showDoneDelagate = host_;
        guide->rectTypeOriginalY = y;
        guide->rectTypeOriginalX = x;
        if (teacher) guide->initSubViewWithTeacherGuideType(type, draw);
        else guide->initSubViewWithDetailType(type, draw);
        guide->layoutIfNeeded();
        block(guide)->layoutIfNeeded();
        return guide;
    }
    // The guide's text block, found by its identifier.
    std::shared_ptr<QMDetailGuideView> block(const std::shared_ptr<QMNewGuideView>& guide) {
        return driver().find(QMNewGuideIds::block, guide);
    }
    long pixel(double x, double y) { return Screenshots::rgbAt(snapshot(), x, y); }
    // A hole shows the screen below (white, or the bar's light grey); 80 % black leaves about 0x333333.
    bool clear(double x, double y) {
        const long p = pixel(x, y);
        return (p & 0xFF) >= 0xF0 && ((p >> 8) & 0xFF) >= 0xF0 && ((p >> 16) & 0xFF) >= 0xF0;
    }
    bool dim(double x, double y) {
        const long p = pixel(x, y);
        return (p & 0xFF) <= 0x34 && ((p >> 8) & 0xFF) <= 0x34 && ((p >> 16) & 0xFF) <= 0x34;
    }
    static std::vector<std::shared_ptr<UILabel>> labels(const std::shared_ptr<UIView>& in) {
        std::vector<std::shared_ptr<UILabel>> out;
        for (auto& v : in->subviews())
            if (auto l = std::dynamic_pointer_cast<UILabel>(v)) out.push_back(l);
        return out;
    }
    static std::vector<std::shared_ptr<UIButton>> buttons(const std::shared_ptr<UIView>& in) {
        std::vector<std::shared_ptr<UIButton>> out;
        for (auto& v : in->subviews())
            if (auto b = std::dynamic_pointer_cast<UIButton>(v)) out.push_back(b);
        return out;
    }
    CGRect inOverlay(const std::shared_ptr<UIView>& v, const std::shared_ptr<UIView>& overlayView) {
        return v->superview()->convertRect(v->frame(), overlayView);
    }
    std::shared_ptr<GuideHost> host_ = std::make_shared<GuideHost>();
    bool& answers = host_->answers;
    int& dones = host_->dones;
    int addViews = 0;
    NSNotificationToken observer;
    static constexpr double W = 375, H = 667;
};

TEST_F(GuideOverlayTest, HolesAreCutWhereEachGuideSays) {
    struct Case {
        bool teacher;
        long type;
        unsigned draw;
        double y;
        CGPoint inside, outside;
    };
    const Case cases[] = {
        {true, 2, 0, 0, {W / 2 - 70, H - 35}, {W / 2 - 70 - 25, H - 35}},   // circle of radius 20 at the brush
        {true, 3, 0, 0, {W / 2 + 15, H - 35}, {W / 2 + 25, H - 35}},
        {true, 4, 0, 0, {W / 2 + 70, H - 50}, {W / 2 + 70 + 25, H - 35}},
        {true, 5, 0, 0, {W - 35, H / 2 + 25}, {W - 35, H / 2 + 35}},
        {true, 7, 0, 0, {W - 81, 60}, {W - 81 - 25, 60}},
        {true, 8, 0, 0, {25, 275}, {25, 285}},
        {true, 7, 1, 0, {W - 81 + 5, 65}, {W - 81 - 5, 65}},   // rectangle (x, y, 20, 20)
        {false, 0, 1, 0, {W / 2, H - 20}, {W / 2, H - 50}},
        {false, 2, 1, 300, {10, 320}, {10, 290}},
        {false, 4, 1, 300, {10, 380}, {10, 390}},
        {false, 6, 0, 0, {W / 2, H - 35}, {W / 2, H - 60}},
        {false, 8, 0, 200, {60, 200}, {60, 160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.teacher ? "teacher " : "detail ") + std::to_string(c.type) + " draw " + std::to_string(c.draw));
        auto guide = overlay(c.teacher, c.type, c.draw, c.y, c.type == 8 && !c.teacher ? 60 : 0);
        EXPECT_TRUE(clear(c.inside.x, c.inside.y));
        EXPECT_TRUE(dim(c.outside.x, c.outside.y));
        guide->removeFromSuperview();
    }
}

TEST_F(GuideOverlayTest, OnlyTheCloseCardGuideRingsItsHoleAndTheStatusGuideHasNone) {
    auto close = overlay(true, 6, 0);
    EXPECT_TRUE(clear(34, 23));
    EXPECT_TRUE(clear(34 + 20.25, 23));   // the white ring's outer half, on the dim side
    EXPECT_TRUE(dim(34 + 22, 23));
    close->removeFromSuperview();
    auto brush = overlay(true, 2, 0);
    EXPECT_FALSE(clear(W / 2 - 70 + 20.25, H - 35));   // no ring: dimmed right outside the hole
    brush->removeFromSuperview();

    // Detail type 9: everything dimmed, the status picture, three dot texts and a button that does not react.
    auto status = overlay(false, 9, 0, 100);
    screenshot("guide_detail_status");
    EXPECT_TRUE(dim(W / 2, 50));
    EXPECT_TRUE(dim(5, 5));
    auto texts = labels(status);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text(), "绿点代表在线哦");
    EXPECT_EQ(texts[2]->text(), "灰点代表离线哦");
    EXPECT_EQ(texts[1]->center().y, 100 + 17 + 85);
    EXPECT_EQ(texts[0]->frame().origin.x, 117);
    auto see = buttons(status);
    ASSERT_EQ(see.size(), 1u);
    EXPECT_FALSE(see[0]->userInteractionEnabled);
    EXPECT_EQ(see[0]->frame(), (CGRect{(W - 100) / 2, 100 + 10 + 235 + 50, 100, 44}));
    // A tap on the button is a tap on the overlay.
    driver().tapAt(see[0]->convertPoint(CGPoint{50, 22}, nullptr));
    EXPECT_FALSE(status->superview());
    EXPECT_EQ(dones, 1);
}

TEST_F(GuideOverlayTest, ATapAnywhereDismissesAndTellsOnlyAScreenThatAnswers) {
    auto guide = overlay(true, 7, 0);
    driver().tapAt(CGPoint{20, 600});
    EXPECT_FALSE(guide->superview());
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(addViews, 1);

    answers = false;
    auto quiet = overlay(true, 7, 0);
    driver().tapAt(CGPoint{20, 600});
    EXPECT_FALSE(quiet->superview());
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(addViews, 1);

    // A draw type of neither kind dims nothing, and a tap still takes the overlay away.
    answers = true;
    auto plain = overlay(true, 7, 5);
    EXPECT_TRUE(clear(5, 300));
    driver().tapAt(CGPoint{5, 300});
    EXPECT_FALSE(plain->superview());
}

TEST_F(GuideOverlayTest, TextsOfOneAndTwoLinesArePlacedByTheirRules) {
    EXPECT_EQ(QMDetailGuideView::splitLines("a\nb\nc").second, "b");
    EXPECT_TRUE(QMDetailGuideView::splitLines("\nb").twoLines);
    EXPECT_EQ(QMDetailGuideView::splitLines("\nb").first, "");
    EXPECT_FALSE(QMDetailGuideView::splitLines("one").twoLines);

    // Detail type 5 ("doodleTip", alignment 1): the button 70 left of the centre, the label 25 above it.
    auto doodle = overlay(false, 5, 0);
    auto text = block(doodle);
    EXPECT_EQ(doodle->rectTypeOriginalY, H - 35);
    EXPECT_EQ(CGRectGetMaxY(text->frame()), H - 35 - 38 - 50);   // 50 above the ring
    EXPECT_EQ(text->frame().size.width, W);
    auto button = buttons(text).at(0);
    auto label = labels(text).at(0);
    EXPECT_EQ(button->center().x, W / 2 - 70);
    EXPECT_EQ(CGRectGetMaxY(button->frame()), text->frame().size.height);
    EXPECT_EQ(CGRectGetMaxY(label->frame()), button->frame().origin.y - 25);
    EXPECT_EQ(label->frame().origin.x, button->frame().origin.x);
    EXPECT_EQ(label->text(), "用画笔在卡片上标注");
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "查看提示");
    screenshot("guide_detail_doodle");
    doodle->removeFromSuperview();

    // Detail type 0 ("teacherCallTip", alignment 0) on one line: right-aligned over a right-hand button.
    auto call = overlay(false, 0, 1);
    auto callButton = buttons(block(call)).at(0);
    EXPECT_EQ(CGRectGetMaxX(callButton->frame()), W - 15);
    EXPECT_EQ(CGRectGetMaxY(block(call)->frame()), H - 21 - 110);
    call->removeFromSuperview();

    // Teacher guide type 7, the call screen's: the leader line 80 left of the right edge, the text under it.
    auto open = overlay(true, 7, 0);
    screenshot("guide_open_card");
    auto lines = block(open)->subviews();
    std::shared_ptr<UIView> leader;
    for (auto& v : lines)
        if (!std::dynamic_pointer_cast<UILabel>(v)) leader = v;
    ASSERT_TRUE(leader);
    EXPECT_EQ(leader->frame(), (CGRect{W - 80 - 1, 0, 1, 40}));
    EXPECT_EQ(block(open)->frame().origin.y, 79);
    auto openLabel = labels(block(open)).at(0);
    EXPECT_EQ(openLabel->text(), "点这里打开课程卡片");
    EXPECT_EQ(CGRectGetMaxX(openLabel->frame()), W - 80 + 10);
    EXPECT_EQ(openLabel->frame().origin.y, 40 + 20);
    open->removeFromSuperview();
}

TEST_F(GuideOverlayTest, GuidesLookRightOnBothScreenWidths) {
    for (double width : {375.0, 320.0}) {
        setScreenWidth(width);
        for (long type : {2L, 5L, 6L, 8L}) {
            auto guide = overlay(true, type, 0);
            screenshot("guide_teacher_" + std::to_string(type) + "_" + std::to_string(static_cast<int>(width)));
            guide->removeFromSuperview();
        }
    }
}

}  // namespace
