#pragma once
// The second tab's root. With the review-hidden features allowed it shows two pages under a
// "老师" / "课程" tab control in the bar, the foreign-teacher list and the lessons page, with a
// search button for the teacher search on the first; in review mode the rank screen fills the
// tab instead. The tab item's title and images follow the mode.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMCMTabControlView;
class QMForeignersTeacherViewController;
class UIButton;
class UILabel;

struct QMCommonTeacherIds {
    // In the navigation bar: the search button, and as its title the pages' control or, while
    // the ranks show, the ranks' title.
    static constexpr UIViewId<UIButton> searchButton{"commonTeacher.searchButton"};
    static constexpr UIViewId<QMCMTabControlView> pages{"commonTeacher.tabControlView"};
    static constexpr UIViewId<UILabel> ranksTitle{"commonTeacher.titleLabel"};
};

inline constexpr const char* kAppFeaturesNeedShowDidChangeNotification = "kAppFeaturesNeedShowDidChangeNotification";

class QMCommonTeacherViewController : public QMCommonViewController,
                                      public PagingContainerDataSource,
                                      public PagingContainerDelegate {
public:
    static constexpr NSInteger kSearchButtonTag = 1001;

    std::vector<std::shared_ptr<UIViewController>> viewControllers;
    std::shared_ptr<QMForeignersTeacherViewController> foreignerViewController;
    std::shared_ptr<PagingContainerViewController> pageViewController;
    std::shared_ptr<QMCMTabControlView> tabControlView;
    std::shared_ptr<UIButton> searchButton;
    std::shared_ptr<UIViewController> rankViewController;
    std::shared_ptr<UILabel> titleLabel;

    // Title, selected and unselected image names of a screen's tab item, the images drawn in
    // their own colours and the titles in the tab bar's text colours.
    static void setTabTitle(const std::string& title, const std::string& selectedTabImage, const std::string& unSelectedTabImage,
                            const std::shared_ptr<UIViewController>& screen);
    void teacherInfoHeaderViewDidClickSearch();
    void pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);
    // Teacher pages or the rank screen, by the review switch.
    void updateViewStatus();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                           NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index, NSInteger previousIndex) override;
    void pagingContainerDidScroll(PagingContainerViewController&, CGFloat) override {}

private:
    void setupData();
    void setupView();
    void setupNavigationbar();
    bool rankAdded_ = false;
};
