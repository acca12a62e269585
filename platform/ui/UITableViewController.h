#pragma once
// A controller whose view is a table: it makes the table (plain or grouped, the screen's
// size) when its view loads and is the table's data source and delegate. Subclasses give
// the rows in code by overriding the data source and delegate operations; the base has no
// rows. Like the platform's, it loads the table's rows when the table is about to appear
// the first time, and clears the selection every time it is about to appear unless
// clearsSelectionOnViewWillAppear is false.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

#include <memory>

class UITableViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit UITableViewController(UITableViewStyle style = UITableViewStyle::Plain);
    ~UITableViewController() override;

    UITableViewStyle style() const { return style_; }
    // The table, which is the view (loaded on first use).
    std::shared_ptr<UITableView> tableView();
    // Puts another table in as the view; the controller becomes its data source and delegate.
    void setTableView(const std::shared_ptr<UITableView>& tableView);
    bool clearsSelectionOnViewWillAppear = true;

    // Editing mode of the table.
    bool isEditing() const;
    virtual void setEditing(bool editing, bool animated);

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // No rows until a subclass gives them.
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    UITableViewStyle style_;
    bool rowsLoaded_ = false;
};
