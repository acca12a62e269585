#pragma once
// A list of users. List type 10004 is the user search: searchUserWithKeyWord loads the
// first page of "search_search_user" for a keyword.
//
// Least form: the user search the older search screen embeds, one page of rows with the
// user's name; the other lists and the rows' follow buttons are completed by the people
// feature that owns it.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMULUserModel;

class QMUserListViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kUserSearch = 10004;
    static constexpr long kRows = 20;

    QMUserListViewController(long listType, std::string targetUid);

    long listType = kUserSearch;
    std::string targetUid;
    std::string searchKeyWord;
    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMULUserModel>> users;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // For a non-empty keyword: keeps it, empties the rows and loads the first page behind
    // the busy indicator. An empty keyword does nothing.
    void searchUserWithKeyWord(const std::string& keyword);
    void clearTableView();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
