#include "src/profile/settings/QMBlackListViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Value.h"
#include "platform/net/Reachability.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/people/api/QMPeopleEndpoints.h"

#include <algorithm>

namespace {
UIColor removeGreen() { return UIColor::colorWithRed(95 / 255.0, 198 / 255.0, 72 / 255.0, 1); }

// A blocked user's row: the nickname and the "移除" button.
class QMBlackListCell : public UITableViewCell {
public:
    QMBlackListCell() : UITableViewCell(UITableViewCellStyle::Default, "cellID") {
        removeButton = std::make_shared<UIButton>(CGRect{0, 7, 60, 30});
        markView(*removeButton, QMBlackListIds::removeButton);
        removeButton->setTitle("移除", UIControlStateNormal);
        removeButton->setTitleColor(removeGreen(), UIControlStateNormal);
        removeButton->titleLabel()->setFont(QMStyleSheet::currentStyleSheet()->fontOfBoldH3);
        removeButton->layer().borderWidth = 1;
        removeButton->layer().borderColor = removeGreen();
        removeButton->layer().cornerRadius = 4;
        contentView()->addSubview(removeButton);
    }
    void layoutSubviews() override {
        UITableViewCell::layoutSubviews();
        removeButton->setFrame({bounds().size.width - 15 - 60, 7, 60, 30});
    }
    std::shared_ptr<UIButton> removeButton;
};
}  // namespace

void QMBlackListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(QMStyleSheet::currentStyleSheet()->colorOfBackground);
    dataArray.clear();
    tableView = std::make_shared<UITableView>(CGRect{0, 0, UIScreen::mainScreen()->bounds().size.width, 0}, UITableViewStyle::Plain);
    markView(*tableView, QMBlackListIds::list);
    tableView->rowHeight = kRowHeight;
    tableView->setBackgroundColor(UIColor::clearColor());
    tableView->setDataSourceAndDelegate(self<QMBlackListViewController>());
    view()->addSubview(tableView);
    getDataArray();
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMBlackListViewController& s) { s.footerRereshing(); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
}

long QMBlackListViewController::getNumberOfRows() const {
    long rows = 0;
    for (const auto& page : dataArray) rows += long(page.size());
    return rows;
}

CGFloat QMBlackListViewController::getHeight() const {
    return std::min(kRowHeight * CGFloat(getNumberOfRows()) + kHeaderHeight, UIScreen::mainScreen()->bounds().size.height);
}

void QMBlackListViewController::resizeTable() {
    tableView->setFrame({0, 0, UIScreen::mainScreen()->bounds().size.width, getHeight()});
}

void QMBlackListViewController::getDataArray() {
    const QMPeopleEndpoints::BlackListPageParams parameters{QMLoginUser::userID().value_or(""), QMLoginUser::authToken().value_or(""),
                                                            std::to_string(getNumberOfRows()), std::to_string(kPageRows)};
    startLoadingView();
    QMPeopleEndpoints::blackList.send(
        parameters,
        guarded(this, [](QMBlackListViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopLoadingView();
            if (reply.status <= 0) {
                StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
                return;
            }
            std::vector<Json> page;
            const Json& data = jsonAt(reply.json(), "data");
            if (data.is_array()) page.assign(data.begin(), data.end());
            screen.dataArray.push_back(std::move(page));
            screen.tableView->reloadData();
            screen.resizeTable();
        }),
        guarded(this, [](QMBlackListViewController& screen, const QMNetReply&) { screen.stopLoadingView(); }));
}

void QMBlackListViewController::footerRereshing() {
    getDataArray();
    tableView->reloadData();
    dispatch_after(2.0, dispatch_get_main_queue(), guarded(this, [](QMBlackListViewController& s) { s.refreshFooter->endRefreshing(); }));
}

NSInteger QMBlackListViewController::numberOfSectionsInTableView(UITableView&) { return NSInteger(dataArray.size()); }

NSInteger QMBlackListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return section >= 0 && section < NSInteger(dataArray.size()) ? NSInteger(dataArray[std::size_t(section)].size()) : 0;
}

std::optional<CGFloat> QMBlackListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return kRowHeight; }

std::optional<CGFloat> QMBlackListViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return section == 0 && !dataArray.empty() ? kHeaderHeight : 0;
}

std::shared_ptr<UIView> QMBlackListViewController::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    if (section != 0) return nullptr;
    auto header = std::make_shared<UIView>(CGRect{0, 0, table.bounds().size.width, kHeaderHeight});
    header->setBackgroundColor(UIColor::clearColor());
    return header;
}

std::shared_ptr<UITableViewCell> QMBlackListViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& at) {
    auto cell = std::dynamic_pointer_cast<QMBlackListCell>(table.dequeueReusableCellWithIdentifier("cellID"));
    if (!cell) {
        cell = std::make_shared<QMBlackListCell>();
        std::weak_ptr<UIButton> button = cell->removeButton;
        cell->removeButton->addAction(guarded(this, [button](QMBlackListViewController& s) {
                                          if (auto b = button.lock()) s.removeFromList(b);
                                      }),
                                      UIControlEventTouchUpInside);
    }
    cell->textLabel()->setText(stringValue(jsonAt(dataArray[std::size_t(at.section)][std::size_t(at.row)], "nickname")));
    return cell;
}

void QMBlackListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& at) {
    table.deselectRowAtIndexPath(at, true);
}

void QMBlackListViewController::removeFromList(const std::shared_ptr<UIButton>& sender) {
    if (Reachability::sharedManager()->networkReachabilityStatus() == NetworkReachabilityStatus::NotReachable) {
        showHUDHintWithText("网络异常，请检查网络");
        return;
    }
    std::shared_ptr<UIView> view = sender;
    while (view && !std::dynamic_pointer_cast<UITableViewCell>(view)) view = view->superview();
    auto cell = std::dynamic_pointer_cast<UITableViewCell>(view);
    indexPath = cell ? tableView->indexPathForCell(cell) : std::nullopt;
    if (!indexPath) return;
    confirmAlert = std::make_shared<UIAlertView>("是否将此人移除黑名单?", "对方将恢复评论、私信、呼叫权限", self<QMBlackListViewController>(),
                                                 std::string("取消"), std::vector<std::string>{"确认"});
    confirmAlert->show();
}

void QMBlackListViewController::alertViewClickedButtonAtIndex(UIAlertView& alert, NSInteger buttonIndex) {
    if (buttonIndex == alert.cancelButtonIndex) return;
    removeConfirmed();
}

void QMBlackListViewController::removeConfirmed() {
    if (!indexPath || indexPath->section >= NSInteger(dataArray.size()) ||
        indexPath->row >= NSInteger(dataArray[std::size_t(indexPath->section)].size()))
        return;
    const NSIndexPath at = *indexPath;
    const Json entry = dataArray[std::size_t(at.section)][std::size_t(at.row)];
    startLoadingView();
    const QMPeopleEndpoints::BlackParams removal{stringValue(jsonAt(entry, "black_uid")), QMLoginUser::userID().value_or("")};
    QMPeopleEndpoints::blackCancel.whole().send(
        removal,
        guarded(this, [entry](QMBlackListViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopLoadingView();
            if (!reply.ok()) {
                screen.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            // The entry is looked up again: the pages may have grown while the request ran.
            for (auto& page : screen.dataArray) {
                auto found = std::find(page.begin(), page.end(), entry);
                if (found != page.end()) {
                    page.erase(found);
                    break;
                }
            }
            screen.tableView->reloadData();
            screen.resizeTable();
        }),
        guarded(this, [](QMBlackListViewController& screen, const QMNetReply& reply) {
            screen.stopLoadingView();
            screen.showHUDHintWithText(stringValue(jsonAt(reply.json(), "msg")));
        }));
}
