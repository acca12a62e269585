#include "platform/ui/kit/RefreshControl.h"

#include "platform/core/RunLoopActivity.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "tests/platform/uikit/KitTestFixture.h"

namespace {

class RefreshTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        scroll = std::make_shared<UIScrollView>(rootView()->bounds());
        scroll->setContentSize({375, rows * 44.0});
        rootView()->addSubview(scroll);
    }
    std::shared_ptr<RefreshHeader> addHeader() {
        auto header = RefreshHeader::headerWithRefreshingBlock([this] { ++headerLoads; });
        UIScrollView_Refresh::setHeader(scroll, header);
        return header;
    }
    std::shared_ptr<RefreshFooter> addFooter() {
        auto footer = RefreshFooter::footerWithRefreshingBlock([this] { ++footerLoads; });
        UIScrollView_Refresh::setFooter(scroll, footer);
        return footer;
    }
    // A page of 20 rows arrives: the content grows and the footer's load ends.
    void appendPage(const std::shared_ptr<RefreshFooter>& footer) {
        rows += 20;
        scroll->setContentSize({375, rows * 44.0});
        footer->endRefreshing();
        advance(RefreshComponent::kWatchInterval + 0.01);   // one look of the footer at the content
    }
    std::shared_ptr<UIScrollView> scroll;
    int rows = 20;
    int headerLoads = 0, footerLoads = 0;
};

}  // namespace

TEST_F(RefreshTest, PullingTheContentDownPastTheHeaderRefreshesOnRelease) {
    auto header = addHeader();
    advance(RefreshComponent::kWatchInterval + 0.01);
    EXPECT_EQ(header->frame(), (CGRect{{0, -RefreshHeader::kHeight}, {375, RefreshHeader::kHeight}}));
    EXPECT_EQ(header->stateLabel()->text(), header->titleForState(RefreshHeaderState::Idle));

    driver().dragScrollView(scroll, {0, 160});
    EXPECT_EQ(header->state(), RefreshHeaderState::Refreshing);
    EXPECT_EQ(header->stateLabel()->text(), "正在刷新...");
    EXPECT_EQ(scroll->contentInset().top, RefreshHeader::kHeight);
    EXPECT_EQ(scroll->contentOffset().y, -RefreshHeader::kHeight);
    EXPECT_EQ(headerLoads, 1);

    header->endRefreshing();
    EXPECT_EQ(header->state(), RefreshHeaderState::Idle);
    EXPECT_EQ(scroll->contentInset().top, 0);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    advance(1);
    EXPECT_EQ(headerLoads, 1);
}

TEST_F(RefreshTest, AShortPullDoesNotRefresh) {
    auto header = addHeader();
    driver().dragScrollView(scroll, {0, 60});   // the content follows at half speed: 30 points
    EXPECT_EQ(header->state(), RefreshHeaderState::Idle);
    advance(1);
    EXPECT_EQ(headerLoads, 0);
    EXPECT_EQ(scroll->contentInset().top, 0);
}

TEST_F(RefreshTest, BeginningByCodeRunsTheBlockOnceAndEndingTwiceIsHarmless) {
    auto header = addHeader();
    scroll->setContentInset({64, 0, 0, 0});
    header->endRefreshing();   // not refreshing: nothing
    EXPECT_EQ(scroll->contentInset().top, 64);

    header->beginRefreshing();
    header->beginRefreshing();
    EXPECT_EQ(headerLoads, 0);   // the block runs on the next main-queue turn
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(headerLoads, 1);
    EXPECT_EQ(scroll->contentInset().top, 64 + RefreshHeader::kHeight);
    EXPECT_EQ(scroll->contentOffset().y, -(64 + RefreshHeader::kHeight));

    int ended = 0;
    header->endRefreshingCompletionBlock = [&] { ++ended; };
    header->endRefreshing();
    header->endRefreshing();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scroll->contentInset().top, 64);
    EXPECT_EQ(scroll->contentOffset().y, -64);
}

TEST_F(RefreshTest, HeaderEndedBeforeItsBlockRanSkipsTheBlock) {
    auto header = addHeader();
    header->beginRefreshing();
    header->endRefreshing();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(headerLoads, 0);
}

TEST_F(RefreshTest, FooterLoadsWhenTheEndComesIntoViewAndFollowsTheGrowingContent) {
    auto footer = addFooter();
    advance(RefreshComponent::kWatchInterval + 0.01);
    EXPECT_EQ(footer->frame().origin.y, 20 * 44.0);
    EXPECT_EQ(scroll->contentInset().bottom, RefreshFooter::kHeight);

    driver().dragToBottom(scroll);
    EXPECT_EQ(footer->state(), RefreshFooterState::Refreshing);
    EXPECT_EQ(footerLoads, 1);
    EXPECT_EQ(footer->stateLabel()->text(), "正在加载...");

    appendPage(footer);
    EXPECT_EQ(footer->state(), RefreshFooterState::Idle);
    EXPECT_EQ(footer->frame().origin.y, 40 * 44.0);
    advance(1);
    EXPECT_EQ(footerLoads, 1);   // nothing more until the user reaches the new end

    driver().dragToBottom(scroll);
    EXPECT_EQ(footerLoads, 2);
}

TEST_F(RefreshTest, AutomaticLoadsRunOutThenATapLoadsAndAHeaderRefreshRestoresThem) {
    auto header = addHeader();
    auto footer = addFooter();
    footer->maximumAutomaticLoads = 2;
    footer->tapTitle = "点击显示下20条";
    for (int i = 1; i <= 2; ++i) {
        driver().dragToBottom(scroll);
        EXPECT_EQ(footerLoads, i);
        appendPage(footer);
    }
    driver().dragToBottom(scroll);
    EXPECT_EQ(footerLoads, 2);
    EXPECT_TRUE(footer->isWaitingForTap());
    EXPECT_EQ(footer->stateLabel()->text(), "点击显示下20条");

    ASSERT_TRUE(driver().tap(footer->stateLabel()) || driver().tap(footer));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(footerLoads, 3);
    appendPage(footer);

    header->beginRefreshing();
    EXPECT_EQ(footer->automaticLoadCount(), 0);
    EXPECT_FALSE(footer->isWaitingForTap());
}

TEST_F(RefreshTest, NoMoreDataStopsLoadingUntilReset) {
    auto footer = addFooter();
    driver().dragToBottom(scroll);
    ASSERT_EQ(footerLoads, 1);
    footer->setTitle("没有更多了", RefreshFooterState::NoMoreData);
    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->state(), RefreshFooterState::NoMoreData);
    EXPECT_EQ(footer->stateLabel()->text(), "没有更多了");

    driver().dragToTop(scroll);
    driver().dragToBottom(scroll);
    footer->beginRefreshing();   // refused too
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(footerLoads, 1);

    footer->resetNoMoreData();
    EXPECT_EQ(footer->state(), RefreshFooterState::Idle);
    driver().dragToTop(scroll);
    driver().dragToBottom(scroll);
    EXPECT_EQ(footerLoads, 2);
}

TEST_F(RefreshTest, AFailedLoadWaitsForATap) {
    auto footer = addFooter();
    driver().dragToBottom(scroll);
    footer->endRefreshingWithError();
    EXPECT_TRUE(footer->isWaitingForTap());
    driver().dragToTop(scroll);
    driver().dragToBottom(scroll);
    EXPECT_EQ(footerLoads, 1);
    EXPECT_TRUE(driver().tap(footer->stateLabel()) || driver().tap(footer));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(footerLoads, 2);
}

TEST_F(RefreshTest, HiddenFooterNeitherLoadsNorKeepsItsInset) {
    auto footer = addFooter();
    advance(RefreshComponent::kWatchInterval + 0.01);
    footer->setHidden(true);
    advance(RefreshComponent::kWatchInterval + 0.01);
    EXPECT_EQ(scroll->contentInset().bottom, 0);
    driver().dragToBottom(scroll);
    EXPECT_EQ(footerLoads, 0);
    footer->setHidden(false);
    advance(RefreshComponent::kWatchInterval + 0.01);
    EXPECT_EQ(scroll->contentInset().bottom, RefreshFooter::kHeight);
}

TEST_F(RefreshTest, ShortContentDoesNotLoadByItself) {
    rows = 3;
    scroll->setContentSize({375, rows * 44.0});
    auto footer = addFooter();
    advance(1);
    driver().dragScrollView(scroll, {0, 40});
    EXPECT_EQ(footerLoads, 0);
}

TEST_F(RefreshTest, PullUpFooterLoadsOnlyWhenPulledPastTheEndAndLetGo) {
    auto footer = addFooter();
    footer->automaticallyRefresh = false;
    advance(RefreshComponent::kWatchInterval + 0.01);
    EXPECT_EQ(scroll->contentInset().bottom, 0);
    driver().dragToBottom(scroll);
    EXPECT_EQ(footerLoads, 0);
    driver().dragScrollView(scroll, {0, -60}, 1.0);   // 30 points past the end: not enough
    EXPECT_EQ(footerLoads, 0);
    driver().dragScrollView(scroll, {0, -200}, 1.0);  // 100 points past the end
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(footerLoads, 1);
    EXPECT_EQ(footer->state(), RefreshFooterState::Refreshing);
    EXPECT_EQ(scroll->contentInset().bottom, RefreshFooter::kHeight);
    footer->endRefreshing();
    advance(RefreshComponent::kWatchInterval + 0.01);
    EXPECT_EQ(scroll->contentInset().bottom, 0);
}

TEST_F(RefreshTest, ReplacingAControlRemovesTheOldOne) {
    auto first = addFooter();
    advance(RefreshComponent::kWatchInterval + 0.01);
    auto second = addFooter();
    advance(RefreshComponent::kWatchInterval + 0.01);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(UIScrollView_Refresh::footer(scroll), second);
    EXPECT_EQ(scroll->contentInset().bottom, RefreshFooter::kHeight);   // one footer's inset, not two
}

TEST_F(RefreshTest, APullDownCanReopenLoadingThatEndedForGood) {
    auto header = addHeader();
    auto footer = addFooter();
    footer->endRefreshingWithNoMoreData();
    header->beginRefreshing();
    header->endRefreshing();
    EXPECT_EQ(footer->state(), RefreshFooterState::NoMoreData);   // by default the owner decides

    footer->resetsNoMoreDataOnHeaderRefresh = true;
    driver().dragScrollView(scroll, {0, 160});
    EXPECT_EQ(header->state(), RefreshHeaderState::Refreshing);
    EXPECT_EQ(footer->state(), RefreshFooterState::Idle);
    header->endRefreshing();
    driver().dragToBottom(scroll);
    EXPECT_EQ(footerLoads, 1);
}

TEST_F(RefreshTest, FooterFollowsContentChangedByCodeWithinItsWatchInterval) {
    auto footer = addFooter();
    advance(RefreshComponent::kWatchInterval);
    scroll->setContentSize({375, 3000});
    advance(RefreshComponent::kWatchInterval);
    EXPECT_EQ(footer->frame().origin.y, 3000);
    // A scroll by code to the end loads too.
    scroll->setContentOffset(scroll->maximumContentOffset());
    advance(RefreshComponent::kWatchInterval);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(footerLoads, 1);
}

TEST_F(RefreshTest, AListStandingStillCostsTheRunLoopNothing) {
    auto header = addHeader();
    auto footer = addFooter();
    advance(1);
    const auto before = RunLoopActivity::executedCount();
    advance(4 * 86400);
    EXPECT_LT(RunLoopActivity::executedCount() - before, 10u);
    // Still awake: a scroll by code and a change of the inset are seen.
    scroll->setContentOffset(scroll->maximumContentOffset());
    advance(RefreshComponent::kWatchInterval);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(footerLoads, 1);
    footer->endRefreshingWithNoMoreData();
    footer->setHidden(true);
    advance(RefreshComponent::kWatchInterval);
    EXPECT_EQ(scroll->contentInset().bottom, 0);
    scroll->setFrame({{0, 0}, {320, 500}});
    advance(RefreshComponent::kWatchInterval);
    EXPECT_EQ(header->frame().size.width, 320);
}
