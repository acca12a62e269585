// The score panel with its bars, the rewarder avatar, and the published work cell with its
// swipe buttons and select mode, driven through the window.
#include "platform/core/Json.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/works/views/QMDubScoreProgressView.h"
#include "src/works/views/QMDubbingCommentScoreView.h"
#include "src/works/views/QMMyPublishedTableViewCell.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

long workPanelsLit(const QMDubScoreProgressView& bar, const UIColor& colour) {
    long lit = 0;
    for (const auto& s : bar.segments()) lit += s->backgroundColor() == colour;
    return lit;
}

TEST(ScoreProgress, SegmentsLightByTensInTheTypesColour) {
    auto narrow = QMDubScoreProgressView::create({0, 0, 19, 10}, 2);
    EXPECT_TRUE(narrow->segments().empty());

    auto bar = QMDubScoreProgressView::create({0, 0, 38, 10}, 2);
    ASSERT_EQ(bar->segments().size(), 10u);
    EXPECT_EQ(bar->segments()[1]->frame(), (CGRect{4, 0, 2, 10}));
    EXPECT_EQ(bar->segments()[0]->layer().cornerRadius, 1);
    const UIColor grey = UIColor_Hex::colorWithHex(0xDCDCDC);
    const std::pair<long, long> cases[] = {{9, 0}, {10, 1}, {75, 7}, {95, 9}, {100, 10}, {110, 10}, {250, 10}};
    for (const auto& [score, lit] : cases) {
        auto fresh = QMDubScoreProgressView::create({0, 0, 38, 10}, 2);
        fresh->setScore(score, 1, UIColor());
        EXPECT_EQ(workPanelsLit(*fresh, UIColor_Hex::colorWithHex(0x3FD47B)), lit) << score;
        EXPECT_EQ(workPanelsLit(*fresh, grey), 10 - lit) << score;
    }
    bar->setScore(80, 2, UIColor());
    bar->setScore(30, 3, UIColor());   // a lower score leaves the rest lit
    EXPECT_EQ(workPanelsLit(*bar, UIColor_Hex::colorWithHex(0x3FA6FD)), 3);
    EXPECT_EQ(workPanelsLit(*bar, UIColor_Hex::colorWithHex(0xFFAC0B)), 5);

    const UIColor custom = UIColor_Hex::colorWithHex(0x123456);
    EXPECT_EQ(QMDubScoreProgressView::colorForType(0, custom), custom);
    EXPECT_EQ(QMDubScoreProgressView::colorForType(7, custom), UIColor::blueColor());
}

class ScorePanelTest : public ScreenWidthTest<ScreenTest> {};

TEST_P(ScorePanelTest, ColumnsSpreadOverTheWidth) {
    auto panel = QMDubbingCommentScoreView::create();
    const CGFloat expected = -(screenWidth() - 310) / 3;
    EXPECT_NEAR(panel->fluencyTrailingConstaint->constant(), expected, 1e-9);
    EXPECT_NEAR(panel->accuracyTrailingConstraint->constant(), expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Widths, ScorePanelTest, kScreenWidths);

TEST_F(ScreenTest, ScorePanelColoursTheTotalAndShowsTheLowScorePicture) {
    auto css = QMStyleSheet::currentStyleSheet();
    struct Case {
        long total;
        UIColor colour;
        bool low;
    } cases[] = {{59, css->color_1, true},
                 {60, UIColor_Hex::colorWithHex(0xFFAC0B), false},
                 {79, UIColor_Hex::colorWithHex(0xFFAC0B), false},
                 {80, UIColor_Hex::colorWithHex(0x3FA6FD), false},
                 {89, UIColor_Hex::colorWithHex(0x3FA6FD), false},
                 {90, css->color_1, false}};
    for (const auto& c : cases) {
        auto panel = QMDubbingCommentScoreView::create();
        panel->setTotalScore(c.total, 95, 50, 9);
        EXPECT_EQ(panel->colorForTotal(c.total), c.colour) << c.total;
        auto total = driver().find(QMWorkScoreIds::total, panel);
        EXPECT_EQ(total->isHidden(), c.low) << c.total;
        EXPECT_EQ(driver().find(QMWorkScoreIds::lowScorePicture, panel)->isHidden(), !c.low) << c.total;
        ASSERT_TRUE(total->attributedText());
        EXPECT_EQ(total->attributedText()->string(), std::to_string(c.total) + "分");
        EXPECT_EQ(workPanelsLit(*driver().find(QMWorkScoreIds::accuracyBar, panel), UIColor_Hex::colorWithHex(0x3FD47B)), 9);
        EXPECT_EQ(workPanelsLit(*driver().find(QMWorkScoreIds::fluencyBar, panel), UIColor_Hex::colorWithHex(0xFFAC0B)), 5);
        EXPECT_EQ(workPanelsLit(*driver().find(QMWorkScoreIds::integrityBar, panel), UIColor_Hex::colorWithHex(0x3FA6FD)), 0);
    }

    for (long total : {59L, 85L}) {
        auto panel = QMDubbingCommentScoreView::create();
        panel->setFrame({0, CGFloat(100 + (total == 85 ? 80 : 0)), panel->frame().size.width, 60});
        panel->setBackgroundColor(UIColor::whiteColor());
        top()->view()->addSubview(panel);
        panel->setTotalScore(total, 92, 74, 100);
    }
    auto avatar = QMDubbingCommentHeaderCollectionViewCell::create();
    EXPECT_EQ(driver().find(QMWorkAvatarCellIds::avatar, avatar)->layer().cornerRadius, 12.5);
    EXPECT_TRUE(driver().find(QMWorkAvatarCellIds::avatar, avatar)->clipsToBounds());
    avatar->setFrame({15, 270, 25, 25});
    top()->view()->addSubview(avatar);
    avatar->setAvatarWithUrl("");
    EXPECT_FALSE(screenshot("score-panel").empty());
    auto shown = std::dynamic_pointer_cast<QMDubbingCommentScoreView>(top()->view()->subviews().back() == avatar
                                                                           ? top()->view()->subviews().at(top()->view()->subviews().size() - 2)
                                                                           : nullptr);
    ASSERT_TRUE(shown);
    const CGFloat gap = (375 - 310) / 3.0;
    const CGRect accuracy = driver().find(QMWorkScoreIds::accuracyBlock, shown)->frame();
    const CGRect fluency = driver().find(QMWorkScoreIds::fluencyBlock, shown)->frame();
    const CGRect integrity = driver().find(QMWorkScoreIds::integrityBlock, shown)->frame();
    EXPECT_NEAR(fluency.origin.x - CGRectGetMaxX(accuracy), gap, 1e-6);
    EXPECT_NEAR(integrity.origin.x - CGRectGetMaxX(fluency), gap, 1e-6);
}

struct PublishedSwipes : SwipeableTableViewCellDelegate {
    std::vector<NSInteger> taps;
    void swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SwipeableTableViewCell&, NSInteger index) override {
        taps.push_back(index);
    }
};

std::shared_ptr<QMHomeShowRecommendModel> publishedWork(const std::string& json) {
    return QMModelAdapter::modelOfClass<QMHomeShowRecommendModel>(Json::parse(json));
}

class PublishedCellTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        QMLocalization::loadLanguageFiles();   // done at launch
    }
};

TEST_F(PublishedCellTest, PublishedCellShowsMarksCountsAndPinButtons) {
    struct Case {
        const char* json;
        bool albumMark;
        const char* pinTitle;
    } cases[] = {
        {R"({"album_id":"0","sort":0})", false, "置顶"},
        {R"({"album_id":"","sort":1})", false, "取消置顶"},
        {R"({"sort":3})", false, "取消置顶"},
        {R"({"album_id":"12","sort":-1})", true, "置顶"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto cell = QMMyPublishedTableViewCell::create();
        cell->setModel(publishedWork(c.json));
        EXPECT_EQ(!driver().find(QMPublishedCellIds::albumMark, cell)->isHidden(), c.albumMark);
        ASSERT_EQ(cell->rightUtilityButtons().size(), 2u);
        EXPECT_EQ(cell->rightUtilityButtons()[0]->titleForState(UIControlStateNormal), c.pinTitle);
        EXPECT_EQ(cell->rightUtilityButtons()[1]->titleForState(UIControlStateNormal), "删除");
    }
    auto readOnly = QMMyPublishedTableViewCell::create("QMMyPublishedTableViewCell");
    readOnly->setNoNeedSwipeButton(true);
    readOnly->setModel(publishedWork(R"({"supports":0,"comments":123456789})"));
    EXPECT_TRUE(readOnly->rightUtilityButtons().empty());
    EXPECT_EQ(driver().find(QMPublishedCellIds::likes, readOnly)->text(), "0");
    EXPECT_EQ(driver().find(QMPublishedCellIds::comments, readOnly)->text(), "123456789");
    readOnly->setModel(nullptr);   // a missing work leaves the cell as it was
    EXPECT_EQ(driver().find(QMPublishedCellIds::comments, readOnly)->text(), "123456789");
}

TEST_F(PublishedCellTest, PublishedCellSwipesToItsButtonsAndTogglesItsCheckBox) {
    auto swipes = std::make_shared<PublishedSwipes>();
    auto own = QMMyPublishedTableViewCell::create();
    own->delegate = swipes;
    own->setModel(publishedWork(R"({"id":"1","course_title":"Frozen - Let it go","supports":23,"comments":4,
        "album_id":"12","sort":1,"create_time":"2026-03-02 08:30"})"));
    own->setFrame({0, 80, 375, 84});
    top()->view()->addSubview(own);
    own->layoutIfNeeded();

    auto picker = QMMyPublishedTableViewCell::create();
    picker->setSelectedButtonShown(true);
    picker->setIsSeletedTask(false);
    picker->setModel(publishedWork(R"({"id":"2","course_title":"Zootopia","supports":7,"comments":0,"create_time":"2025-03-01 10:00"})"));
    std::vector<bool> toggles;
    picker->setSelectedToSend([&](const std::shared_ptr<QMMyPublishedTableViewCell>& cell) { toggles.push_back(cell->isSeletedTask); });
    picker->setFrame({0, 170, 375, 84});
    top()->view()->addSubview(picker);
    picker->layoutIfNeeded();
    EXPECT_FALSE(driver().find(QMPublishedCellIds::selectButton, picker)->isHidden());
    EXPECT_EQ(picker->isShow->constant(), 50);
    EXPECT_EQ(own->isShow->constant(), 15);
    EXPECT_TRUE(driver().find(QMPublishedCellIds::selectButton, own)->isHidden());

    ASSERT_TRUE(driver().tap(driver().find(QMPublishedCellIds::selectButton, picker)));
    driver().advance(1);
    ASSERT_TRUE(driver().tap(driver().find(QMPublishedCellIds::selectButton, picker)));
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
    ASSERT_TRUE(driver().tap(driver().find(QMPublishedCellIds::selectButton, picker)));

    driver().swipe(own, UISwipeGestureRecognizerDirectionLeft);
    driver().advance(SwipeableTableViewCell::kRevealDuration);
    EXPECT_FALSE(screenshot("published-cells").empty());
    ASSERT_TRUE(driver().tap(own->rightUtilityButtons()[1]));
    driver().advance(SwipeableTableViewCell::kRevealDuration);
    driver().swipe(own, UISwipeGestureRecognizerDirectionLeft);
    driver().advance(SwipeableTableViewCell::kRevealDuration);
    ASSERT_TRUE(driver().tap(own->rightUtilityButtons()[0]));
    EXPECT_EQ(swipes->taps, (std::vector<NSInteger>{1, 0}));
    EXPECT_EQ(driver().find(QMPublishedCellIds::time, own)->text(), "08:30");
    EXPECT_EQ(driver().find(QMPublishedCellIds::time, picker)->text(), "2025-03-01 10:00");
}

}  // namespace
