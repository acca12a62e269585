#pragma once
// The users signed up for a contest, 20 to a page, shown to its creator; a row opens the user's
// personal page. Also the row (QMAlreadyTableViewCell): round avatar, nickname and "ID:" number.
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMDubMatchUserModel;
class QMMatchInfoModel;
class UIImageView;
class UILabel;

class QMAlreadyTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "QMAlreadyTableViewCell";
    explicit QMAlreadyTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default, std::string reuseIdentifier = kIdentifier);

    std::shared_ptr<UIImageView> personImageView;
    std::shared_ptr<UILabel> nickName;
    std::shared_ptr<UILabel> nameId;

    void updateJoinPepleData(const std::shared_ptr<QMDubMatchUserModel>& model);
    void layoutSubviews() override;
};

class QMAlreadyJoinListViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr long kPageRows = 20;
    // The three ways a page is asked for.
    static constexpr long kFirstLoad = 0;
    static constexpr long kRefresh = 1;
    static constexpr long kLoadMore = 2;

    std::shared_ptr<QMMatchInfoModel> detailModel;
    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMDubMatchUserModel>> peopleListArray;
    long start = 0;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void requestChatRecordInfoWithType(long mode);

    NSInteger tableViewNumberOfRowsInSection(UITableView& table, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
};
