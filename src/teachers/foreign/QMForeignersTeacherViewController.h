#pragma once
// "老师": the first page of the teachers tab. Foreign teachers ten to a request with pull-down
// refresh and load-more, an advert row among them, the green free-minutes label on every row
// while the user has not taken the free ten-minute offer, the page's pop-up activity, and a
// teacher search laid over the whole tab. A teacher row opens the teacher's page.
#include "platform/ui/UIViewId.h"
#include "src/activities/api/QMActivityService.h"
#include "src/foundation/routes/QMAdsRoutes.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/teachers/search/QMDubbingSearchBarController.h"

#include <memory>
#include <string>
#include <vector>

class QMActionService;
class QMForeignerTeacherBaseService;
class QMForeignerTeacherModel;
class QMSearchQuery;
class RefreshFooter;
class RefreshHeader;
class UITableView;

struct QMForeignersTeacherIds {
    static constexpr UIViewId<UITableView> table{"foreignersTeacher.tableView"};
};

inline constexpr const char* kForeignersTeacherAdvertKey = "Foreigners_Teacher_Advert";

class QMForeignersTeacherViewController : public QMCommonViewController,
                                          public UITableViewDataSource,
                                          public UITableViewDelegate,
                                          public QMDubbingSearchBarControllerDelegate,
                                          public QMTopAdvertViewDelegate,
                                          public QMPopActivityViewControllerDelegate {
public:
    static constexpr long kPageRows = 10;
    static constexpr long kActivityType = 10003;
    static constexpr long kAdvertType = 1005;
    static constexpr std::size_t kAdvertIndex = 4;

    std::shared_ptr<QMForeignerTeacherBaseService> teacherBaseService;
    std::shared_ptr<QMSearchQuery> searchQuery;
    // The rows of the list: teachers, and at most one advert marker (an empty entry).
    std::vector<std::shared_ptr<QMForeignerTeacherModel>> teacherArray;
    bool isMore = true;
    bool isAttend = false;
    std::shared_ptr<QMActionService> actionService;
    std::shared_ptr<QMActivityService> activityservice;
    std::shared_ptr<QMAdvertBanner> topAdvert;   // the advert row
    std::shared_ptr<QMDubbingSearchBarController> searchController;
    long searchResultStart = 0;
    std::vector<std::shared_ptr<QMForeignerTeacherModel>> searchResultDataList;
    std::optional<std::string> searchKeyword;
    std::weak_ptr<QMCommonViewController> delegateViewController;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<RefreshFooter> searchFooter;

    void setDelegateViewController(const std::shared_ptr<QMCommonViewController>& container) { delegateViewController = container; }
    bool hasAdvertRow() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void isAttendFreeCall();
    void getResult();
    void loadmoreData();
    void headerRereshing();
    void footerRereshing();
    void teacherInfoHeaderViewDidClickSearch();
    void queryDataWithStart(long start);
    void searchResultTableViewFooterRereshing();
    void pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);

    // --- search ---
    void dubbingSearchTextDidChange(const std::string&) override {}
    void dubbingSearchDidClickSearch(const std::string& keyword) override;
    void dubbingSearchCancleSearch() override;

    // --- advert ---
    void topAdvertViewShowWithView(const std::shared_ptr<UIView>& view) override;
    void topAdvertViewHideWithView(const std::shared_ptr<UIView>& view) override;
    void topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                const std::shared_ptr<QMAdvertModel>& model) override;
    void popActivityViewControllerClosed(const std::shared_ptr<QMActivityLocalModel>& record) override;

    // --- tables (the list and the search results) ---
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

private:
    bool isSearchTable(const UITableView& table) const;
    bool networkReachable();
    void requestPage(bool loadMore);
    // The rows of a page: the teachers of a list reply, none for anything else.
    void receivePage(const std::vector<std::shared_ptr<QMForeignerTeacherModel>>& page, bool loadMore);
    void decideAdvert();
    void openAdvertRow(UITableView& table, const NSIndexPath& indexPath);
    void openTeacher(long teacherId, const std::shared_ptr<QMForeignerTeacherModel>& model);
    void closeSearch();
};
