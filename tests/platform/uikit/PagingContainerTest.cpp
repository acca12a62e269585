#include "platform/ui/kit/PagingContainerViewController.h"

#include "tests/platform/uikit/KitTestFixture.h"

namespace {

class Pages : public PagingContainerDataSource, public PagingContainerDelegate {
public:
    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController&) override { return count; }
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController&, NSInteger i) override {
        asked.push_back(i);
        auto vc = std::make_shared<UIViewController>();
        vc->setTitle("page " + std::to_string(i));
        return vc;
    }
    void pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger previous) override {
        changes.emplace_back(index, previous);
    }
    void pagingContainerDidScroll(PagingContainerViewController&, CGFloat offset) override { offsets.push_back(offset); }
    NSInteger count = 3;
    std::vector<NSInteger> asked;
    std::vector<std::pair<NSInteger, NSInteger>> changes;
    std::vector<CGFloat> offsets;
};

class PagingContainerTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        container = std::make_shared<PagingContainerViewController>();
        pages = std::make_shared<Pages>();
        container->dataSource = pages;
        container->delegate = pages;
        root->addChildViewController(container);
        container->view()->setFrame({{0, 40}, {375, 627}});
        rootView()->addSubview(container->view());
        container->didMoveToParentViewController(root);
        window->layoutIfNeeded();
    }
    std::shared_ptr<PagingContainerViewController> container;
    std::shared_ptr<Pages> pages;
};

}  // namespace

TEST_F(PagingContainerTest, PagesAreMadeWhenShownAndSwipesReportTheNewIndex) {
    EXPECT_EQ(pages->asked, std::vector<NSInteger>{0});
    EXPECT_EQ(container->viewControllerAtIndex(0)->parentViewController(), container);
    driver().dragScrollView(container->scrollView(), {-250, 0});
    EXPECT_EQ(container->currentIndex(), 1);
    ASSERT_FALSE(pages->changes.empty());
    EXPECT_EQ(pages->changes.back(), (std::pair<NSInteger, NSInteger>{1, 0}));
    EXPECT_FALSE(pages->offsets.empty());
    EXPECT_EQ(container->viewControllerAtIndex(1)->title(), "page 1");
    EXPECT_EQ(std::count(pages->asked.begin(), pages->asked.end(), 1), 1);
    EXPECT_EQ(std::count(pages->asked.begin(), pages->asked.end(), 2), 0);
}

TEST_F(PagingContainerTest, SwipingOffKeepsThePageButCodeStillMovesIt) {
    container->setSwipeEnabled(false);
    driver().dragScrollView(container->scrollView(), {-250, 0});
    EXPECT_EQ(container->currentIndex(), 0);
    EXPECT_TRUE(pages->changes.empty());

    container->setCurrentIndex(2);
    EXPECT_EQ(container->currentIndex(), 2);
    EXPECT_EQ(container->scrollView()->contentOffset().x, 2 * 375.0);
    EXPECT_EQ(pages->changes, (std::vector<std::pair<NSInteger, NSInteger>>{{2, 0}}));
    container->setCurrentIndex(9);   // clamped to the last page: no change
    container->setCurrentIndex(-1);
    EXPECT_EQ(container->currentIndex(), 0);
    EXPECT_EQ(pages->changes.back(), (std::pair<NSInteger, NSInteger>{0, 2}));
    EXPECT_EQ(pages->changes.size(), 2u);
}

TEST_F(PagingContainerTest, ReloadDropsOldPagesAndClampsTheIndex) {
    container->setCurrentIndex(2);
    auto old = container->viewControllerAtIndex(2);
    pages->count = 2;
    container->reloadData();
    EXPECT_EQ(container->currentIndex(), 1);
    EXPECT_EQ(old->parentViewController(), nullptr);
    EXPECT_EQ(container->numberOfPages(), 2);
    pages->count = 0;
    container->reloadData();
    container->setCurrentIndex(1);
    EXPECT_EQ(container->numberOfPages(), 0);
    EXPECT_EQ(container->viewControllerAtIndex(0), nullptr);
}
