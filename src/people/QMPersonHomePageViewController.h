#pragma once
// The personal page of another user: a cover header with picture, name, marks and follow and
// fan counts, three tabs (works, info, album) in one table, and a bottom bar with follow,
// private message and, for teachers, a teacher-page button; a "more" bubble offers the
// blacklist and the report page.
//
// Opened by user id from many screens. The logged-in user's own id makes no screen (create
// answers nothing), so callers push nothing for it; the own page is the personal centre.
//
// Loading: the profile ("member_index"), then the pinned works and a first page of 30 works;
// the info modules (only with the review-status switch on) and the album load when their tab
// is first chosen. Every tab keeps its data and paging for the life of the page; replies
// always update the model, while footer, indicator and reload follow the selected tab only.
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class PopTipView;
class QMOtherPersonHomePagePersonModel;
class QMCMTabControlView;
class QMDirectionButton;
class QMPersonHomePageHeaderView;
class QMPersonHomePageViewModel;
class RefreshFooter;
class UIActivityIndicatorView;
class UIBarButtonItem;
class UIButton;
class UIImage;
class UILabel;

struct QMPersonHomeIds {
    static constexpr UIViewId<UILabel> titleLabel{"personHome.titleLabel"};
    static constexpr UIViewId<UITableView> tableView{"personHome.tableView"};
    static constexpr UIViewId<QMPersonHomePageHeaderView> headerView{"personHome.headerView"};
    static constexpr UIViewId<QMCMTabControlView> tabControlView{"personHome.tabControlView"};
    static constexpr UIViewId<UIActivityIndicatorView> activeView{"personHome.activeView"};
    static constexpr UIViewId<QMDirectionButton> attentionButton{"personHome.attentionButton"};
    static constexpr UIViewId<QMDirectionButton> privateMessageButton{"personHome.privateMessageButton"};
    static constexpr UIViewId<UIButton> teacherHomeButton{"personHome.teacherHomeButton"};
    static constexpr UIViewId<QMDirectionButton> addBlackListButton{"personHome.addBlackListButton"};
    static constexpr UIViewId<QMDirectionButton> reportButton{"personHome.reportButton"};
    static constexpr UIViewId<UIButton> rightButton{"personHome.rightButton"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"personHome.loadMoreFooter"};
};

class QMPersonHomePageViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public UIActionSheetDelegate,
                                       public UIAlertViewDelegate {
public:
    // initWithUserID: nothing for the logged-in user's own id (whole ids compared as text).
    static std::shared_ptr<QMPersonHomePageViewController> create(const std::string& userID);
    // A numeric id becomes its decimal text first.
    static std::shared_ptr<QMPersonHomePageViewController> create(long long userID);
    explicit QMPersonHomePageViewController(std::string userID);
    ~QMPersonHomePageViewController() override;

    const std::string& userID() const { return userID_; }
    // Set by the foreign-teacher page: its teacher-page button then goes back one screen.
    bool isForeignCenterEntrance = false;
    // Set when the page is opened from another person page's group rows.
    bool isFromPersonHomePage = false;

    long tabType = 0;
    long workStart = 0;
    long albumStart = 0;
    std::shared_ptr<QMPersonHomePageViewModel> viewModel;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<QMDirectionButton> privateMessageButton;
    std::shared_ptr<PopTipView> popTipView;
    std::shared_ptr<UIBarButtonItem> rightBarItem;

    // Header height for a screen W wide: max(W × 8 / 15, 200) + 45; the title and floating
    // strip show from y = that height − 45 − 64.
    static CGFloat titleThreshold(CGFloat screenWidth);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // --- loading and tabs ---
    void loadMoreData();
    void tabControlViewDidChangeSelectedIndex(NSInteger selectedIndex, NSInteger prevSelectedIndex);

    // --- actions ---
    void onAddAttentionButton(const std::shared_ptr<Object>& sender);
    void addFansWithUid(const std::string& uid);
    void deleteFansWithUid(const std::string& uid);
    void followingChanged(QMOtherPersonHomePagePersonModel& person, long following);
    void showAttention();
    void showNoAttention();
    void updateAttentionButtonStatusWithFollowing(long following, long followed);
    void onPrivateMessageButton(const std::shared_ptr<Object>& sender);
    void pushToChatViewController();
    void onTeacherHomeButton(const std::shared_ptr<Object>& sender);
    void showBlackView();
    void hideBlackView();
    void onAddBlackListButton(const std::shared_ptr<Object>& sender);
    void addToBlackList();
    void removeFromBlackList();
    void onReportButton(const std::shared_ptr<Object>& sender);
    void onFansListButton(const std::shared_ptr<Object>& sender);
    void onFollowListButton(const std::shared_ptr<Object>& sender);
    void showHeaderBigImage(const std::shared_ptr<UIImage>& image);
    // The large picture's address: the last path segment loses its last "-" piece when that
    // piece holds a "w" (".../123-w100.jpg" → ".../123"); otherwise the URL as given.
    static std::string bigImageUrlFromIconUrl(const std::string& iconUrl);
    void showAlbumVCWithStartIndex(NSInteger index);
    void onShowMadeStrategyList();
    void onShowBoughtStrategyList();
    void onShowGroupList();
    void onShowCourseList();
    void onShowHostCompetitionList();

    // --- table ---
    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) override;

private:
    // The views (marked with QMPersonHomeIds).
    std::shared_ptr<QMPersonHomePageHeaderView> headerView;
    std::shared_ptr<QMCMTabControlView> tabControlView;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIView> bottomContentView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIButton> teacherHomeButton;
    std::shared_ptr<UIView> blackContentView;
    std::shared_ptr<QMDirectionButton> addBlackListButton, reportButton;
    std::shared_ptr<UIButton> rightButton;
    std::shared_ptr<UIActivityIndicatorView> activeView;
    std::shared_ptr<QMDirectionButton> attentionButton;

    void setupData();
    void setupViews();
    void setupBottomView();
    void layoutBottomView();
    void setupBlackView();
    void queryPersonInfo();
    void queryTopWorks();
    void queryWorks();
    void queryAlbum();
    void queryModules();
    void applyScrollOffset(CGFloat y);
    void sendBlackRequest(bool add);
    void endFooter(bool noMoreData);
    void pushScreen(const std::shared_ptr<UIViewController>& screen);
    void makeBarSeeThrough();
    void restoreBar();
    std::string userID_;
    // The bar's own background while this page makes it see-through.
    struct SavedBar {
        std::optional<UIColor> tint, background;
        std::shared_ptr<UIImage> image;
    };
    std::optional<SavedBar> savedBar_;
};
