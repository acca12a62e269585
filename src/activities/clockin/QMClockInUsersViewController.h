#pragma once
// "今日已打卡": today's clock-in users, 20 a page (pull down to refresh, pull up for more); a
// row opens the user's personal page. The row of round avatars on the clock-in screen uses
// QMClockInUserCollectionViewCell.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UITableView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMClockInUserModel;
class RefreshFooter;
class RefreshHeader;
class UIImageView;
class UILabel;

inline constexpr const char* kQMClockInUserTableViewCellIdentifier = "kQMClockInUserTableViewCellIdentifier";
inline constexpr const char* kQMClockInUserCollectionViewCellIdentifier = "kQMClockInUserCollectionViewCellIdentifier";

class QMClockInUserTableViewCell : public UITableViewCell {
public:
    explicit QMClockInUserTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                        std::string reuseIdentifier = kQMClockInUserTableViewCellIdentifier);
    void setCellWithModel(const std::shared_ptr<QMClockInUserModel>& model);
    void layoutSubviews() override;

    std::shared_ptr<UIImageView> avatarImageView;
    std::shared_ptr<UILabel> nameLabel;
};

class QMClockInUserCollectionViewCell : public UICollectionViewCell {
public:
    QMClockInUserCollectionViewCell();
    void setCellWithModel(const std::shared_ptr<QMClockInUserModel>& model);

    std::shared_ptr<UIView> mainView;
    std::shared_ptr<UIImageView> avatarImageView;
};

class QMClockInUsersViewController : public QMCommonViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    // Load kinds of queryData.
    enum LoadKind : long { kFirstLoad = 0, kRefresh = 1, kLoadMore = 2 };

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void setupData() {}
    void setupView();
    void queryData(long kind);

    std::shared_ptr<UITableView> tableView;
    std::vector<std::shared_ptr<QMClockInUserModel>> usersArray;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, NSInteger section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void endRefreshing();
};
