#pragma once
// The older rank screen "排行榜": the popularity "人气" and high-score "高分" ranks of works and
// the clock-in rank of learners "打卡", side by side in a paging container under a tab strip
// in the navigation bar. The city button on the left chooses nationwide "全国" or a city (the
// located one at start, when the server lists it); the period button on the right switches
// the two work ranks between today "今日" and this week "本周".
//
// The container's period and city are the truth; each page holds its own copy and is brought
// in step when it becomes the current page, reloading only when its copy differs. A choice
// made on one page reloads that page alone. Pushed from the home page, or shown as a child
// screen of the teachers tab, where the host's bar shows instead of the container's strip and
// buttons.
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMCMTabControlView;
class QMDirectionButton;
class QMLBSService;
class QMLocationModel;
class QMRankListBaseViewController;
class QMRankListViewController;
class QMSwitchLocationModel;
class QMSwitchLocationService;
class QMUserRankListViewController;
class UIButton;

// The navigation bar's parts: the tabs of the three pages, the period and the area buttons.
struct QMMainRankIds {
    static constexpr UIViewId<QMCMTabControlView> tabs{"mainRank.tabControlView"};
    static constexpr UIViewId<UIButton> dateButton{"mainRank.dateButton"};
    static constexpr UIViewId<QMDirectionButton> areaButton{"mainRank.changeAreaButton"};
};

class QMMainRankViewController : public QMCommonViewController,
                                 public PagingContainerDataSource,
                                 public PagingContainerDelegate {
public:
    enum : long { kPagePopular = 0, kPageScore = 1, kPageClockIn = 2 };

    QMMainRankViewController();

    long timeType = 1;   // 1 today, 2 this week
    std::string currentCityName = "全国";
    std::shared_ptr<QMLocationModel> cityModel;
    std::shared_ptr<QMSwitchLocationModel> switchLocationModel;
    std::vector<std::shared_ptr<QMRankListBaseViewController>> viewControllers;
    std::shared_ptr<QMRankListViewController> popularRankVC, scoreRankVC;
    std::shared_ptr<QMUserRankListViewController> userClockInRankVC;
    std::shared_ptr<QMCMTabControlView> tabControlView;
    std::shared_ptr<PagingContainerViewController> pageViewController;
    std::shared_ptr<QMDirectionButton> changeAreaButton;
    std::shared_ptr<UIButton> dateButton;
    std::shared_ptr<QMLBSService> lbsService;
    std::shared_ptr<QMSwitchLocationService> switchLocationService;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The city picker's action (also taken after locating): the current page alone gets the
    // city and reloads. Nothing for nil.
    void selectCityAction(const std::shared_ptr<QMLocationModel>& city);
    // The rules page that every page asks for.
    void showRuleViewController();
    void showWebVCWith(const std::string& url, const std::optional<std::string>& title);
    void onleftChangeAreaButton();
    void onRgihtButton();
    NSInteger currentIndex() const;

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                           NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index, NSInteger previousIndex) override;

private:
    void buildTabControl();
    void buildPages();
    void buildPageContainer();
    void buildBarButtons();
    void locate();
    long cityID() const;
    // Gives the page the container's period (work ranks only) and city; whether that changed them.
    bool bringInStep(QMRankListBaseViewController& page, bool withPeriod) const;
};
