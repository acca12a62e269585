#pragma once
// The base of the older search screens: a search bar (an image of a field with a search button
// and the keyword field on it), a grouped result table, the rows as plain values in dataSource,
// and the logged-in user's id and token read when the view loads. Subclasses give the cells and
// what the search button does.
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class UILabel;

struct CommonViewControllerIds {
    static constexpr UIViewId<UITableView> table{"groupSearchForm.table"};
    static constexpr UIViewId<UITextField> searchField{"groupSearchForm.searchField"};
};

class CommonViewController : public QMCommonViewController,
                             public UITableViewDataSource,
                             public UITableViewDelegate,
                             public UITextFieldDelegate {
public:
    std::shared_ptr<UITableView> tableView;
    Json dataSource = Json::array();
    std::shared_ptr<UITextField> textField;
    // The placeholder label of the second bar variant.
    std::shared_ptr<UILabel> searchname;
    std::string uid;
    std::string authtoken;
    std::string groupId;

    void viewDidLoad() override;
    void initData();
    // The search bar, 50 points high and as wide as the screen's view.
    std::shared_ptr<UIView> createView();
    // A second, lighter bar variant (40 points high at y 64).
    std::shared_ptr<UIView> createSearch();
    void createTableViewwithFrame(CGRect frame);
    void otherCode();
    virtual void searchButtonTaped();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
};
