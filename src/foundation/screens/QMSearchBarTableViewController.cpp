#include "src/foundation/screens/QMSearchBarTableViewController.h"

void QMSearchBarTableViewController::viewDidLoad() {
    QMPullRefreshTableViewController::viewDidLoad();
    searchBar = std::make_shared<UISearchBar>(CGRectZero);
    searchBar->setPlaceholder("搜索");
    searchBar->delegate = std::dynamic_pointer_cast<UISearchBarDelegate>(shared_from_this());
    searchBar->sizeToFit();
    strongSearchDisplayController = QMSearchDisplayController::create(searchBar, sharedAs<UIViewController>());
    strongSearchDisplayController->searchResultsDataSource =
        std::dynamic_pointer_cast<UITableViewDataSource>(shared_from_this());
    strongSearchDisplayController->searchResultsDelegate =
        std::dynamic_pointer_cast<UITableViewDelegate>(shared_from_this());
    strongSearchDisplayController->delegate = std::dynamic_pointer_cast<QMSearchDisplayDelegate>(shared_from_this());
}
