#include "src/activities/contests/QMAlreadyJoinListViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/activities/api/QMDubCompetitionService.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"

// ---- row ---------------------------------------------------------------------------------------

QMAlreadyTableViewCell::QMAlreadyTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    personImageView = std::make_shared<UIImageView>();
    personImageView->layer().cornerRadius = 22.5;
    personImageView->setClipsToBounds(true);
    nickName = std::make_shared<UILabel>();
    nickName->setFont(css->fontOfH2);
    nickName->setTextColor(css->color_3);
    nameId = std::make_shared<UILabel>();
    nameId->setFont(css->fontOfH4);
    nameId->setTextColor(css->color_5);
    contentView()->addSubview(personImageView);
    contentView()->addSubview(nickName);
    contentView()->addSubview(nameId);
    separatorInset = {0, 75, 0, 0};
}

void QMAlreadyTableViewCell::updateJoinPepleData(const std::shared_ptr<QMDubMatchUserModel>& model) {
    if (!model) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(personImageView, model->avatar, CGSizeMake(45, 45));
    nickName->setText(model->nickName);
    nameId->setText(format("ID:%@", model->peiyinNumber));
}

void QMAlreadyTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    personImageView->setFrame(CGRectMake(15, (b.size.height - 45) / 2, 45, 45));
    nickName->setFrame(CGRectMake(75, b.size.height / 2 - 22, b.size.width - 90, 20));
    nameId->setFrame(CGRectMake(75, b.size.height / 2 + 3, b.size.width - 90, 18));
}

// ---- list --------------------------------------------------------------------------------------

void QMAlreadyJoinListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle(format("已报名用户（%@）", detailModel ? detailModel->joinNums : std::string()));
    start = 0;
    peopleListArray.clear();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::SingleLine;
    tableView->separatorInset = {0, 70, 0, 0};
    tableView->rowHeight = 70;
    tableView->setTableFooterView(std::make_shared<UIView>());
    tableView->registerClass<QMAlreadyTableViewCell>(QMAlreadyTableViewCell::kIdentifier);
    tableView->setDataSourceAndDelegate(self<QMAlreadyJoinListViewController>());
    view()->addSubview(tableView);
    UIScrollView_Refresh::setHeader(tableView, RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& screen) {
                                        screen.requestChatRecordInfoWithType(kRefresh);
                                    })));
    UIScrollView_Refresh::setFooter(tableView, RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& screen) {
                                        screen.requestChatRecordInfoWithType(kLoadMore);
                                    })));
    if (loadingView) {
        view()->bringSubviewToFront(loadingView);
        loadingView->clickButtonBlock = guarded(this, [](auto& screen, const std::shared_ptr<Object>&) {
            screen.showLoadingViewWithCompletedBlock({});
            screen.requestChatRecordInfoWithType(kFirstLoad);
        });
    }
    showLoadingViewWithCompletedBlock({});
    requestChatRecordInfoWithType(kFirstLoad);
}

void QMAlreadyJoinListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (tableView) tableView->setFrame(view()->bounds());
}

void QMAlreadyJoinListViewController::requestChatRecordInfoWithType(long mode) {
    const QMActivityEndpoints::ContestPageParams params{detailModel ? detailModel->macthId : std::string(),
                                                        mode == kLoadMore ? long(peopleListArray.size()) : 0L,
                                                        long(kPageRows)};
    auto endRefreshing = [](QMAlreadyJoinListViewController& screen) {
        if (auto header = UIScrollView_Refresh::header(screen.tableView)) header->endRefreshing();
        if (auto footer = UIScrollView_Refresh::footer(screen.tableView)) footer->endRefreshing();
    };
    QMDubCompetitionService::getJoinMatchPersonList(
        params,
        guarded(this, [mode, endRefreshing](QMAlreadyJoinListViewController& screen, const QMReply<QMList<QMDubMatchUserModel>>& reply) {
            endRefreshing(screen);
            auto footer = UIScrollView_Refresh::footer(screen.tableView);
            if (!reply.ok()) {
                if (mode == kFirstLoad) screen.failedLoadingViewWithTitle(std::nullopt);
                else screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            const auto users = reply.rows();
            if (mode == kRefresh && footer) footer->resetNoMoreData();
            // An empty page, or one shorter than the rows asked for, was the last.
            if (long(users.size()) < long(kPageRows) && footer) footer->endRefreshingWithNoMoreData();
            if (!users.empty()) {
                if (mode != kLoadMore) screen.peopleListArray.clear();
                screen.peopleListArray.insert(screen.peopleListArray.end(), users.begin(), users.end());
                screen.start += long(users.size());
                screen.hideLoadingView();
                screen.tableView->reloadData();
            } else if (mode != kLoadMore) {
                screen.emptyLoadingViewWithTitle(std::nullopt);
            }
        }),
        guarded(this, [mode, endRefreshing](QMAlreadyJoinListViewController& screen, const QMNetReply&) {
            endRefreshing(screen);
            if (mode == kFirstLoad) screen.failedLoadingViewWithTitle(std::nullopt);
            else screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}

NSInteger QMAlreadyJoinListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(peopleListArray.size());
}

std::shared_ptr<UITableViewCell> QMAlreadyJoinListViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<QMAlreadyTableViewCell>(table.dequeueReusableCellWithIdentifier(QMAlreadyTableViewCell::kIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < peopleListArray.size()) cell->updateJoinPepleData(peopleListArray[row]);
    return cell;
}

void QMAlreadyJoinListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= peopleListArray.size()) return;
    auto page = QMRouter::to<QMPeopleRoutes>()->personHomePage(peopleListArray[row]->userID);
    if (!page) return;
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}
