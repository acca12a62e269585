#pragma once
// The weekly hot groups, the "查找小组" page of the older groups home: under a search button,
// the grid of group types and the ranking "小组排行" of the groups with the most liveness this
// week as the server orders them, 20 a page and never more than 200, with the weekly rule
// behind an information button. One advert row stands among the groups (the sixth row, or the
// last with fewer groups); once the user closes it, it stays away for the rest of that day.
// The lists show once both the groups and the types have come.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/routes/QMAdsRoutes.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMDirectionButton;
class QMHotGroupModel;
class QMStyleSheet;
class QMTeamTaskService;
class QMTeamTypeModel;
class RefreshFooter;
class RefreshHeader;
class UISearchBar;

struct QMHotGroupsIds {
    static constexpr UIViewId<UITableView> table{"hotGroups.table"};
    static constexpr UIViewId<UIView> typesHeader{"hotGroups.typesHeader"};
    static constexpr UIViewId<QMDirectionButton> searchButton{"hotGroups.searchButton"};
    static constexpr UIViewId<RefreshHeader> refreshHeader{"hotGroups.refreshHeader"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"hotGroups.loadMoreFooter"};
};

class QMHotGroupsViewController : public QMCommonViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public QMTopAdvertViewDelegate {
public:
    static constexpr long kPageRows = 20;
    static constexpr std::size_t kMaxGroups = 200;
    static constexpr long kAdvertType = 1006;
    // Where the advert row goes among at least seven rows.
    static constexpr std::size_t kAdvertIndex = 5;
    // The user-defaults key of the day the advert was last closed.
    static constexpr const char* kAdvertHiddenDateKey = "1";
    static constexpr const char* kWeeklyRule =
        "每周一00:00周活跃度清零；榜单只显示Tovimo本周活跃度最高的前200个小组.";

    // The groups in the server's order; an empty entry marks the advert row (at most one).
    std::vector<std::shared_ptr<QMHotGroupModel>> groupsArray;
    std::vector<std::shared_ptr<QMTeamTypeModel>> typesArray;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIView> sectionOneHeaderView;
    std::shared_ptr<QMDirectionButton> searchButton;
    std::shared_ptr<UISearchBar> searchBar;   // never made
    std::shared_ptr<QMAdvertBanner> advert;   // the advert row
    std::shared_ptr<QMTeamTaskService> teamTaskService;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMStyleSheet> styleSheet;
    std::shared_ptr<RefreshHeader> header;
    std::shared_ptr<RefreshFooter> footer;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getHotGroups(bool firstPage);
    void getGroupTypes();
    // The weekly rule in an alert.
    void introductionGroup();
    void createSearchHeader();
    void addTableViewHeaderAndFooter();
    void setupConstraints();
    void searchButtonTaped();
    void didClickSearchButton();
    bool searchBarShouldBeginEditing();
    // Pushes with animation, the tab bar hidden.
    void pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated);
    void groupTagTapedFun();
    void footerRereshing();
    CGRect getRectwithtext(const std::string& text);

    // The groups held, the advert row not counted.
    std::size_t groupCount() const;
    bool holdsAdvertRow() const;

    void topAdvertViewShowWithView(const std::shared_ptr<UIView>& view) override;
    void topAdvertViewHideWithView(const std::shared_ptr<UIView>& view) override;
    void topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                const std::shared_ptr<QMAdvertModel>& model) override;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

private:
    void endRefreshing();
    void checkAdvert();
    std::shared_ptr<UITableViewCell> advertCell_;
    bool appeared_ = false;
};
