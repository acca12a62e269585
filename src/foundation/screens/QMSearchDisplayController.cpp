#include "src/foundation/screens/QMSearchDisplayController.h"

#include "platform/ui/UIViewController.h"

std::shared_ptr<QMSearchDisplayController> QMSearchDisplayController::create(
    const std::shared_ptr<UISearchBar>& bar, const std::shared_ptr<UIViewController>& contents) {
    auto controller = std::make_shared<QMSearchDisplayController>();
    controller->bar_ = bar;
    controller->contents_ = contents;
    controller->results_ = std::make_shared<UITableView>(contents ? contents->view()->bounds() : CGRectZero);
    controller->results_->setHidden(true);
    if (bar) {
        controller->barDelegate = bar->delegate;
        bar->delegate = controller;
    }
    return controller;
}

void QMSearchDisplayController::searchBarTextDidBeginEditing(UISearchBar& bar) {
    if (!active_) {
        active_ = true;
        // While the search is active its bar offers "取消", which ends it.
        bar.setShowsCancelButton(true, true);
        if (auto d = delegate.lock()) d->searchDisplayControllerWillBeginSearch();
        results_->dataSource = searchResultsDataSource;
        results_->delegate = searchResultsDelegate;
    }
    if (auto d = barDelegate.lock()) d->searchBarTextDidBeginEditing(bar);
}

void QMSearchDisplayController::searchBarTextDidChange(UISearchBar& bar, const std::string& text) {
    if (auto d = barDelegate.lock()) d->searchBarTextDidChange(bar, text);
    auto d = delegate.lock();
    if (!d || d->searchDisplayControllerShouldReloadTableForSearchString(text)) {
        results_->setHidden(text.empty());
        results_->reloadData();
    }
}

void QMSearchDisplayController::searchBarSearchButtonClicked(UISearchBar& bar) {
    if (auto d = barDelegate.lock()) d->searchBarSearchButtonClicked(bar);
}

void QMSearchDisplayController::searchBarCancelButtonClicked(UISearchBar& bar) {
    if (auto d = barDelegate.lock()) d->searchBarCancelButtonClicked(bar);
    endSearch();
}

void QMSearchDisplayController::setActive(bool active, bool) {
    if (active) {
        if (auto bar = bar_.lock()) bar->becomeFirstResponder();
        return;
    }
    endSearch();
}

void QMSearchDisplayController::endSearch() {
    if (!active_) return;
    active_ = false;
    results_->setHidden(true);
    if (auto bar = bar_.lock()) {
        bar->setText("");
        bar->setShowsCancelButton(false, true);
        bar->resignFirstResponder();
    }
    if (auto d = delegate.lock()) d->searchDisplayControllerDidEndSearch();
}
