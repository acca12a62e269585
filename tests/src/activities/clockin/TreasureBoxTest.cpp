// The chest pop-up's pages, the treasure box with its medals and cards, and the family's views
// that no screen shows yet.
#include "platform/core/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/clockin/QMDubbingChestView.h"
#include "src/activities/clockin/QMMyTreasureBoxViewController.h"
#include "src/activities/clockin/QMTreasureBoxViews.h"
#include "tests/src/activities/ActivitiesFixtures.h"
#include "tests/support/app/ApiTest.h"

namespace {

std::shared_ptr<QMClockInSuccessModel> item(const std::string& title) {
    auto page = std::make_shared<QMClockInSuccessModel>();
    page->title = title;
    return page;
}

class TreasureBoxTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        logIn("1001");
        copyAppImages();
        activities_test::startAnalytics();
    }
    std::shared_ptr<QMMyTreasureBoxModel> box(const Json& medals) {
        return QMModelAdapter::modelOfClass<QMMyTreasureBoxModel>(Json{{"medal_list", medals}, {"card_list", Json::array()}});
    }
    activities_test::PictureServer pictures;
};

TEST_F(TreasureBoxTest, TheChestShowsOnePageAloneOrTheFirstTwoSideBySide) {
    auto chest = QMDubbingChestView::loadDubbingChestView();
    EXPECT_EQ(chest->frame().size.width, 375);
    EXPECT_TRUE(chest->medalLabel.lock()->isHidden());
    EXPECT_TRUE(chest->singleAwardIconImageView.lock()->isHidden());
    chest->updateChestViewWithData({});
    EXPECT_TRUE(chest->singleAwardLabel.lock()->text().empty());
    chest->updateChestViewWithData({item("补签卡一张")});
    EXPECT_FALSE(chest->singleAwardLabel.lock()->isHidden());
    EXPECT_EQ(chest->singleAwardLabel.lock()->text(), "补签卡一张");
    EXPECT_TRUE(chest->medalLabel.lock()->isHidden());
    EXPECT_TRUE(chest->awardIconImageView.lock()->isHidden());
    chest->updateChestViewWithData({item("坚持7天"), item("补签卡一张"), item("第三件")});
    EXPECT_TRUE(chest->singleAwardLabel.lock()->isHidden());
    EXPECT_EQ(chest->medalLabel.lock()->text(), "坚持7天勋章");
    EXPECT_EQ(chest->awardLabel.lock()->text(), "和补签卡一张");
    EXPECT_FALSE(driver().findTextContaining("第三件"));
    // Added to a view, the button takes it away again.
    chest->showInView(window, {item("补签卡一张")});
    ASSERT_TRUE(driver().tapText("开心收下"));
    EXPECT_FALSE(chest->superview());
    EXPECT_TRUE(activities_test::sentEvent("clock_accept"));
}

TEST_F(TreasureBoxTest, TheBoxCountsEarnedMedalsAndShowsAMedalsDetail) {
    const auto gold = pictures.serve("/pic/gold.png", UIColor::colorWithRed(0.95, 0.75, 0.1, 1), 80, 80);
    const auto grey = pictures.serve("/pic/grey.png", UIColor::colorWithWhite(0.8, 1), 80, 80);
    auto screen = std::make_shared<QMMyTreasureBoxViewController>();
    screen->setModel(box({{{"id", 1}, {"title", "坚持7天"}, {"day", 7}, {"pic", gold}, {"is_get", 1}},
                          {{"id", 2}, {"title", "坚持15天"}, {"day", 15}, {"pic", gold}, {"is_get", 1}},
                          {{"id", 3}, {"title", "坚持30天"}, {"day", 30}, {"pic", grey}, {"is_get", 0}},
                          {{"id", 4}, {"title", "坚持60天"}, {"day", 60}, {"pic", grey}, {"is_get", 0}}}));
    screen->setRetroactiveCardCount(3);
    pushScreen(screen);
    EXPECT_EQ(screen->title(), "我的百宝箱");
    EXPECT_EQ(driver().find(QMMyTreasureBoxIds::medalCount, screen)->attributedText()->string(), "您已获得2枚勋章");
    EXPECT_EQ(driver().find(QMMyTreasureBoxIds::cardCount, screen)->text(), "数量：3张");
    EXPECT_TRUE(driver().find(QMMyTreasureBoxIds::medalDetail, screen)->isHidden());
    EXPECT_EQ(driver().find(QMMyTreasureBoxIds::medals, screen)->numberOfItemsInSection(0), 4);
    ASSERT_TRUE(runUntil([&] {
        auto medals = driver().find(QMMyTreasureBoxIds::medals, screen);
        medals->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<QMTreasureBoxHeaderViewCollectionViewCell>(medals->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(3, 0)));
        return cell && cell->iconImageView->image();
    }));
    driver().runUntilIdle();
    screenshot("clockin_treasure_box");

    auto cell = driver().find(QMMyTreasureBoxIds::medals, screen)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(2, 0));
    ASSERT_TRUE(driver().tap(cell));
    EXPECT_FALSE(driver().find(QMMyTreasureBoxIds::medalDetail, screen)->isHidden());
    EXPECT_EQ(driver().find(QMMyTreasureBoxIds::medalRule, screen)->text(), "连续配音打卡30天");
    EXPECT_EQ(driver().find(QMMyTreasureBoxIds::medalState, screen)->text(), "你还未获得");
    ASSERT_TRUE(driver().tapText("确定"));
    EXPECT_TRUE(driver().find(QMMyTreasureBoxIds::medalDetail, screen)->isHidden());
    ASSERT_TRUE(driver().tap(driver().find(QMMyTreasureBoxIds::medals, screen)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0))));
    EXPECT_EQ(driver().find(QMMyTreasureBoxIds::medalState, screen)->text(), "恭喜你已获得");
    expectReleasedAfterPop(screen);

    // Nothing earned, no cards, no medal list.
    screen = std::make_shared<QMMyTreasureBoxViewController>();
    screen->setModel(box(Json::array()));
    pushScreen(screen);
    EXPECT_EQ(driver().find(QMMyTreasureBoxIds::medalCount, screen)->attributedText()->string(), "您已获得0枚勋章");
    EXPECT_EQ(driver().find(QMMyTreasureBoxIds::cardCount, screen)->text(), "数量：0张");
    EXPECT_EQ(driver().find(QMMyTreasureBoxIds::medals, screen)->numberOfItemsInSection(0), 0);
    expectReleasedAfterPop(screen);
}

TEST_F(TreasureBoxTest, TheHeaderAndPrizeRowShowTheirModels) {
    auto header = QMTreasureBoxHeaderView::create(CGRect{0, 0, 375, QMTreasureBoxHeaderView::getHeaderViewHeight()});
    EXPECT_DOUBLE_EQ(QMTreasureBoxHeaderView::getHeaderViewHeight(), 2 * (375.0 - 54) / 4 + 55);
    header->setMaxDay(21);
    EXPECT_EQ(header->titleLabel->text(), "连续打卡的最高纪录：21天");
    header->setMedalArray(box({{{"id", 1}}, {{"id", 2}}})->medalArray);
    EXPECT_EQ(header->collectionView->numberOfItemsInSection(0), 2);

    QMTreasureBoxPrizeTableViewCell row;
    auto prize = QMModelAdapter::modelOfClass<QMClockInPrizeModel>(
        Json{{"title", "排行榜置顶卡"}, {"dec", "置顶一天"}, {"end_time", 1500000000}, {"type", 1}, {"day", 1}});
    row.setPrizeModel(prize);
    EXPECT_EQ(row.titleLabel->text(), "排行榜置顶卡");
    EXPECT_EQ(row.timeLabel->text(), "有效期至：2017.07.14");
    EXPECT_EQ(row.iconImageView->image()->name(), "mybox_top");
    EXPECT_TRUE(row.effectiveImageView->isHidden());
    prize->effective = 0;
    prize->prizeType = 2;
    row.setPrizeModel(prize);
    EXPECT_EQ(row.iconImageView->image()->name(), "mybox_crown_gray");
    EXPECT_FALSE(row.effectiveImageView->isHidden());
    row.setIconImageType(3, true);
    EXPECT_FALSE(row.iconImageView->image());
}

}  // namespace
