#include "platform/ui/CALayer.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/FWGIFImageView.h"
#include "platform/net/Reachability.h"
#include "tests/support/ui/ScreenTest.h"
#include "tests/src/foundation/support/GifWriter.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

class QMLoadingViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen = std::make_shared<UIViewController>();
        show(screen);
        overlay = QMLoadingView::create(screen->view()->bounds(), screen->view());
    }
    std::shared_ptr<UIViewController> screen;
    std::shared_ptr<QMLoadingView> overlay;
};

TEST_F(QMLoadingViewTest, StartsHiddenInsideItsContainer) {
    EXPECT_EQ(overlay->superview(), screen->view());
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_EQ(overlay->status, QMLoadingView::kStatusLoading);
    EXPECT_TRUE(overlay->buttonHidden());
    EXPECT_FALSE(overlay->tapGesture()->isEnabled());
    EXPECT_EQ(overlay->viewWithTag(QMLoadingView::kGIFTag), driver().find(QMLoadingViewIds::animation, overlay));
    EXPECT_EQ(overlay->viewWithTag(QMLoadingView::kSubTitleTag), driver().find(QMLoadingViewIds::subtitle, overlay));
}

TEST_F(QMLoadingViewTest, LoadingShowsTheGIFAndBothTextsAndRunsTheBlockBeforeReturning) {
    ASSERT_TRUE(GifWriter::write(file("spin.gif"), 8, 8, {{1, 10}, {2, 10}}));
    auto other = std::make_shared<UIView>(screen->view()->bounds());
    screen->view()->addSubview(other);   // something in front of the overlay
    bool ran = false;
    overlay->showAnimated(true, std::string("正在加载"), std::string("请稍候"), file("spin.gif"), [&](bool finished) {
        ran = finished;
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(overlay->isHidden());
    EXPECT_EQ(screen->view()->subviews().back(), overlay);
    EXPECT_FALSE(driver().find(QMLoadingViewIds::animation, overlay)->isHidden());
    EXPECT_TRUE(driver().find(QMLoadingViewIds::picture, overlay)->isHidden());
    EXPECT_TRUE(driver().find(QMLoadingViewIds::retryButton, overlay)->isHidden());
    EXPECT_EQ(driver().find(QMLoadingViewIds::retryButton, overlay)->frame().size.height, 0);
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, overlay)->text(), "正在加载");
    EXPECT_EQ(driver().find(QMLoadingViewIds::subtitle, overlay)->text(), "请稍候");
    EXPECT_TRUE(driver().find(QMLoadingViewIds::animation, overlay)->isAnimating());
    // On a 375-point screen the picture is 375 / 640 x 180 points square.
    EXPECT_NEAR(overlay->imageSize().width, 105.46875, 1e-9);
    // The stack: picture, 5, title, 5, subtitle; the column is centred.
    auto title = driver().find(QMLoadingViewIds::title, overlay)->frame();
    EXPECT_NEAR(title.origin.y, 105.46875 + 5, 1e-9);
    EXPECT_NEAR(driver().find(QMLoadingViewIds::subtitle, overlay)->frame().origin.y, title.origin.y + title.size.height + 5, 1e-9);
    auto column = driver().find(QMLoadingViewIds::column, overlay)->frame();
    EXPECT_NEAR(column.origin.y * 2 + column.size.height, overlay->bounds().size.height, 1e-9);
}

TEST_F(QMLoadingViewTest, MissingGIFStillShowsTheLoadingStateWithoutAnimation) {
    const std::optional<std::string> missing = file("no-such-loading.gif");
    overlay->showAnimated(false, std::nullopt, missing, nullptr);
    EXPECT_FALSE(overlay->isHidden());
    EXPECT_FALSE(driver().find(QMLoadingViewIds::animation, overlay)->isAnimating());
    EXPECT_NEAR(overlay->imageSize().height, 105.46875, 1e-9);
    overlay->adjustGIFSizeForWidth = false;
    overlay->showAnimated(false, std::nullopt, missing, nullptr);
    EXPECT_EQ(overlay->imageSize(), CGSizeMake(0, 0));
}

// Every screen's first load shows the bundle's own loading animation: its frames follow one
// another while the overlay waits, in the square the screen's width gives it.
TEST_F(QMLoadingViewTest, TheLoadingStatePlaysTheBundlesLoadingGIF) {
    overlay->show();
    EXPECT_FALSE(overlay->isHidden());
    ASSERT_TRUE(driver().find(QMLoadingViewIds::animation, overlay)->isAnimating());
    EXPECT_NEAR(overlay->imageSize().width, 105.46875, 1e-9);
    advance(0.05);
    // The frames told apart by their pixels.
    std::set<std::size_t> shown;
    for (int i = 0; i < 12; ++i) {
        advance(0.07);
        auto frame = driver().find(QMLoadingViewIds::animation, overlay)->layer().contents;
        ASSERT_TRUE(frame && frame->CGImage());
        const auto& bitmap = *frame->CGImage();
        shown.insert(std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bitmap.data()),
                                                                    std::size_t(bitmap.bytesPerRow()) * bitmap.height())));
    }
    EXPECT_GE(shown.size(), 6u);
    overlay->hide();
    EXPECT_FALSE(driver().find(QMLoadingViewIds::animation, overlay)->isAnimating());
}

TEST_F(QMLoadingViewTest, FailedTextsFollowTheNetworkAtTheMomentOfTheCall) {
    struct Case {
        NetworkReachabilityStatus status;
        const char* title;
    } cases[] = {
        {NetworkReachabilityStatus::ReachableViaWiFi, "网络不给力，啥都刷不出来呢～"},
        {NetworkReachabilityStatus::ReachableViaWWAN, "网络不给力，啥都刷不出来呢～"},
        {NetworkReachabilityStatus::NotReachable, "您的网络连接已关闭，请手动开启！"},
        {NetworkReachabilityStatus::Unknown, "您的网络连接已关闭，请手动开启！"},
    };
    for (const auto& c : cases) {
        Reachability::setStatusForTests(c.status);
        overlay->failed();
        EXPECT_EQ(driver().find(QMLoadingViewIds::title, overlay)->text(), c.title);
        EXPECT_EQ(driver().find(QMLoadingViewIds::subtitle, overlay)->text(), "");
        ASSERT_TRUE(overlay->image());
        EXPECT_EQ(overlay->image()->name(), "common_nowifi");
        EXPECT_EQ(driver().find(QMLoadingViewIds::retryButton, overlay)->titleForState(UIControlStateNormal), "重新加载");
        EXPECT_FALSE(driver().find(QMLoadingViewIds::retryButton, overlay)->isHidden());
        EXPECT_TRUE(overlay->tapGesture()->isEnabled());
        EXPECT_EQ(overlay->status, QMLoadingView::kStatusFailed);
    }
    // The texts stay when the network comes back.
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, overlay)->text(), "您的网络连接已关闭，请手动开启！");
}

TEST_F(QMLoadingViewTest, AfterAFailureTheGapAboveTheButtonIsOnePoint) {
    overlay->emptyWithTitle(std::string("空"), std::string("副"), nullptr, false);
    auto gapBefore = driver().find(QMLoadingViewIds::retryButton, overlay)->frame().origin.y - CGRectGetMaxY(driver().find(QMLoadingViewIds::subtitle, overlay)->frame());
    EXPECT_NEAR(gapBefore, 5, 1e-9);
    overlay->failed();
    overlay->emptyWithTitle(std::string("空"), std::string("副"), nullptr, false);
    auto gapAfter = driver().find(QMLoadingViewIds::retryButton, overlay)->frame().origin.y - CGRectGetMaxY(driver().find(QMLoadingViewIds::subtitle, overlay)->frame());
    EXPECT_NEAR(gapAfter, 1, 1e-9);
    // A missing image gives a zero picture: the title starts the gap below the column's top.
    EXPECT_NEAR(driver().find(QMLoadingViewIds::title, overlay)->frame().origin.y, 5, 1e-9);
}

TEST_F(QMLoadingViewTest, EmptyHidesTheButtonAndTakesTapsOnlyWhenAsked) {
    overlay->failed();
    overlay->emptyWithTitle(std::string("没有"), std::string("内容"));
    EXPECT_TRUE(driver().find(QMLoadingViewIds::retryButton, overlay)->isHidden());
    EXPECT_FALSE(overlay->tapGesture()->isEnabled());
    EXPECT_EQ(overlay->status, QMLoadingView::kStatusEmpty);
    EXPECT_EQ(overlay->image()->name(), "common_dataempty");

    overlay->setTapGestureEnabled(true);
    overlay->empty();
    EXPECT_TRUE(overlay->emptyTapEnabled);
    EXPECT_TRUE(overlay->tapGesture()->isEnabled());
    EXPECT_EQ(driver().find(QMLoadingViewIds::title, overlay)->text(), "还没有内容呢,");
    EXPECT_EQ(driver().find(QMLoadingViewIds::subtitle, overlay)->text(), "要不去其它页瞧瞧？");
}

TEST_F(QMLoadingViewTest, TapsAndTheButtonRunTheirBlocks) {
    int taps = 0;
    std::shared_ptr<Object> clicked;
    overlay->tapViewBlock = [&](const std::shared_ptr<Object>& arg) {
        EXPECT_FALSE(arg);
        ++taps;
    };
    overlay->clickButtonBlock = [&](const std::shared_ptr<Object>& arg) { clicked = arg; };
    overlay->failed();
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, overlay)));
    driver().advance(0.5);
    EXPECT_EQ(clicked, driver().find(QMLoadingViewIds::retryButton, overlay));
    EXPECT_EQ(taps, 0);   // the button keeps its own tap

    // The loading state leaves the gesture as the failed state set it.
    overlay->show();
    driver().tapAt(CGPointMake(20, 600));
    driver().advance(0.5);
    EXPECT_EQ(taps, 1);

    // A hidden overlay takes nothing.
    overlay->hide();
    driver().tapAt(CGPointMake(20, 600));
    driver().advance(0.5);
    EXPECT_EQ(taps, 1);
}

TEST_F(QMLoadingViewTest, ButtonSizeAndTitleWidth) {
    overlay->setButtonSize(CGSizeMake(140, 44));
    overlay->layoutIfNeeded();
    EXPECT_EQ(driver().find(QMLoadingViewIds::retryButton, overlay)->frame().size.height, 0);
    overlay->emptyWithTitle(std::string("t"), std::nullopt, nullptr, false);
    EXPECT_EQ(driver().find(QMLoadingViewIds::retryButton, overlay)->frame().size, CGSizeMake(140, 44));

    driver().find(QMLoadingViewIds::retryButton, overlay)->setTitle(std::string("一个比最小宽度长得多的按钮标题文字"), UIControlStateNormal);
    overlay->setNeedsLayout();
    overlay->layoutIfNeeded();
    EXPECT_GT(driver().find(QMLoadingViewIds::retryButton, overlay)->frame().size.width, 140);
    EXPECT_NEAR(driver().find(QMLoadingViewIds::retryButton, overlay)->center().x, overlay->bounds().size.width / 2, 1e-9);
}

TEST_F(QMLoadingViewTest, HideThenFailedPutsTheOverlayBackInFront) {
    bool hidden = false;
    overlay->hideAnimated([&](bool finished) { hidden = finished; });
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(overlay->superview());
    EXPECT_TRUE(overlay->isHidden());
    screen->view()->addSubview(std::make_shared<UIView>());
    overlay->failed();
    EXPECT_EQ(screen->view()->subviews().back(), overlay);
    EXPECT_FALSE(overlay->isHidden());
}

TEST_F(QMLoadingViewTest, FadingHideLeavesAndRestoresTheLook) {
    overlay->failed();
    overlay->animatedHide();
    EXPECT_EQ(overlay->status, QMLoadingView::kStatusLoading);
    advance(0.05);
    EXPECT_TRUE(overlay->superview());
    advance(0.3);
    EXPECT_FALSE(overlay->superview());
    EXPECT_TRUE(overlay->isHidden());
    EXPECT_FALSE(driver().find(QMLoadingViewIds::picture, overlay)->isHidden());
    EXPECT_EQ(overlay->alpha(), 1);
}

TEST_F(QMLoadingViewTest, BackgroundColourReachesTheColumn) {
    overlay->setBackgroundColor(UIColor::redColor());
    EXPECT_EQ(driver().find(QMLoadingViewIds::column, overlay)->backgroundColor(), UIColor::redColor());
}

}  // namespace
