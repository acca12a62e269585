#pragma once
// The hot list, page 1 of the home tab ("热门"): popular works of the user's level, ten a page,
// with pull-down refresh and load-more. A row opens the work; its author strip the author's
// page; its follow button follows the author (after a login); its share area opens the share
// panel of five channels and "小组", which sends the work into one of the user's group chats.
// Own adverts the server places among the works open their page.
//
// Inline playback and the merging of the advert list into the rows belong to this screen too
// and are still to come: the rows shown are the rows received.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"

#include <memory>
#include <vector>

class QMHomeShowRecommendModel;
class QMHomeHotDubbingTableViewCell;
class QMHotDubModel;
class QMLatestDubbingService;
class QMShareView;
class RefreshFooter;
class RefreshHeader;

class QMHomeHotDubbingViewController : public QMCommonViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public QMMyGroupsSelectViewControllerDelegate {
public:
    enum RequestMode : unsigned long { kFirstLoad = 0, kRefresh = 1, kLoadMore = 2 };
    static constexpr long kRows = 10;

    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMHotDubModel>> dataArray;
    std::vector<std::shared_ptr<Object>> renderDataArray;
    long gotCount = 0;
    long currentLevel = 0;
    std::shared_ptr<QMHomeShowRecommendModel> shareModel;
    std::shared_ptr<QMLatestDubbingService> dubbingService;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<QMShareView> shareView;   // the panel while it is open

    // Stores the level for later requests; it does not reload.
    void setCurrentLevel(long level) { currentLevel = level; }
    // Restarts the list from its first page.
    void refrehData();
    void requestDataFromServer(unsigned long mode);
    void concernUser(const std::string& uid, const std::shared_ptr<QMHomeHotDubbingTableViewCell>& cell);
    void didClickShareTap(NSInteger row);
    void showGroupViewController();
    void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker,
                                                 const std::shared_ptr<QMHotGroupModel>& group) override;
    // The share texts of a work for a channel index (0 WeChat ... 4 QZone): (title, desc).
    static std::pair<std::string, std::string> shareTexts(const QMHomeShowRecommendModel& work, long index);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tv, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) override;

private:
    void rebuildRows();
    void endRefreshing();
    void showSharePanel(const std::shared_ptr<class QMCommonShareContent>& content, bool withGroup,
                        const std::shared_ptr<QMHomeShowRecommendModel>& work);
};
