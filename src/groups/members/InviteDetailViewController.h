#pragma once
// One invitation into a group, for the invited user: the group's head (picture, name, number,
// tags, introduction), the member row leading to the member list, and the rows that accept
// ("groupMember_selfJoin") or refuse ("groupMember_selfRefuse") it. A refused answer shows
// the server's message; a successful one closes the screen two seconds later.
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class QMUnprocessMatterModel;

class InviteDetailViewController : public QMCommonViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate {
public:
    std::shared_ptr<QMUnprocessMatterModel> model;
    Json infoDict;
    Json Memberarray;
    std::shared_ptr<UITableView> tableView;
    double headView_height = 0;

    InviteDetailViewController();
    ~InviteDetailViewController() override;
    void viewDidLoad() override;
    void joinOrRefuse(bool join);
    // The head as the current group data builds it (also sets headView_height).
    std::shared_ptr<UIView> getHeadView();
    // The tag block of those tags: its height is the top of its last line.
    std::shared_ptr<UIView> getTagView(const Json& tags);

    NSInteger numberOfSectionsInTableView(UITableView& tableView) override;
    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, NSInteger section) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void getInfo();
    void getMember();
    std::shared_ptr<UIView> getIntrodution(CGFloat y);
    std::shared_ptr<UIView> getMemberView();
};
