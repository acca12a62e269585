#pragma once
// "老师": voice teachers in a three-column grid under a header with a search button and two
// tabs, all teachers and the user's saved teachers, 21 to a request with pull-down refresh
// and load-more on each tab. The search lays a search screen over the grid with its own
// result grid. A signed-in voice teacher sees the online switch floating at the bottom with
// the server's online state; it steps aside while a grid is dragged. The screen's opener may
// set isFromPushNotification to show the saved teachers on every appearance.
#include "platform/ui/UIViewId.h"
#include "src/activities/api/QMActivityService.h"
#include "src/foundation/routes/QMActivitiesRoutes.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"
#include "src/teachers/search/QMDubbingSearchBarController.h"
#include "src/teachers/voice/QMDubbingTeacherInfoHeaderView.h"
#include "src/teachers/voice/QMDubbingTeacherOnlineButton.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMDubTeacherModel;
class QMTeacherOnlineService;
class QMTeacherStatueModel;
class RefreshFooter;
class RefreshHeader;
class UICollectionViewFlowLayout;

struct QMDubTeacherInfoIds {
    static constexpr UIViewId<UICollectionView> grid{"dubTeacherInfo.collectionView"};
    static constexpr UIViewId<QMDubbingTeacherInfoHeaderView> header{"dubTeacherInfo.headerView"};
    static constexpr UIViewId<QMDubbingTeacherOnlineButton> onlineButton{"dubTeacherInfo.onlineButton"};
    // The grid of a search's teachers, in the search screen.
    static constexpr UIViewId<UICollectionView> resultGrid{"dubTeacherInfo.searchResultCollectionView"};
};

// The paging state of one kind of list (all teachers, saved teachers, search results).
class QMDubTeacherInfoModel {
public:
    long start = 0;                                             // offset of the next page: rows held
    bool isLoading = false;                                     // a request of this list is running
    std::vector<std::shared_ptr<QMDubTeacherModel>> results;   // rows held
    bool firstLoadingData = true;                               // load (again) when next shown
    std::optional<std::string> footerTitle;                     // the footer's no-more-data title
    long footerState = 1;                                       // 1 more can be loaded, 3 no more data
};

class QMDubTeacherInfoViewController : public QMCommonViewController,
                                       public UICollectionViewDataSource,
                                       public UICollectionViewDelegate,
                                       public QMDubbingTeacherInfoHeaderViewDelegate,
                                       public QMDubbingSearchBarControllerDelegate,
                                       public QMDubbingTeacherOnlineButtonDelegate,
                                       public QMPopActivityViewControllerDelegate {
public:
    // Kinds of list, also the index of their paging state.
    enum : long { kAllTeachers = 0, kSavedTeachers = 1, kSearch = 2 };
    static constexpr long kPageRows = 21;
    static constexpr long kActivityType = 10002;
    static constexpr const char* kHeaderIdentifier = "HeaderView";
    static constexpr CGFloat kSwitchWidth = 160, kSwitchHeight = 40, kSwitchBottomSpace = 10;

    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<QMDubbingTeacherInfoHeaderView> headerView;
    std::array<QMDubTeacherInfoModel, 3> infoModels;
    long currentInfoType = kAllTeachers;
    long preInfoType = kAllTeachers;
    std::vector<std::shared_ptr<QMDubTeacherModel>> currentItems;
    std::shared_ptr<QMDubbingSearchBarController> searchController;
    std::string searchKeyword;
    std::shared_ptr<QMDubbingTeacherOnlineButton> onlineButton;
    std::shared_ptr<QMTeacherOnlineService> onlineService;
    std::shared_ptr<QMTeacherStatueModel> teacherStatueModel;
    bool queryTeacherIsOnlineSuccess = false;
    bool isFromPushNotification = false;
    std::shared_ptr<QMActivityService> activityservice;
    std::shared_ptr<RefreshHeader> refreshHeader;
    // The load-more footers of the main grid and of the search's result grid.
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<RefreshFooter> searchFooter;

    QMDubTeacherInfoViewController();
    ~QMDubTeacherInfoViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void queryDataWithStart(long start);
    void queryDataWithAnimation();
    // Another user logged in: his own online state and his saved teachers.
    void change_User_Login_Notification();
    void refreshTeacherOnlineInfo();
    void queryTeacherIsOnline();
    void refreshCollectionedTeacher();
    void changeToCollectedItem();
    void teacherOfflineNotification();
    // Opens the teacher application for a phone account; asks others to bind a phone first.
    void onApplyForTeacherButton();
    void pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);

    // --- header ---
    void teacherInfoHeaderViewDidClickSearch() override;
    void teacherInfoHeaderViewDidChangeTabControlValue(NSInteger index) override;
    // --- search ---
    void dubbingSearchTextDidChange(const std::string&) override {}
    void dubbingSearchDidClickSearch(const std::string& keyword) override;
    void dubbingSearchCancleSearch() override;
    // --- switch and pop-up ---
    void teacherOnlineButtonDidClick(bool) override {}
    void popActivityViewControllerClosed(const std::shared_ptr<QMActivityLocalModel>& record) override;

    // --- grids ---
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv, const std::string& kind,
                                                                                             const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath&) override {}
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    // The grid layout: three columns of width x width + 40, spacing 5, insets 10.
    static std::shared_ptr<UICollectionViewFlowLayout> flowLayout();
    // A grid over the screen's view with the teacher cell and a load-more footer.
    std::shared_ptr<UICollectionView> makeCollectionView(const std::shared_ptr<UICollectionViewFlowLayout>& layout,
                                                         std::shared_ptr<RefreshFooter>& footer);

private:
    void setupData();
    void setupView();
    void tabPageArrived(long type, const QMReply<QMList<QMDubTeacherModel>>& reply);
    void searchPageArrived(const QMReply<QMList<QMDubTeacherModel>>& reply);
    void pageFailed(long type);
    void endMainRefreshing();
    void applyFooter(const QMDubTeacherInfoModel& state);
    void layoutOnlineButton();
    bool switchFollowsDrags() const;
    void openApplication();
    void closeSearch();
};
