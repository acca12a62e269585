#include "src/app/messages/QMMessageCenterViewController.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/ads/api/QMAdvertWebPage.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/app/messages/QMCommonMessageViewController.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/im/QMMessageCenterSystemTableViewCell.h"
#include "src/app/messages/QMMipoChatViewController.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/im/api/QMIMManager.h"
#include "src/net/QMLoginManager.h"
#include "src/profile/api/QMPersonCenterService.h"

void QMMessageCenterViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setUpScreen();
    loadingView->clickButtonBlock = guarded(this, [](QMMessageCenterViewController& screen, const std::shared_ptr<Object>&) {
        screen.setUpScreen();
        screen.requestCounts();
        if (auto selected = screen.tableView->indexPathForSelectedRow()) screen.tableView->deselectRowAtIndexPath(*selected, true);
    });
}

void QMMessageCenterViewController::setUpScreen() {
    auto css = QMStyleSheet::currentStyleSheet();
    setTitle("我的消息");
    view()->setBackgroundColor(css->color_8);
    service = std::make_shared<QMPersonCenterService>();
    auto me = self<QMMessageCenterViewController>();
    if (advertView) advertView->removeFromSuperview();
    if (tableView) tableView->removeFromSuperview();
    advertHeight_ = 0;
    advertView = QMTopAdvertView::create();
    advertView->setDelegate(me);
    view()->addSubview(advertView);
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMMessageCentreIds::list);
    tableView->rowHeight = 70;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->registerClass(kQMMessageCenterSystemTableViewCellIdentifier, &QMMessageCenterSystemTableViewCell::make);
    tableView->setDataSourceAndDelegate(me);
    view()->addSubview(tableView);
    viewDidLayoutSubviews();
    showLoadingViewWithCompletedBlock({});
    loadAdvertLater();
}

void QMMessageCenterViewController::loadAdvertLater() {
    RunLoop::main().postAfter(1.0, guarded(this, [](QMMessageCenterViewController& screen) {
        if (screen.advertView) screen.advertView->loadAdvertWithType(kAdvertPosition);
    }));
}

void QMMessageCenterViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (!advertView || !tableView) return;
    const CGRect bounds = view()->bounds();
    advertView->setFrame({0, 0, bounds.size.width, advertHeight_});
    tableView->setFrame({0, advertHeight_, bounds.size.width, bounds.size.height - advertHeight_});
}

void QMMessageCenterViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    requestCounts();
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    }
    auto& center = NSNotificationCenter::defaultCenter();
    if (!commentToken_) {
        commentToken_ = center.addObserver(kNoticeTagRecieveComment, guarded(this, [](QMMessageCenterViewController& screen, const NSNotification&) {
            if (!screen.model) return;
            screen.model->commentCount += 1;
            screen.tableView->reloadData();
        }));
    }
    if (!mipoToken_) {
        mipoToken_ = center.addObserver(kNoticeTagMipoMan, guarded(this, [](QMMessageCenterViewController& screen, const NSNotification&) {
            if (!screen.model) return;
            screen.model->systemCount += 1;
            screen.tableView->reloadData();
        }));
    }
}

void QMMessageCenterViewController::requestCounts() {
    service->getMessageCenterInfoWithSuccess(
        guarded(this, [](QMMessageCenterViewController& screen, const QMReply<QMMessageCenterMainModel>& reply) {
            screen.hideLoadingView();
            auto counts = reply.ok() ? reply.model : nullptr;
            if (!counts) {
                screen.loadingView->failed();
                return;
            }
            counts->systemCount = QMMessageCenterSystemModel::unreadCount(counts->systemModel);
            screen.model = counts;
            screen.tableView->reloadData();
        }),
        guarded(this, [](QMMessageCenterViewController& screen, const QMNetReply&) {
            screen.hideLoadingView();
            screen.loadingView->failed();
        }));
}

NSInteger QMMessageCenterViewController::rowCount() const {
    const Json reviewed = NSUserDefaults::standardUserDefaults()->objectForKey("kQMAppNotReviewStatusKey");
    return !isNull(reviewed) && boolValue(reviewed) ? 4 : 3;
}

void QMMessageCenterViewController::topAdvertViewShowWithView(const std::shared_ptr<UIView>& view) {
    advertHeight_ = 70;
    if (view) view->setHidden(false);
    viewDidLayoutSubviews();
}

void QMMessageCenterViewController::topAdvertViewHideWithView(const std::shared_ptr<UIView>& view) {
    advertHeight_ = 0;
    if (view) view->setHidden(true);
    viewDidLayoutSubviews();
}

void QMMessageCenterViewController::topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                                           const std::shared_ptr<QMAdvertModel>& advert) {
    MobClick::event("Message_ADbanner");
    if (!url) return;
    if (auto nav = navigationController()) nav->pushViewController(webPageForAdvert(*url, title, advert), true);
}

NSInteger QMMessageCenterViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return rowCount(); }

std::shared_ptr<UITableViewCell> QMMessageCenterViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                             const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMMessageCenterSystemTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMMessageCenterSystemTableViewCellIdentifier, indexPath));
    struct Row {
        const char* icon;
        std::string title;
    };
    const Row rows[] = {{"new_icon_comment", QMLocalization::stringForKey("comment_reply")},
                        {"new_icon_open", QMLocalization::stringForKey("support")},
                        {"new_icon_fans", "新增粉丝"},
                        {"new_icon_mipo", "Mipo"}};
    const auto row = std::size_t(indexPath.row);
    cell->iconImageView->setImage(UIImage::imageNamed(rows[row].icon));
    cell->titleLabel->setText(rows[row].title);
    cell->setBottomViewHiden(row == 3);
    cell->setShowRedDot(row == 3);
    long long value = 0;
    if (model) {
        const long long values[] = {model->commentCount, model->supportsCount, model->fansCount, model->systemCount};
        value = values[row];
    }
    cell->setUnreadCount(value);
    return cell;
}

std::optional<CGFloat> QMMessageCenterViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 70; }

std::optional<CGFloat> QMMessageCenterViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }

std::optional<CGFloat> QMMessageCenterViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

void QMMessageCenterViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto me = self<QMMessageCenterViewController>();
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(me);
        return;
    }
    auto nav = navigationController();
    const auto row = indexPath.row;
    if (row <= 2) {
        static const char* const titles[] = {"评论回复", "新增点赞", "新增粉丝"};
        if (row == 0) MobClick::event("me_messager_center", std::map<std::string, std::string>{{"click", "commentandreply"}});
        if (row == 1) MobClick::event("me_messager_center", std::map<std::string, std::string>{{"click", "thumb"}});
        auto list = std::make_shared<QMCommonMessageViewController>();
        list->setType((unsigned long)row);
        list->setTitle(titles[row]);
        if (model) {
            if (row == 0) model->commentCount = 0;
            if (row == 1) model->supportsCount = 0;
            if (row == 2) model->fansCount = 0;
            tableView->reloadData();
        }
        if (nav) nav->pushViewController(list, true);
        return;
    }
    MobClick::event("me_messager_center", std::map<std::string, std::string>{{"click", "mipo"}});
    auto chat = std::make_shared<QMMipoChatViewController>();
    chat->targetUserID = "-1";
    chat->targetUserName = QMLocalization::stringForKey("mr_mipo");
    chat->systemId = systemId;
    if (model) {
        model->systemCount = 0;
        QMMessageCenterSystemModel::markRead(model->systemModel);
        tableView->reloadData();
    }
    if (nav) nav->pushViewController(chat, true);
}
