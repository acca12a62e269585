#pragma once
// The activity list: every activity of the server in its order, with one "往期活动" header row
// before the first ended activity, and the sign-in activity's row on top while the screen holds
// one. A tap acts by state and type (pay a recharge offer through Alipay, claim an offer, open
// a web page); a logged-out user is sent to the login screen instead.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMActivityModel;
class QMActivitySinInModel;
class QMStyleSheet;
class QMThirdPartPayService;
class RefreshFooter;
class RefreshHeader;

struct QMActivityListIds {
    static constexpr UIViewId<UITableView> list{"activityList.tableView"};
};

class QMActivityListViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void reloadData();
    void reloadSinInData();
    void selectedActivity(long index);
    void joinActivity();
    void joinSinInActivity();
    // The title's height in the 17-point system font within W - 140, at most two lines (43).
    static float getTitleHeightWithModel(const QMActivityModel& activity);
    // "MM月dd日-MM月dd日" of the begin and end times, in the device's zone.
    static std::string getMessageDateString(const QMActivityModel& activity);

    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMActivityModel>> resutls;
    std::shared_ptr<QMStyleSheet> styleSheet;
    std::shared_ptr<QMActivityModel> selectedActivityModel;
    std::shared_ptr<QMActivitySinInModel> activitySinInModel;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    // The activity of a row (the sign-in row, when shown, is row 0).
    std::shared_ptr<QMActivityModel> activityAtRow(NSInteger row) const;
    long indexOfRow(NSInteger row) const { return activitySinInModel ? static_cast<long>(row) - 1 : static_cast<long>(row); }
    bool requireLogin();
    void openWebPage(const QMActivityModel& activity, bool withShare);
    void openSignInPage();
    std::shared_ptr<UITableViewCell> headerCell(UITableView& tableView);
    std::shared_ptr<QMThirdPartPayService> payService_;
};
