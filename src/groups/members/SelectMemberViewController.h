#pragma once
// Inviting people into a group. The entry offers a search by nickname and four sources: the
// viewer's fans, the users he follows, people of the same city and of the same school; each
// source opens the invitation list with its type (1 to 4). The user search ("member_get_about_member"
// with type "5") lists users by nickname, each with an "邀请" button that invites that user at
// once. A new search shows the load-more footer again; the next page starts at the users held;
// "邀请" is disabled while its request runs.
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class MoreButton;
class RefreshFooter;
class UIImageView;
class UILabel;

struct SelectMemberIds {
    static constexpr UIViewId<UIButton> searchButton{"inviteEntry.searchButton"};
    static constexpr UIViewId<UITableView> table{"inviteEntry.table"};
};

class SelectMemberViewController : public QMCommonViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate {
public:
    // The sources: row icon, row text, title of the list, type sent.
    struct Source { const char* icon; const char* text; const char* title; long type; };
    static const std::vector<Source>& sources();

    std::string ids;   // the group's id
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIButton> searchButton;

    void viewDidLoad() override;
    void searchButtonTaped();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};

// A user found by nickname, with the button that invites him.
class InviteCell : public UITableViewCell {
public:
    InviteCell(UITableViewCellStyle style = UITableViewCellStyle::Default, std::string reuseIdentifier = "cell");
    std::shared_ptr<UIImageView> avatar;
    std::shared_ptr<UILabel> name;
    std::shared_ptr<MoreButton> invite;
    std::shared_ptr<Json> dd;
    std::string groupid;
    void reloadData();
    void inviteAction();
    void layoutSubviews() override;

private:
    void wire();
    bool wired_ = false;
};

struct SearchInviteIds {
    static constexpr UIViewId<UITextField> searchField{"inviteSearch.searchField"};
    static constexpr UIViewId<UIButton> searchButton{"inviteSearch.searchButton"};
    static constexpr UIViewId<UITableView> table{"inviteSearch.table"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"inviteSearch.loadMoreFooter"};
};

class SearchInviteViewController : public QMCommonViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public UITextFieldDelegate {
public:
    static constexpr long kPageSize = 20;
    std::string groupid;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    bool textFieldShouldReturn(UITextField& textField) override;
    void textFieldDidBeginEditing(UITextField& textField) override;
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void search();
    void getInfo();
    void footerRereshing();
    std::shared_ptr<UITextField> textField;
    std::shared_ptr<UIButton> searchButton;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshFooter> footer;
    std::vector<Json> dataSource;
    long start = 0;
    std::string lastSecrch;
};
