#pragma once
// One page of the rank container: the popularity (rank type 0) or high-score (1) list of
// works for today or this week, nationwide or for a city. The first three stand on the
// podium header, the others are rows numbered from 4; the my-rank bar under the table shows
// the logged-in viewer's standing. A tap opens the work; likes on the popularity rank show at
// once and are undone, silently, when the server refuses them or they fail.
#include "src/ranks/QMRankListBaseViewController.h"

class QMBaseService;

class QMRankListViewController : public QMRankListBaseViewController {
public:
    QMRankListViewController();

    std::shared_ptr<QMBaseService> commonService;

    // Sends the like (1) or its withdrawal (0). A like that fails or is refused puts the row's
    // count and state back as they were, silently.
    void updateLikeStatusForModel(const Entry& row, long isSupport);
    void showDubbingVC(const Entry& row);
    void showDubbingViewController(const std::optional<std::string>& showID);

    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    void sendQuery(long requestStart, long rows, Reply reply, std::function<void()> failure) override;
    void setUpPage() override;
    // A refusal shows the server's words in the loading view.
    bool acceptReply(const QMNetReply& reply) override;
    // Without rows the failed look (a tap asks again); with rows they stay.
    void showFailure() override;

private:
    void showLogin();
};
