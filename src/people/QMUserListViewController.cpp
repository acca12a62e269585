#include "src/people/QMUserListViewController.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/QMULUserModel.h"
#include "src/people/QMUserListService.h"

namespace {
constexpr const char* kUserListCell = "QMUserListCell";
}

QMUserListViewController::QMUserListViewController(long type, std::string target) : listType(type), targetUid(std::move(target)) {}

void QMUserListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->rowHeight = 60;
    tableView->registerClass<UITableViewCell>(kUserListCell);
    tableView->setDataSourceAndDelegate(self<QMUserListViewController>());
    view()->addSubview(tableView);
}

void QMUserListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    tableView->setFrame(view()->bounds());
}

void QMUserListViewController::searchUserWithKeyWord(const std::string& keyword) {
    if (keyword.empty()) return;
    searchKeyWord = keyword;
    clearTableView();
    startProgressHUD();
    QMUserListService::querySearchUsersWithKeyWord(
        keyword, "0", std::to_string(kRows),
        guarded(this, [keyword](auto& list, long status, const QMNetMessage& msg, const QMResponseData& data) {
            if (keyword != list.searchKeyWord) return;   // a later search took over
            list.stopProgressHUD();
            if (status != 1) {
                list.showHUDHintWithText(msg.value_or(""));
                return;
            }
            list.users = data.template modelsAs<QMULUserModel>();
            if (list.users.empty()) list.loadingView->empty();
            list.tableView->reloadData();
        }),
        guarded(this, [](auto& list, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            list.stopProgressHUD();
            list.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}

void QMUserListViewController::clearTableView() {
    users.clear();
    if (loadingView) loadingView->hide();
    if (tableView) tableView->reloadData();
}

NSInteger QMUserListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) { return NSInteger(users.size()); }

std::shared_ptr<UITableViewCell> QMUserListViewController::tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    auto cell = tv.dequeueReusableCellWithIdentifier(kUserListCell, ip);
    const auto index = static_cast<std::size_t>(ip.row);
    cell->textLabel()->setText(index < users.size() ? users[index]->ulNickname : std::string());
    return cell;
}

void QMUserListViewController::tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    tv.deselectRowAtIndexPath(ip, true);
    const auto index = static_cast<std::size_t>(ip.row);
    if (index >= users.size()) return;
    auto person = QMPersonHomePageViewController::create(std::to_string(users[index]->ulUid));
    if (!person) return;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}
