#pragma once
// The leader and the administrators of one group, each row with avatar, title badge and
// nickname. Only the leader manages them here: the "添加管理员" row opens the add screen, the
// table's delete control removes an administrator, and a button on each row opens the title
// screen. Every other viewer sees the list only. The list loads each time the screen appears.
//
// A removed administrator leaves the list only once the server confirms (status 1); a refusal
// shows the server's message and keeps the row.
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class MoreButton;
class QMIconImageView;

class ManagerCell : public UITableViewCell {
public:
    ManagerCell();
    std::shared_ptr<QMIconImageView> avatar;
    std::shared_ptr<MoreButton> modify;
    std::shared_ptr<UIButton> casual;
    std::shared_ptr<UILabel> name;
    Json dict;
    std::string level;
    void reloadData();
    void layoutSubviews() override;

private:
    void modifyName();
    bool targetAdded_ = false;
};

struct GroupMangerIds {
    static constexpr UIViewId<UITableView> table{"groupAdministrators.table"};
};

class GroupMangerViewController : public QMCommonViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate {
public:
    ~GroupMangerViewController() override;
    std::string level;
    std::string groupid;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style,
                                     const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void getInfo();
    void deleteManger(const Json& member);
    void message();
    bool isLeader() const;
    void modifyName(const Json& member);

    std::shared_ptr<UITableView> tableView;
    std::vector<Json> dataSource;
    std::string uid;
};
