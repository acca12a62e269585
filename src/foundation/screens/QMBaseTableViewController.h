#pragma once
// A screen whose content is one table: the base owns a table that fills the screen (less the
// tab bar on a tab's first screen) and answers it from one list of rows. The table follows
// the view's size, so it stays as tall as the view once the view is laid out below the bars.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

struct QMBaseTableIds {
    static constexpr UIViewId<UITableView> list{"baseTable.tableView"};
};

class QMBaseTableViewController : public QMCommonViewController,
                                  public UITableViewDelegate,
                                  public UITableViewDataSource {
public:
    // Adds the table above the (hidden) loading overlay.
    void viewDidLoad() override;

    // Made on first use: the view's bounds, less the tab bar when the screen is the first of
    // its stack, with `tableViewStyle`; the screen is its delegate and data source.
    std::shared_ptr<UITableView> tableView();
    UITableViewStyle tableViewStyle = UITableViewStyle::Plain;
    // The rows.
    std::vector<std::shared_ptr<Object>>& dataSource() { return dataSource_; }
    // Subclasses load their data here.
    virtual void loadDataSource() {}

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    // The base has no cells; every subclass with rows supplies its own.
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;

private:
    std::shared_ptr<UITableView> tableView_;
    std::vector<std::shared_ptr<Object>> dataSource_;
};
