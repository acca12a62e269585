#include "src/people/QMPeopleScreens.h"

#include "src/people/QMFindFriendViewController.h"
#include "src/people/QMNewAddFriendsViewController.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/QMUserListViewController.h"
#include "src/people/album/QMPhotoCollectionViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/people/personpage/QMPersonPageCells.h"

namespace {

// A user list of search results as the child screen of the user search.
class UserSearchList final : public QMUserSearchList {
public:
    explicit UserSearchList(std::shared_ptr<QMUserListViewController> list) : list_(std::move(list)) {}
    std::shared_ptr<UIViewController> screen() const override { return list_; }
    void search(const std::string& keyword) override { list_->searchUserWithKeyWord(keyword); }
    void clear() override { list_->clearTableView(); }

private:
    std::shared_ptr<QMUserListViewController> list_;
};

class PeopleRoutes final : public QMPeopleRoutes {
public:
    std::shared_ptr<UIViewController> personHomePage(const std::string& userID) override {
        return QMPersonHomePageViewController::create(userID);
    }
    std::shared_ptr<UIViewController> anyPersonHomePage(const std::string& userID, bool foreignCenterEntrance) override {
        auto person = std::make_shared<QMPersonHomePageViewController>(userID);
        person->isForeignCenterEntrance = foreignCenterEntrance;
        return person;
    }
    std::shared_ptr<UIViewController> userList(const QMUserListOptions& options) override {
        auto list = std::make_shared<QMUserListViewController>(options.listType, options.userID);
        if (!options.title.empty()) list->setTitle(options.title);
        list->isFromPersonCenterVisters = options.fromPersonCenterVisitors;
        if (options.didSelectUsers)
        {
            list->isMutilSelected = true;
            list->didSelectedUsersBlock = options.didSelectUsers;
        }
        return list;
    }
    std::shared_ptr<QMUserSearchList> userSearchList(const std::string& ownID) override {
        return std::make_shared<UserSearchList>(std::make_shared<QMUserListViewController>(QMUserListType::kUserSearch, ownID));
    }
    std::shared_ptr<UIViewController> photoAlbum(const QMPhotoAlbumOptions& options) override {
        auto album = std::make_shared<QMPhotoCollectionViewController>(options.memberId);
        album->isCreateRightItem = options.createRightItem;
        if (options.headerRefreshHidden) album->setHeaderRefreshViewHidden(true);
        album->avatarDidChangeBlock = options.avatarDidChange;
        album->coverDidChangeBlock = options.coverDidChange;
        return album;
    }
    std::shared_ptr<UIViewController> newAddFriends() override { return std::make_shared<QMNewAddFriendsViewController>(); }
    std::shared_ptr<UIViewController> findFriend() override { return std::make_shared<QMFindFriendViewController>(); }
    std::shared_ptr<UITableViewCell> hostCompetitionCell(const std::string& reuseIdentifier) override {
        return QMPersonPageHostCompetitionTableViewCell::create(reuseIdentifier);
    }
    void showHostCompetition(const std::shared_ptr<UITableViewCell>& cell, const std::shared_ptr<QMOriginalDubCompetitionListModel>& contest, std::function<void()> join) override {
        auto row = std::dynamic_pointer_cast<QMPersonPageHostCompetitionTableViewCell>(cell);
        if (!row) return;
        row->setCellWithModel(contest);
        row->joinCompetitionBlock = std::move(join);
    }
};

}  // namespace

void registerPeopleRoutes() { QMRouter::registerRoutes<QMPeopleRoutes>(std::make_shared<PeopleRoutes>()); }
