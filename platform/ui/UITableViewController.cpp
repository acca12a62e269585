#include "platform/ui/UITableViewController.h"

#include "platform/ui/UIWindow.h"

UITableViewController::UITableViewController(UITableViewStyle style) : style_(style) {}

UITableViewController::~UITableViewController() = default;

std::shared_ptr<UITableView> UITableViewController::tableView() { return std::dynamic_pointer_cast<UITableView>(view()); }

void UITableViewController::setTableView(const std::shared_ptr<UITableView>& tableView) {
    if (tableView) tableView->setDataSourceAndDelegate(self<UITableViewController>());
    rowsLoaded_ = false;
    setView(tableView);
}

void UITableViewController::loadView() {
    auto table = std::make_shared<UITableView>(UIScreen::mainScreen()->bounds(), style_);
    table->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    table->setDataSourceAndDelegate(self<UITableViewController>());
    setView(table);
}

bool UITableViewController::isEditing() const {
    auto table = std::dynamic_pointer_cast<UITableView>(viewIfLoaded());
    return table && table->isEditing();
}

void UITableViewController::setEditing(bool editing, bool animated) {
    if (auto table = tableView()) table->setEditing(editing, animated);
}

void UITableViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    auto table = tableView();
    if (!table) return;
    if (!rowsLoaded_) {
        rowsLoaded_ = true;
        table->reloadData();
    }
    if (clearsSelectionOnViewWillAppear) {
        for (const auto& row : table->indexPathsForSelectedRows()) table->deselectRowAtIndexPath(row, animated);
    }
}

NSInteger UITableViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return 0; }

std::shared_ptr<UITableViewCell> UITableViewController::tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return std::make_shared<UITableViewCell>();
}
