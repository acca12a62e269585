#pragma once
// Account management: whether a phone number is bound (with the screens that bind or change
// it), the password change for phone accounts, and the blacklist.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

class UILabel;

struct QMAccountManageIds {
    static constexpr UIViewId<UITableView> list{"accountManage.tableView"};
    // The phone row's "已绑定" or "未绑定".
    static constexpr UIViewId<UILabel> phoneBinding{"accountManage.bindValueLabel"};
};

class AccountManageViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    long is_mobile = 0;
    std::shared_ptr<UILabel> bindValueLabel;
    std::shared_ptr<UITableView> tableView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getUserInfoType();
    bool isPhoneAccount() const;

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    // "phone", "password" or "blacklist" for a section.
    std::string rowKind(NSInteger section) const;
    std::vector<std::shared_ptr<UILabel>> headerLabels_;
};
