#include "src/foundation/screens/QMBaseTableViewController.h"

#include "platform/ui/UITabBarController.h"

void QMBaseTableViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->addSubview(tableView());
}

std::shared_ptr<UITableView> QMBaseTableViewController::tableView() {
    if (tableView_) return tableView_;
    CGRect frame = view()->bounds();
    // A tab's first screen sits above the tab bar; pushed screens cover it.
    auto nav = navigationController();
    if (!nav || nav->viewControllers().size() < 2) {
        if (auto tabs = tabBarController()) frame.size.height -= tabs->tabBar()->frame().size.height;
    }
    tableView_ = std::make_shared<UITableView>(frame, tableViewStyle);
    markView(*tableView_, QMBaseTableIds::list);
    // The view is laid out below the bars after it loads; the table keeps its distance from
    // the view's bottom, so a pushed screen's last rows do not sit under the bar.
    tableView_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView_->setDataSourceAndDelegate(self<QMBaseTableViewController>());
    return tableView_;
}

NSInteger QMBaseTableViewController::numberOfSectionsInTableView(UITableView&) { return 1; }

NSInteger QMBaseTableViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataSource_.size());
}

std::shared_ptr<UITableViewCell> QMBaseTableViewController::tableViewCellForRowAtIndexPath(UITableView&,
                                                                                          const NSIndexPath&) {
    return nullptr;
}
