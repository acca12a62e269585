#pragma once
// A container of child screens side by side, one page per screen: the data source gives the
// page count and the screen of each page (asked once per page, when it is first shown), the
// delegate hears when another page becomes current and how far a swipe has gone. Swiping
// can be turned off; the current page can be set by code. While the container is on screen,
// the page that becomes current appears and the page it replaces disappears.
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"

#include <map>
#include <memory>

class PagingContainerViewController;

class PagingContainerDataSource {
public:
    virtual ~PagingContainerDataSource() = default;
    virtual NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) = 0;
    virtual std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                                   NSInteger index) = 0;
};

class PagingContainerDelegate {
public:
    virtual ~PagingContainerDelegate() = default;
    virtual void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index,
                                               NSInteger previousIndex) {
        (void)container; (void)index; (void)previousIndex;
    }
    // While a swipe moves: the offset in pages (1.5 is half way from page 1 to page 2).
    virtual void pagingContainerDidScroll(PagingContainerViewController& container, CGFloat pageOffset) {
        (void)container; (void)pageOffset;
    }
};

class PagingContainerViewController : public UIViewController, public UIScrollViewDelegate {
public:
    std::weak_ptr<PagingContainerDataSource> dataSource;
    std::weak_ptr<PagingContainerDelegate> delegate;

    bool swipeEnabled() const { return swipeEnabled_; }
    void setSwipeEnabled(bool enabled);
    NSInteger currentIndex() const { return current_; }
    // Shows the page (clamped to the pages there are); the delegate hears of the change.
    void setCurrentIndex(NSInteger index, bool animated = false);
    NSInteger numberOfPages() const { return count_; }
    // Asks the data source again; pages already made are dropped.
    void reloadData();
    // The screen of a page once it has been shown.
    std::shared_ptr<UIViewController> viewControllerAtIndex(NSInteger index) const;
    std::shared_ptr<UIScrollView> scrollView() const { return scrollView_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;

private:
    void showPage(NSInteger index);
    void layOutPages();
    void setCurrent(NSInteger index);
    std::shared_ptr<UIScrollView> scrollView_;
    std::map<NSInteger, std::shared_ptr<UIViewController>> pages_;
    NSInteger count_ = 0, current_ = 0;
    bool swipeEnabled_ = true, loaded_ = false, adjusting_ = false;
};
