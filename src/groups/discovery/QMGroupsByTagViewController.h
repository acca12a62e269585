#pragma once
// The groups of one category filtered by one of its tags, 20 at a time: recommended (type 0)
// or nearby (type 1, the groups of the device's city as the server's city list names it). The
// category's tag grid heads the list; once it has scrolled away a slim bar shows the chosen
// tag, and a tap on the bar drops a copy of the grid over the list. A row opens the group's
// profile.
//
// The category record is shared by the "推荐" and "附近" pages: the all-tags entry is added to
// it once, and the grids mark their choice in its tags.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/discovery/ApplyToJoinClass.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMGroupTagsTableViewCell;
class QMHotGroupModel;
class QMLBSService;
class QMStyleSheet;
class QMSwitchLocationModel;
class QMSwitchLocationService;
class QMTeamTaskService;
class QMTeamTypeModel;
class RefreshFooter;
class UIImageView;
class UILabel;

struct QMGroupsByTagIds {
    static constexpr UIViewId<UITableView> table{"groupsByTag.table"};
    static constexpr UIViewId<UIView> notice{"groupsByTag.notice"};
    static constexpr UIViewId<UILabel> noticeLabel{"groupsByTag.noticelabel"};
    static constexpr UIViewId<UIImageView> noticeIcon{"groupsByTag.noticeImageView"};
    static constexpr UIViewId<QMGroupTagsTableViewCell> tags{"groupsByTag.tags"};
    static constexpr UIViewId<QMGroupTagsTableViewCell> unfoldedTags{"groupsByTag.unfoldedTags"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"groupsByTag.loadMoreFooter"};
};

class QMGroupsByTagViewController : public QMCommonViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate {
public:
    static constexpr long kPageSize = 20;
    std::shared_ptr<QMTeamTypeModel> model;
    unsigned long type = 0;   // 0 recommended, 1 nearby

    // Stores the category, gives it the all-tags entry and measures the grid.
    void setModel(const std::shared_ptr<QMTeamTypeModel>& value);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The "创建小组" action of an empty list: asks "group_check_create"; a user who has not yet
    // bound a phone (errcode 101) gets the create-condition pop-up, any other refusal the
    // server's message; an allowed user goes on to the creation form.
    void createMakeGroup();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

private:
    void getGroupsWithCategory(const std::string& categoryId, const std::string& tagId, bool refresh);
    std::optional<std::string> getAreaIdWithCityName(const std::string& city) const;
    void setNoticeLabelTitle(const std::string& title, bool down);
    void tapNoticeLabel();
    void showUnfoldView();
    void hidenUnfoldView();

    std::vector<std::shared_ptr<QMHotGroupModel>> groupsArray;
    std::shared_ptr<QMTeamTaskService> teamTaskService;
    std::shared_ptr<QMStyleSheet> css;
    double tagCellHeight = 0;
    std::string selectedTagId;
    std::string noticeTitle;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshFooter> footer;
    std::shared_ptr<UIView> noticeView;
    std::shared_ptr<UILabel> noticelabel;
    std::shared_ptr<UIImageView> noticeImageView;
    std::string noticeImageName;
    std::shared_ptr<QMGroupTagsTableViewCell> headerView;
    std::shared_ptr<QMGroupTagsTableViewCell> unfoldView;
    bool isUnfold = false;
    std::shared_ptr<QMLBSService> lbsService;
    std::shared_ptr<QMSwitchLocationService> switchLocationService;
    std::string cityName;
    std::shared_ptr<QMSwitchLocationModel> locationModel;
    bool getLocationSuccess = false;
    bool getLocationListSuccess = false;
    QMConditionPopupPresenter conditionPopup;

    void createAllTagsArray();
    void calculateTagsCellHeight();
    void setupNoticeView();
    std::shared_ptr<QMGroupTagsTableViewCell> createUnfoldView(CGRect frame);
    void tagChosen(const std::string& categoryId, const std::string& tagId, const std::string& tagName, bool dropped);
    void locateForNearby();
};
