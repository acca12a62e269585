#include "src/activities/clockin/QMClockInUsersViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/api/QMClockInService.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"

namespace {
constexpr long kClockInUsersPageRows = 20;
}

// --- cells ---

QMClockInUserTableViewCell::QMClockInUserTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    const auto css = QMStyleSheet::currentStyleSheet();
    avatarImageView = std::make_shared<UIImageView>(CGRect{15, 15, 40, 40});
    contentView()->addSubview(avatarImageView);
    nameLabel = std::make_shared<UILabel>(CGRect{67, 25, 280, 20});
    nameLabel->setFont(css->fontOfH2);
    nameLabel->setTextColor(css->color_3);
    contentView()->addSubview(nameLabel);
}

void QMClockInUserTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    avatarImageView->setFrame(CGRect{15, (size.height - 40) / 2, 40, 40});
    nameLabel->setFrame(CGRect{67, (size.height - 20) / 2, std::max(0.0, size.width - 82), 20});
}

void QMClockInUserTableViewCell::setCellWithModel(const std::shared_ptr<QMClockInUserModel>& model) {
    if (!model) return;
    UIImageView_QMDefaultPlaceholder::qm_setHeaderImageWithCircle(avatarImageView, model->avatarUrlString);
    nameLabel->setText(model->nickname);
}

QMClockInUserCollectionViewCell::QMClockInUserCollectionViewCell() : UICollectionViewCell(CGRect{0, 0, 40, 40}) {
    mainView = std::make_shared<UIView>(CGRect{0, 0, 40, 40});
    contentView()->addSubview(mainView);
    avatarImageView = std::make_shared<UIImageView>(CGRect{0, 0, 40, 40});
    avatarImageView->layer().cornerRadius = 20;
    avatarImageView->setClipsToBounds(true);
    mainView->addSubview(avatarImageView);
}

void QMClockInUserCollectionViewCell::setCellWithModel(const std::shared_ptr<QMClockInUserModel>& model) {
    if (!model) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatarImageView, model->avatarUrlString,
                                                                                     CGSizeZero);
}

// --- screen ---

void QMClockInUsersViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    showLoadingViewWithCompletedBlock(nullptr);
    queryData(kFirstLoad);
}

void QMClockInUsersViewController::setupView() {
    setTitle("今日已打卡");
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->rowHeight = 70;
    tableView->registerClass<QMClockInUserTableViewCell>(kQMClockInUserTableViewCellIdentifier);
    tableView->setDataSourceAndDelegate(self<QMClockInUsersViewController>());
    view()->insertSubview(tableView, 0);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) { page.queryData(kRefresh); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.queryData(kLoadMore); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
}

void QMClockInUsersViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (tableView) tableView->setFrame(view()->bounds());
}

void QMClockInUsersViewController::endRefreshing() {
    if (refreshHeader->isRefreshing()) refreshHeader->endRefreshing();
    if (refreshFooter->isRefreshing()) refreshFooter->endRefreshing();
}

void QMClockInUsersViewController::queryData(long kind) {
    const long start = kind == kLoadMore ? static_cast<long>(usersArray.size()) : 0;
    QMClockInService::queryClockInUserListWithStart(
        start, kClockInUsersPageRows,
        guarded(this, [kind](auto& page, const QMReply<QMClockInUserListModel>& reply) {
            page.hideLoadingView();
            page.endRefreshing();
            page.refreshFooter->resetNoMoreData();
            if (!reply.ok()) {
                if (kind == kFirstLoad) page.failedLoadingViewWithTitle(reply.msg);
                else page.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            auto list = reply.model;
            const auto users = list ? list->usersArray : std::vector<std::shared_ptr<QMClockInUserModel>>{};
            if (!users.empty()) {
                if (kind == kLoadMore) page.usersArray.insert(page.usersArray.end(), users.begin(), users.end());
                else page.usersArray = users;
                // A page shorter than the rows asked for was the last one.
                if (long(users.size()) < kClockInUsersPageRows) page.refreshFooter->endRefreshingWithNoMoreData();
                page.tableView->reloadData();
            } else if (kind == kLoadMore) {
                page.refreshFooter->endRefreshingWithNoMoreData();
            } else {
                page.emptyLoadingViewWithTitle(std::string("暂无数据"));
            }
        }),
        guarded(this, [kind](auto& page, const QMNetReply&) {
            page.hideLoadingView();
            page.endRefreshing();
            if (kind == kFirstLoad) page.failedLoadingViewWithTitle(std::string("网络异常"));
            else page.showHUDErrorMessage("网络异常");
        }));
}

NSInteger QMClockInUsersViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(usersArray.size());
}

std::shared_ptr<UITableViewCell> QMClockInUsersViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                              const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMClockInUserTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMClockInUserTableViewCellIdentifier, indexPath));
    if (cell && indexPath.row < static_cast<NSInteger>(usersArray.size())) cell->setCellWithModel(usersArray[indexPath.row]);
    return cell;
}

std::optional<CGFloat> QMClockInUsersViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) {
    return 0.1;
}

std::shared_ptr<UIView> QMClockInUsersViewController::tableViewViewForFooterInSection(UITableView&, NSInteger) {
    return std::make_shared<UIView>();
}

void QMClockInUsersViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= static_cast<NSInteger>(usersArray.size())) return;
    auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(std::to_string(usersArray[indexPath.row]->userID));
    if (!person) return;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}
