#pragma once
// A plain host for the recording screen's sentence cells: one table whose rows are the test's
// cells.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"
#include "src/studio/recording/QMDubbingTableViewCell.h"

#include <memory>
#include <vector>

class SentenceCellHost : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    std::shared_ptr<UITableView> table;
    std::vector<std::shared_ptr<QMDubbingTableViewCell>> cells;
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        table = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
        table->rowHeight = 180;
        table->setDataSourceAndDelegate(sharedAs<SentenceCellHost>());
        view()->addSubview(table);
    }
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override { return NSInteger(cells.size()); }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        return cells[std::size_t(ip.row)];
    }
};
