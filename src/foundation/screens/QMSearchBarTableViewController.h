#pragma once
// A table screen with a search bar and a search over it that reports to the screen.
#include "platform/ui/UISearchBar.h"
#include "src/foundation/screens/QMPullRefreshTableViewController.h"
#include "src/foundation/screens/QMSearchDisplayController.h"
#include "src/foundation/screens/QMSearchDisplayDelegate.h"

#include <memory>
#include <string>

class QMSearchBarTableViewController : public QMPullRefreshTableViewController,
                                       public UISearchBarDelegate,
                                       public QMSearchDisplayDelegate {
public:
    // A search bar (placeholder "搜索") and its search, not placed in the view: subclasses
    // place the bar.
    void viewDidLoad() override;

    std::shared_ptr<UISearchBar> searchBar;
    std::shared_ptr<QMSearchDisplayController> strongSearchDisplayController;

    void searchDisplayControllerWillBeginSearch() override {}
    void searchDisplayControllerDidEndSearch() override {}
    bool searchDisplayControllerShouldReloadTableForSearchString(const std::string&) override { return true; }
    void searchBarSearchButtonClicked(UISearchBar&) override {}
    void searchBarCancelButtonClicked(UISearchBar&) override {}
};
