#pragma once
// The clock-in rank of learners for one area (nationwide or a city), the third page of the
// rank container: the first three on the podium, the places from 4 on as rows with their
// clock-in days, and the my-rank bar with the viewer's own standing. Twenty entries at a time;
// a tap on a learner opens his personal page. The container sets the rank type (2), the area
// and the rules block; the screen has no navigation items of its own and sends no period.
#include "src/ranks/QMRankListBaseViewController.h"

class QMUserRankListViewController : public QMRankListBaseViewController {
public:
    QMUserRankListViewController() { rankType = 2; }

    // The personal page of the user, pushed with the tab bar hidden; nothing for the viewer's
    // own id.
    void showUserHomePageWithUID(const std::string& uid);

    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    // The clock-in rank has no period: only the area decides whether a reply is still wanted.
    Choice currentChoice() const override { return {0, areaID}; }
    void sendQuery(long requestStart, long rows, Reply reply, std::function<void()> failure) override;
    void setUpPage() override;
};
