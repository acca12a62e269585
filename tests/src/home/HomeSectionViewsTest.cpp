// Section header and footer blocks, the channel row's entrances and event, by touch and by eye.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/home/modules/QMHomeSectionViews.h"
#include "tests/src/home/HomeTestSupport.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

TEST_F(ScreenTest, HeaderAndFooterButtonsCallTheirBlocksOnlyWhenSet) {
    auto header = QMHomeCollectionViewSectionHeaderView::create();
    header->titleLabel->setText("我的教材");
    header->moreButton->setTitle("查看更多", UIControlStateNormal);
    HomeTestSupport::host(top(), header, {0, 80, 375, 45});
    ASSERT_TRUE(driver().tap(header->moreButton));   // no block: nothing
    std::vector<std::string> calls;
    header->headerModule = "my_album";
    header->indexPath = NSIndexPath::indexPathForItem(0, 4);
    header->headerActionBlock = [&](const NSIndexPath& ip, const std::string& module) {
        calls.push_back("header " + module + " " + std::to_string(ip.section));
    };
    driver().advance(1);
    ASSERT_TRUE(driver().tap(header->moreButton));
    EXPECT_TRUE(header->rankImageView->isHidden());
    EXPECT_TRUE(header->topLinebreakView->isHidden());

    auto footer = QMHomeCollectionViewSectionFooterView::create();
    HomeTestSupport::host(top(), footer, {0, 130, 375, 55});
    ASSERT_TRUE(driver().tap(footer->moreButton));
    ASSERT_TRUE(driver().tap(footer->refreshButton));
    footer->module = "course";
    footer->identifier = "7";
    footer->indexPath = NSIndexPath::indexPathForItem(0, 2);
    footer->touchMoreButtonBlock = [&](const NSIndexPath& ip, const std::string& m, const std::string& id) {
        calls.push_back("more " + m + " " + id + " " + std::to_string(ip.section));
    };
    footer->touchRefreshButtonBlock = [&](const NSIndexPath&, const std::string& m, const std::string& id) {
        calls.push_back("refresh " + m + " " + id);
    };
    driver().advance(1);
    ASSERT_TRUE(driver().tap(footer->moreButton));
    driver().advance(1);
    ASSERT_TRUE(driver().tap(footer->refreshButton));
    EXPECT_EQ(calls, (std::vector<std::string>{"header my_album 4", "more course 7 2", "refresh course 7"}));
    EXPECT_EQ(footer->moreButton->layoutDirection(), QMDirectionButton::TitleLeftOfImage);

    footer->setHideContentView(true);
    EXPECT_TRUE(footer->contentBgView->isHidden());
    EXPECT_FALSE(footer->bottomGrayView->isHidden());
    footer->setHideContentView(false);
    EXPECT_FALSE(footer->contentBgView->isHidden());
}

TEST_F(ScreenTest, ChannelRowShowsFourAcrossScrollsToTheRestAndReportsTaps) {
    Json channels = Json::array();
    for (int i = 1; i <= 9; ++i) {
        channels.push_back({{"id", std::to_string(i)}, {"module", "course"}, {"title", "入口" + std::to_string(i)}, {"pic", ""}});
    }
    auto section = QMModelAdapter::modelOfClass<QMHomeSectionModel>(Json{{"module", "channel"}, {"channel", channels}});
    auto row = QMHomeChannelCollectionViewCell::create();
    row->updateCellInfo(section);
    HomeTestSupport::host(top(), row, {0, 100, 375, 83});
    row->collectionView->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(row->layout->minimumLineSpacing, 13.75);
    EXPECT_DOUBLE_EQ(row->layout->sectionInset.left, 6.875);
    EXPECT_EQ(row->collectionView->visibleCells().size(), 4u);
    EXPECT_GT(row->collectionView->contentSize().width, 375);

    std::vector<std::string> opened;
    row->clickChannelEntranceBlock = [&](const std::shared_ptr<QMHomeChannelEntranceModel>& e) { opened.push_back(e->identifier); };
    AnalyticsRecorder::reset();
    MobClick::startWithAppkey("test", 0, "test");
    auto first = std::dynamic_pointer_cast<QMHomeChannelEntranceItemCollectionViewCell>(
        row->collectionView->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)));
    ASSERT_TRUE(first);
    ASSERT_TRUE(driver().tap(first));
    EXPECT_EQ(opened, std::vector<std::string>{"1"});
    bool sent = false;
    for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) sent = sent || e.name == "mainpage_channel1";
    EXPECT_TRUE(sent);

    first->setHighlighted(true);
    EXPECT_DOUBLE_EQ(first->iconImageView->alpha(), 0.4);
    EXPECT_DOUBLE_EQ(first->titleLabel->alpha(), 1.0);
    first->setHighlighted(false);
    EXPECT_DOUBLE_EQ(first->iconImageView->alpha(), 1.0);

    auto header = QMHomeCollectionViewSectionHeaderView::create();
    header->titleLabel->setText("热门视频");
    HomeTestSupport::host(top(), header, {0, 200, 375, 45});
    auto footer = QMHomeCollectionViewSectionFooterView::create();
    HomeTestSupport::host(top(), footer, {0, 245, 375, 55});
    EXPECT_FALSE(screenshot("home-channel-header-footer").empty());

    driver().dragScrollView(row->collectionView, {-300, 0});
    EXPECT_GT(row->collectionView->contentOffset().x, 0);
}

}  // namespace
