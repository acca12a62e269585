#include "src/foundation/screens/QMSearchBarTableViewController.h"

void QMSearchBarTableViewController::viewDidLoad() {
    QMPullRefreshTableViewController::viewDidLoad();
    searchBar = std::make_shared<UISearchBar>(CGRectZero);
    searchBar->setPlaceholder("搜索");
    searchBar->delegate = self<UISearchBarDelegate>();
    searchBar->sizeToFit();
    strongSearchDisplayController = QMSearchDisplayController::create(searchBar, sharedAs<UIViewController>());
    strongSearchDisplayController->searchResultsDataSource = self<UITableViewDataSource>();
    strongSearchDisplayController->searchResultsDelegate = self<UITableViewDelegate>();
    strongSearchDisplayController->delegate = self<QMSearchDisplayDelegate>();
}
