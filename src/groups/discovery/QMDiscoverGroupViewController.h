#pragma once
// The way into groups for a user looking for one: a search box over the grid of group types,
// then the server's recommended sections, each with its title, its groups and, from three groups
// on, a see-all footer. From here the user opens the group search, the groups of a type, a
// group's profile, the full list of a section, or group creation (which alone asks for a
// login). Both lists are asked for once, when the page loads; it covers itself with the loading
// view until either answers, and offers a retry when neither can be had.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMRecommondedGroupSectionModel;
class QMStyleSheet;
class QMTeamTaskService;
class QMTeamTypeModel;
class UIButton;

struct QMDiscoverGroupIds {
    static constexpr UIViewId<UITableView> table{"discoverGroups.table"};
    static constexpr UIViewId<UIButton> createButton{"discoverGroups.createButton"};
};

class QMDiscoverGroupViewController : public QMCommonViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate {
public:
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<QMTeamTaskService> service;
    std::shared_ptr<QMStyleSheet> css;
    std::vector<std::shared_ptr<QMTeamTypeModel>> typesArray;
    std::vector<std::shared_ptr<QMRecommondedGroupSectionModel>> recommondedGroupsArray;
    std::shared_ptr<UIButton> createButton;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void setupData();
    void setupView();
    void setupConstraints();
    void queryTags();
    void queryRecommondedGroup();
    void createGroupButtonClickAction();
    // The full list kind of a section's module: "categoryGroup" 1, "userTagGroup" 2,
    // "backstageGroup" 3, anything else 0.
    static unsigned long typeForModule(const std::string& module);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void loadBoth();
    // One of the two first requests ended without success: when the other has too, the loading
    // view turns to its failed state.
    void requestFailed();
    void openSection(NSInteger section);
    const QMRecommondedGroupSectionModel* sectionModel(NSInteger section) const;
    int pending_ = 0;
    bool anySucceeded_ = false;
};
