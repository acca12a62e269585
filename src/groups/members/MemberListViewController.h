#pragma once
// The invitation list of one source (1 fans, 2 followed users, 3 same city, 4 same school): the
// source's users 20 at a time, searchable by name, chosen by several at once and invited with
// one request. The chosen users' avatars gather in a strip at the bottom and "确定(n/40)" counts
// them; a 41st choice is refused with "最多选择40人". Users whose app version is below 3.2
// cannot be chosen. A successful invitation closes the list.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class RefreshFooter;
class UIImageView;
class UILabel;

// One user of the list: avatar, name, sex, works, fans and school.
class memberListCell : public UITableViewCell {
public:
    memberListCell(UITableViewCellStyle style = UITableViewCellStyle::Default, std::string reuseIdentifier = "member");
    std::shared_ptr<UIImageView> avatar;
    std::shared_ptr<UILabel> name;
    std::shared_ptr<UIImageView> sex;
    std::shared_ptr<UILabel> peiyin;
    std::shared_ptr<UILabel> fensi;
    std::shared_ptr<UILabel> local;
    std::shared_ptr<Json> dict;
    void reloadData();
};

struct MemberListIds {
    static constexpr UIViewId<UITableView> table{"memberList.table"};
    static constexpr UIViewId<UITableView> picked{"memberList.picked"};
    static constexpr UIViewId<UIView> pickedBar{"memberList.pickedBar"};
    static constexpr UIViewId<UITextField> searchField{"memberList.searchField"};
    static constexpr UIViewId<UILabel> placeholder{"memberList.placeholder"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"memberList.loadMoreFooter"};
    // On the navigation bar while the screen shows; its title counts the chosen users.
    static constexpr UIViewId<UIButton> confirmButton{"memberList.rightButtonItem"};
};

class MemberListViewController : public QMCommonViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public UITextFieldDelegate {
public:
    static constexpr long kPageSize = 20;
    static constexpr std::size_t kMaxChosen = 40;
    static constexpr const char* kIdleTitle = "     确定";

    std::string groupid;
    long type = 0;

    // Whether a user's app version lets him be invited (3.2 or later).
    static bool canBeChosen(const Json& user);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    bool textFieldShouldReturn(UITextField& textField) override;
    void textFieldDidBeginEditing(UITextField& textField) override;
    void textFieldDidEndEditing(UITextField& textField) override;
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<bool> tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<NSIndexPath> tableViewWillSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void getInfo();
    void footerRereshing();
    void searchButtonTaped();
    void next();
    void createSearch();
    void initData();
    void createTableView();
    void createNavigationItem();
    void createNotificationCenter();
    void addOrDelete();
    void placeBar(CGFloat y);
    void inviteMembers(const std::string& uids);
    void showPlaceholder(bool show);

    std::vector<Json> dataSource;
    long start = 0;
    // The chosen users in the order chosen (equal dictionaries count once).
    std::vector<Json> selectedArray;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UITableView> horiTableView;
    std::shared_ptr<UIView> backsView;
    std::shared_ptr<UITextField> textField;
    std::shared_ptr<UILabel> placeholderLabel;
    std::shared_ptr<UIImageView> imicon;
    std::shared_ptr<UIButton> rightButtonItem;
    std::shared_ptr<UILabel> emptyLabel;
    std::shared_ptr<RefreshFooter> footer;
    CGFloat original_height = 0;
    NSNotificationToken showObserver_, hideObserver_, frameObserver_;
};
