#pragma once
// The user's groups, to hand one of them (single choice, the default) or a ticked set of them
// (multiple choice) back to the share screen that opened the picker. The picker pops itself
// before it tells its delegate; it never sends anything into a chat itself.
//
// Groups come in pages of 50 from "group_my_group_list". A failed or refused page, and the
// lack of a logged-in user, leave the loading view's failed state, whose button tries the same
// page again. The search bar above the list filters the held groups by name.
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

#include <memory>
#include <string>
#include <vector>

class QMHotGroupModel;
class QMMyGroupsModel;
class QMMyGroupsSelectViewController;
class QMStyleSheet;
class QMTeamTaskService;
class RefreshFooter;
class UIButton;
class UIImageView;
class UILabel;

// A row of the picker: the group's picture and name; in multiple choice a tick circle in the
// cell's tint sits in the editing gutter on the left.
class QMGroupSelectTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "QMGroupSelectTableViewCell";
    QMGroupSelectTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default, std::string reuseIdentifier = kIdentifier);
    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIView> tickView;
    std::shared_ptr<UILabel> tickMark;

    void updateCellInfo(const std::shared_ptr<QMHotGroupModel>& group);
    void setSelected(bool selected, bool animated = false) override;
    void setEditing(bool editing, bool animated = false) override;
    void layoutSubviews() override;

private:
    void updateTick();
};

struct QMMyGroupsSelectIds {
    static constexpr UIViewId<UITableView> table{"groupPicker.table"};
    static constexpr UIViewId<UISearchBar> searchBar{"groupPicker.searchBar"};
    static constexpr UIViewId<UIButton> confirmButton{"groupPicker.confirmButton"};
};

class QMMyGroupsSelectViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public UISearchBarDelegate {
public:
    static constexpr long kPageRows = 50;

    std::weak_ptr<QMMyGroupsSelectViewControllerDelegate> delegate;
    bool isFromDubbing = false;

    QMMyGroupsSelectViewController();
    ~QMMyGroupsSelectViewController() override;

    void setDelegate(const std::shared_ptr<QMMyGroupsSelectViewControllerDelegate>& d) { delegate = d; }
    bool isMultiSelected() const { return isMultiSelected_; }
    void setIsMultiSelected(bool multiSelected);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void doBack() override;
    // The single-choice answer to a tapped group: pop, then tell the delegate.
    void chooseGroup(const std::shared_ptr<QMHotGroupModel>& group);


    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& table, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& table, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override;
    void searchBarTextDidChange(UISearchBar& bar, const std::string& text) override;
    void searchBarSearchButtonClicked(UISearchBar& bar) override;

private:
    // true: from the first page again; false: the next page.
    void getMyGroups(bool refresh);
    void updateConfirmTitleWithCount(long count);
    void onConfirmButtonAction();
    void reloadShownGroups();
    void showLoadFailure(bool refresh);

    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMHotGroupModel>> myGroupsArray;
    std::vector<std::shared_ptr<QMHotGroupModel>> selectedGroups;
    std::shared_ptr<QMMyGroupsModel> model;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMTeamTaskService> service;
    std::shared_ptr<UIButton> confirmButton;
    std::shared_ptr<UISearchBar> searchBar;
    std::shared_ptr<RefreshFooter> footer;
    bool isMultiSelected_ = false;
    // The held groups whose name contains the search bar's text (all of them without a text).
    std::vector<std::shared_ptr<QMHotGroupModel>> shownGroups_;
};
