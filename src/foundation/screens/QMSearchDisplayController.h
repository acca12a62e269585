#pragma once
#include "platform/core/Object.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMSearchDisplayDelegate.h"

#include <memory>
#include <string>

class UIViewController;

// A search over a search bar: it listens to the bar and reports to its delegate; the results
// table reloads whenever the delegate agrees. While active, the bar shows its cancel button.
class QMSearchDisplayController : public Object, public UISearchBarDelegate {
public:
    static std::shared_ptr<QMSearchDisplayController> create(const std::shared_ptr<UISearchBar>& bar,
                                                             const std::shared_ptr<UIViewController>& contents);
    std::shared_ptr<UISearchBar> searchBar() const { return bar_.lock(); }
    std::shared_ptr<UIViewController> searchContentsController() const { return contents_.lock(); }
    std::shared_ptr<UITableView> searchResultsTableView() const { return results_; }
    std::weak_ptr<QMSearchDisplayDelegate> delegate;
    std::weak_ptr<UITableViewDataSource> searchResultsDataSource;
    std::weak_ptr<UITableViewDelegate> searchResultsDelegate;
    // The bar's delegate (the screen) also hears every bar event.
    std::weak_ptr<UISearchBarDelegate> barDelegate;
    bool isActive() const { return active_; }
    // Deactivating ends the search as the cancel button does: the results hide, the bar
    // gives up the keyboard, its text and its cancel button, and the delegate hears that the
    // search ended.
    void setActive(bool active, bool animated);

    void searchBarTextDidBeginEditing(UISearchBar& bar) override;
    void searchBarTextDidChange(UISearchBar& bar, const std::string& text) override;
    void searchBarSearchButtonClicked(UISearchBar& bar) override;
    void searchBarCancelButtonClicked(UISearchBar& bar) override;

private:
    void endSearch();
    std::weak_ptr<UISearchBar> bar_;
    std::weak_ptr<UIViewController> contents_;
    std::shared_ptr<UITableView> results_;
    bool active_ = false;
};
