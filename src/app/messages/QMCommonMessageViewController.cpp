#include "src/app/messages/QMCommonMessageViewController.h"

#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/app/api/QMCommonMessageModel.h"
#include "src/app/messages/QMCommonMessageTableViewCell.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/api/QMUserListService.h"
#include "src/ranks/api/QMLatestDubbingService.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <cstdlib>
#include <set>

void QMCommonMessageViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    auto me = self<QMCommonMessageViewController>();
    latestDubbingService = std::make_shared<QMLatestDubbingService>();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMMessageListIds::list);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;   // fills the view below the bar
    tableView->rowHeight = 70;
    tableView->setBackgroundColor(css->color_8);
    tableView->separatorInset = {0, 80, 0, 0};
    tableView->setTableFooterView(std::make_shared<UIView>(CGRect{0, 0, view()->bounds().size.width, 0.1}));
    tableView->registerClass(kQMCommonMessageTableViewCellIdentifier, &QMCommonMessageTableViewCell::make);
    tableView->setDataSourceAndDelegate(me);
    view()->addSubview(tableView);
    footer = RefreshFooter::footerWithRefreshingBlock(
        guarded(this, [](QMCommonMessageViewController& screen) { screen.requestMessages(true); }));
    UIScrollView_Refresh::setFooter(tableView, footer);

    if (type == 2) {
        followAllButton = UIButton::buttonWithType(UIButtonType::Custom);
        markView(*followAllButton, QMMessageListIds::followAllButton);
        followAllButton->setFrame({0, 0, 70, 44});
        followAllButton->setTitle("全部关注");
        followAllButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
        followAllButton->titleLabel()->setFont(css->fontOfH2);
        followAllButton->setTitleColor(css->color_1);
        followAllButton->setTitleColor(css->color_2, UIControlStateHighlighted);
        followAllButton->setTitleColor(css->color_7, UIControlStateDisabled);
        followAllButton->addTarget(me, &QMCommonMessageViewController::concernAll, UIControlEventTouchUpInside);
        setRightBarButtonItem(std::make_shared<UIBarButtonItem>(followAllButton));
    }
    // The failed state's button asks for the first page again.
    loadingView->clickButtonBlock = guarded(this, [](QMCommonMessageViewController& screen, const std::shared_ptr<Object>&) {
        screen.showLoadingViewWithCompletedBlock({});
        screen.requestMessages(false);
    });
    showLoadingViewWithCompletedBlock({});
    requestMessages(false);
}

void QMCommonMessageViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    }
}

void QMCommonMessageViewController::requestMessages(bool loadMore) {
    const long start = loadMore ? long(dataArray.size()) : 0;
    QMSystemMessageService::getMessageWithType(
        type, start, kPageSize,
        guarded(this, [loadMore](QMCommonMessageViewController& screen, const QMReply<QMList<QMCommonMessageModel>>& reply) {
            screen.hideLoadingView();
            screen.footer->endRefreshing();
            if (!reply.ok()) {
                if (!loadMore) screen.failedLoadingViewWithTitle(reply.msg);
                else screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            auto page = reply.rows();
            if (screen.type == 0)
                for (const auto& message : page) message->splitComment();
            if (!page.empty() && long(page.size()) < kPageSize) screen.footer->endRefreshingWithNoMoreData();
            if (!page.empty()) {
                screen.dataArray.insert(screen.dataArray.end(), page.begin(), page.end());
                screen.tableView->reloadData();
            } else if (!loadMore) {
                static const char* const titles[] = {"您暂时还没有评论回复", "您暂时还没有新增点赞", "您暂时还没有新增粉丝"};
                screen.loadingView->emptyWithTitle(std::string(titles[screen.type <= 2 ? screen.type : 0]), std::nullopt,
                                                   UIImage::imageNamed("new_img_empty"));
                if (screen.followAllButton) screen.followAllButton->setEnabled(false);
            }
        }),
        guarded(this, [loadMore](QMCommonMessageViewController& screen, const QMNetReply&) {
            screen.hideLoadingView();
            screen.footer->endRefreshing();
            if (!loadMore) screen.failedLoadingViewWithTitle(std::string("fail"));
            else screen.showHUDHintWithText("fail");
        }));
}

void QMCommonMessageViewController::concernUser(const std::string& userID) {
    MobClick::event("tab_info_new_fans_follow");
    latestDubbingService->concernUserWithUserID(
        userID, true,
        guarded(this, [userID](QMCommonMessageViewController& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            for (const auto& message : screen.dataArray)
                if (message->userID == userID) message->isFollowing = 1;
            screen.tableView->reloadData();
        }),
        [](const QMNetReply&) {});
}

void QMCommonMessageViewController::concernAll() {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const auto& message : dataArray) {
        if (message->isFollowing.value_or(0) != 0) continue;
        if (seen.insert(message->userID).second) ids.push_back(message->userID);
    }
    if (ids.empty()) {
        showHUDHintWithText("已经全部关注");
        return;
    }
    QMUserListService::concernAllWithUsers(
        ids,
        guarded(this, [seen](QMCommonMessageViewController& screen, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                screen.showHUDHintWithText("关注失败");
                return;
            }
            screen.showHUDHintWithText("关注成功");
            for (const auto& message : screen.dataArray)
                if (seen.count(message->userID)) message->isFollowing = 1;
            screen.tableView->reloadData();
        }),
        guarded(this, [](QMCommonMessageViewController& screen, const QMNetReply&) {
            screen.showHUDHintWithText("关注失败");
        }));
}

void QMCommonMessageViewController::openUserPage(const std::string& userID) {
    auto page = QMPersonHomePageViewController::create(userID);
    if (!page) return;
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

NSInteger QMCommonMessageViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(dataArray.size());
}

std::shared_ptr<UITableViewCell> QMCommonMessageViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                            const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMCommonMessageTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMCommonMessageTableViewCellIdentifier, indexPath));
    cell->setModel(dataArray[std::size_t(indexPath.row)]);
    cell->setCommentLabelHidden(type != 0);
    cell->setConcernBlock(guarded(this, [](QMCommonMessageViewController& screen, const std::string& userID) { screen.concernUser(userID); }));
    cell->setTouchAvatarBlock(guarded(this, [](QMCommonMessageViewController& screen, const std::string& userID) { screen.openUserPage(userID); }));
    return cell;
}

std::optional<CGFloat> QMCommonMessageViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto& message = dataArray[std::size_t(indexPath.row)];
    if (type == 0 && message->heightNumber) return *message->heightNumber;
    return 70;
}

void QMCommonMessageViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto& message = dataArray[std::size_t(indexPath.row)];
    if (message->type == 2) {
        openUserPage(message->extendID);
        return;
    }
    auto work = QMRouter::to<QMWorksRoutes>()->workDetail(std::atol(message->extendID.c_str()), 0, false);
    if (auto nav = navigationController()) nav->pushViewController(work, true);
}
