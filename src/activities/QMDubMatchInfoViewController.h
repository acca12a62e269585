#pragma once
// A user-created dubbing contest's page: its header (cover, times, countdown, sign-up, invite
// code and participants for the creator, details) over one table with either the rank list or
// the newest works, 10 at a time. Every appearance loads afresh; replies of a load that a later
// appearance replaced are dropped. A posted work switches the page to the newest works. The
// contest is shared to outside services, or into one of the viewer's groups as a chat card.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/net/QMEndpoint.h"

#include <memory>
#include <string>
#include <vector>

class QMMatchDubBModel;
class QMMatchInfoHeaderView;
class QMMatchInfoModel;

class QMDubMatchInfoViewController : public QMCommonViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public QMMyGroupsSelectViewControllerDelegate {
public:
    static constexpr long kPageRows = 10;
    static constexpr long kRankTab = 0;
    static constexpr long kWorksTab = 1;

    QMDubMatchInfoViewController();
    ~QMDubMatchInfoViewController() override;

    // "contestId" of a link, "tyid" of a push, each as text.
    void initControllerWithParameters(const Json& parameters) override;
    void initControllerWithRemoteNotificationParameters(const Json& parameters) override;

    std::string matchId;
    std::shared_ptr<QMMatchInfoModel> matchInfoModel;
    long tabType = kRankTab;
    std::vector<std::shared_ptr<QMMatchDubBModel>> rankModelArray;
    std::vector<std::shared_ptr<QMMatchDubBModel>> matchNewDubbArray;
    unsigned long rankStart = 0;
    unsigned long workStart = 0;
    CGFloat headerHeight = 480;
    std::shared_ptr<UIView> shareView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void queryData();
    void queryMathRankData();
    void queryNewestShow();
    void loadMoreData();
    void tabChanged(long index, long previous);
    void showDCVideoList();
    void clickShare();

    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;

    void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker,
                                                 const std::shared_ptr<QMHotGroupModel>& group) override;

private:
    // The views, identified as "matchInfo.<name>".
    std::shared_ptr<QMMatchInfoHeaderView> headerView;
    std::shared_ptr<UITableView> tableView;
    // Each appearance starts a new load; replies carry the load they belong to.
    unsigned long load_ = 0;
    NSNotificationToken postedObserver_;
    void pageReply(bool rank, unsigned long load, const QMReply<QMList<QMMatchDubBModel>>& reply);
};
