#pragma once
// The list of one kind of community message addressed to the user: comments and replies
// (type 0), new likes (1) or new fans (2), 20 at a time from "messages_msglist". Rows open the
// work or the user they are about; in the fan list one fan or all of them can be followed.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMCommonMessageModel;
class QMLatestDubbingService;
class RefreshFooter;
class UIButton;

struct QMMessageListIds {
    static constexpr UIViewId<UITableView> list{"messageList.tableView"};
    // The fan list's "follow all".
    static constexpr UIViewId<UIButton> followAllButton{"messageList.followAllButton"};
};

class QMCommonMessageViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kPageSize = 20;
    unsigned long type = 0;
    void setType(unsigned long t) { type = t; }

    std::vector<std::shared_ptr<QMCommonMessageModel>> dataArray;
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<RefreshFooter> footer;
    std::shared_ptr<UIButton> followAllButton;   // fan list only
    std::shared_ptr<QMLatestDubbingService> latestDubbingService;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void requestMessages(bool loadMore);
    void concernUser(const std::string& userID);
    void concernAll();
    void openUserPage(const std::string& userID);

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
};
