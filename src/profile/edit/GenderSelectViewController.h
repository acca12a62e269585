#pragma once
// "修改性别": the two genders with a check on the one the user has; a tap saves at once
// ("user_edit_member" with "sex" 1 or 2). A reply with a status other than 0 or 403 is taken:
// the user store gets the value and the screen goes back. 0 shows the server's message with the
// error mark, 403 (the account no longer valid) shows nothing as saved and stores nothing, and a
// failed request shows the load-failed hint; the screen stays in each case.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

struct QMGenderSelectIds {
    // The two rows; the one chosen carries the check mark.
    static constexpr UIViewId<UITableViewCell> male{"genderSelect.maleCell"};
    static constexpr UIViewId<UITableViewCell> female{"genderSelect.femaleCell"};
};

class GenderSelectViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    std::string valueString;   // "男" or "女": the row marked when the screen appears
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UITableViewCell> maleCell, femaleCell;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void upDateUserInfo(const std::string& value);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
