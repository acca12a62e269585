#pragma once
// "加群设置": the leader or an administrator decides who may join: anyone (-1), anyone after
// verification, optionally only users with at least N dubbing works (N, 0 for none), or
// nobody (-2). The choice is saved when the user leaves; the screen closes once the server
// accepts it.
//
// The value saved is always the one the screen shows: the checked row, and for the
// verification row the number in the field. Leaving with the value the group already has
// sends nothing. A refusal shows the server's message; after a reported failure the next back
// tap leaves without saving.
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMEditGroupInfo;
class QMHotGroupModel;

struct QMEnterGroupSettingIds {
    static constexpr UIViewId<UITableView> table{"groupJoinSetting.tableview"};
    static constexpr UIViewId<UITextField> countField{"groupJoinSetting.textfield"};
    // A row's check, selected on the row chosen.
    static constexpr UIViewId<UIButton> check{"groupJoinSetting.selectedButton"};
};

class QMEnterGroupSettingTableViewCell : public UITableViewCell {
public:
    QMEnterGroupSettingTableViewCell();
    std::shared_ptr<UIButton> selectedButton;
    std::shared_ptr<UILabel> limitLabel;
    std::shared_ptr<UILabel> singleline;
    std::function<void(QMEnterGroupSettingTableViewCell&)> selectedBlock;
    NSInteger row = 0;
    void layoutSubviews() override;

private:
    void selectedButtonTapped();
    bool targetAdded_ = false;
};

class QMEnterGroupSettingViewController : public QMCommonViewController,
                                          public UITableViewDataSource,
                                          public UITableViewDelegate,
                                          public UITextFieldDelegate {
public:
    std::shared_ptr<QMHotGroupModel> groupModel;

    void viewDidLoad() override;
    void doBack() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void textFieldDidBeginEditing(UITextField& textField) override;

private:
    void selectRow(NSInteger row);
    std::vector<std::string> dataArray;
    std::shared_ptr<UITextField> textfield;
    long limitDubbingCount = 0;
    std::shared_ptr<QMEditGroupInfo> editInfoServer;
    std::shared_ptr<UITableView> tableview;
    // The row whose check is on (-1: none).
    void textFieldDidChange();
    void touchedOutside();
    // The value the checked row and the number show.
    long shownValue() const;
    NSInteger checkedRow_ = -1;
    long originalValue_ = 0;
    bool leaveWithoutSaving_ = false;
    bool saving_ = false;
};
