#include "src/people/QMNewAddFriendsViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "src/people/QMFindFriendViewController.h"
#include "src/people/api/QMFriendsService.h"
#include "src/people/api/QMFriendTypeDataModel.h"

void QMNewAddFriendsViewController::viewDidLoad() {
    QMFriendGroupsViewController::viewDidLoad();
    setTitle("新加入的好友");
    sectionItems.clear();
    setUpGroupsView("发现更多好友", "friend_icon_find", guarded(this, [](auto& screen) { screen.showFindFriendList(); }));
    queryData();
}

void QMNewAddFriendsViewController::showFindFriendList() {
    if (auto nav = navigationController()) nav->pushViewController(std::make_shared<QMFindFriendViewController>(), true);
}

void QMNewAddFriendsViewController::queryData() {
    showLoadingViewWithCompletedBlock(nullptr);
    QMFriendsService::getNewFriendsListSuccessBlock(
        guarded(this, [](auto& screen, const QMReply<QMList<QMFriendTypeDataModel>>& reply) {
            screen.hideLoadingView();
            if (!reply.ok() || reply.dataMissing) {
                screen.failedLoadingViewWithTitle(std::nullopt);
                return;
            }
            // Elements of another kind than a group are skipped.
            for (const auto& group : reply.rows()) screen.sectionItems.push_back(group);
            screen.tableView->reloadData();
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.hideLoadingView();
            screen.failedLoadingViewWithTitle(std::nullopt);
        }));
}
