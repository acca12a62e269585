#pragma once
// The whole list behind one recommended section of group discovery, 20 groups at a time and at
// most 100: the groups of a category (type 1), groups matched to the user's tags (type 2) or
// groups picked by the operators (type 3). A row opens the group's profile.
//
// A failed first page shows the loading view's failed state, whose button asks again; a failed
// later page is a hint over the list kept. A section of unknown type shows the empty state.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMRecommondedGroupModel;
class QMStyleSheet;
class QMTeamTaskService;
class RefreshFooter;

struct QMAllRecommondedGroupsIds {
    static constexpr UIViewId<UITableView> table{"allRecommendedGroups.table"};
};

class QMAllRecommondedGroupsViewController : public QMCommonViewController,
                                             public UITableViewDataSource,
                                             public UITableViewDelegate {
public:
    static constexpr long kPageSize = 20;
    static constexpr std::size_t kMaxGroups = 100;
    enum RequestKind : unsigned long { FirstPage = 0, NextPage = 2 };

    unsigned long type = 0;
    std::string categoryID;
    std::vector<std::shared_ptr<QMRecommondedGroupModel>> groupsArray;
    std::shared_ptr<QMTeamTaskService> service;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshFooter> footer;

    // The type of a section's "module" text (0 for an unknown one).
    static unsigned long typeForModule(const std::string& module);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void queryDataWithRequestType(unsigned long kind);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
