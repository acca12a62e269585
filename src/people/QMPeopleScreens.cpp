#include "src/people/QMPeopleScreens.h"

#include "src/people/QMFindFriendViewController.h"
#include "src/people/QMNewAddFriendsViewController.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/QMUserListViewController.h"
#include "src/people/album/QMPhotoCollectionViewController.h"
#include "src/people/api/QMPeopleOpeners.h"
#include "src/people/personpage/QMPersonPageCells.h"

void registerPeopleOpeners() {
    auto& openers = QMPeopleOpeners::shared();
    openers.personHomePage = [](const std::string& userID) -> std::shared_ptr<UIViewController> {
        return QMPersonHomePageViewController::create(userID);
    };
    openers.anyPersonHomePage = [](const std::string& userID, bool foreignCenterEntrance) -> std::shared_ptr<UIViewController> {
        auto person = std::make_shared<QMPersonHomePageViewController>(userID);
        person->isForeignCenterEntrance = foreignCenterEntrance;
        return person;
    };
    openers.userList = [](const QMUserListOptions& options) -> std::shared_ptr<UIViewController> {
        auto list = std::make_shared<QMUserListViewController>(options.listType, options.userID);
        if (!options.title.empty()) list->setTitle(options.title);
        list->isFromPersonCenterVisters = options.fromPersonCenterVisitors;
        if (options.didSelectUsers) {
            list->isMutilSelected = true;
            list->didSelectedUsersBlock = options.didSelectUsers;
        }
        return list;
    };
    openers.userSearchList = [](const std::string& ownID) {
        auto list = std::make_shared<QMUserListViewController>(QMUserListType::kUserSearch, ownID);
        std::weak_ptr<QMUserListViewController> weak = list;
        QMUserSearchList found;
        found.screen = list;
        found.search = [weak](const std::string& keyword) {
            if (auto again = weak.lock()) again->searchUserWithKeyWord(keyword);
        };
        found.clear = [weak] {
            if (auto again = weak.lock()) again->clearTableView();
        };
        return found;
    };
    openers.photoAlbum = [](const QMPhotoAlbumOptions& options) -> std::shared_ptr<UIViewController> {
        auto album = std::make_shared<QMPhotoCollectionViewController>(options.memberId);
        album->isCreateRightItem = options.createRightItem;
        if (options.headerRefreshHidden) album->setHeaderRefreshViewHidden(true);
        album->avatarDidChangeBlock = options.avatarDidChange;
        album->coverDidChangeBlock = options.coverDidChange;
        return album;
    };
    openers.newAddFriends = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMNewAddFriendsViewController>(); };
    openers.findFriend = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMFindFriendViewController>(); };
    openers.hostCompetitionCell = [](const std::string& reuseIdentifier) -> std::shared_ptr<UITableViewCell> {
        return QMPersonPageHostCompetitionTableViewCell::create(reuseIdentifier);
    };
    openers.showHostCompetition = [](const std::shared_ptr<UITableViewCell>& cell,
                                     const std::shared_ptr<QMOriginalDubCompetitionListModel>& contest, std::function<void()> join) {
        auto row = std::dynamic_pointer_cast<QMPersonPageHostCompetitionTableViewCell>(cell);
        if (!row) return;
        row->setCellWithModel(contest);
        row->joinCompetitionBlock = std::move(join);
    };
}
