#pragma once
// The destinations of the people screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerPeopleRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMOriginalDubCompetitionListModel;
class QMULUserModel;
class UIImage;
class UITableViewCell;
class UIViewController;

// The kinds of user list.
namespace QMUserListType {
inline constexpr long kFollows = 10001;     // the follow list of an owner
inline constexpr long kFans = 10002;        // the fan list of an owner
inline constexpr long kVisitors = 10003;    // the viewer's visitors
inline constexpr long kUserSearch = 10004;  // user search results
}  // namespace QMUserListType

// A user list (QMUserListViewController) as its opener sets it up.
struct QMUserListOptions {
    long listType = QMUserListType::kFollows;
    std::string userID;   // whose list
    std::string title;    // the bar's title; none keeps the list's own
    bool fromPersonCenterVisitors = false;
    // Picker mode: rows are ticked instead of followed and the picked users handed here.
    std::function<void(const std::vector<std::shared_ptr<QMULUserModel>>&)> didSelectUsers{};
};

// The user search results list, a child screen of the user search.
class QMUserSearchList {
public:
    virtual ~QMUserSearchList() = default;
    // The list screen (QMUserListViewController).
    virtual std::shared_ptr<UIViewController> screen() const = 0;
    virtual void search(const std::string& keyword) = 0;   // searches the keyword
    virtual void clear() = 0;                              // empties the list
};

// What the photo album (QMPhotoCollectionViewController) of its owner reports.
using QMPhotoChangeBlock = std::function<void(const std::shared_ptr<UIImage>& image, const std::optional<std::string>& url)>;
struct QMPhotoAlbumOptions {
    std::string memberId;
    bool createRightItem = false;      // the bar's add button
    bool headerRefreshHidden = false;  // no pull-down refresh
    QMPhotoChangeBlock avatarDidChange, coverDidChange;
};

class QMPeopleRoutes {
public:
    virtual ~QMPeopleRoutes() = default;

    // The home page (QMPersonHomePageViewController) of the user `userID`; none for the
    // logged-in user's own id.
    virtual std::shared_ptr<UIViewController> personHomePage(const std::string& userID) {
        (void)userID;
        return nullptr;
    }
    // The same page for any user, the logged-in one too; `foreignCenterEntrance`: opened from a
    // foreign teacher's page.
    virtual std::shared_ptr<UIViewController> anyPersonHomePage(const std::string& userID, bool foreignCenterEntrance) {
        (void)userID, (void)foreignCenterEntrance;
        return nullptr;
    }
    // A list of users (QMUserListViewController).
    virtual std::shared_ptr<UIViewController> userList(const QMUserListOptions& options) {
        (void)options;
        return nullptr;
    }
    // The user search results (QMUserListViewController) for the viewer `ownID`.
    virtual std::shared_ptr<QMUserSearchList> userSearchList(const std::string& ownID) { (void)ownID; return nullptr; }
    // The photo album (QMPhotoCollectionViewController) of a user.
    virtual std::shared_ptr<UIViewController> photoAlbum(const QMPhotoAlbumOptions& options) {
        (void)options;
        return nullptr;
    }
    // The new friends screen (QMNewAddFriendsViewController).
    virtual std::shared_ptr<UIViewController> newAddFriends() { return nullptr; }
    // The find-friends screen (QMFindFriendViewController).
    virtual std::shared_ptr<UIViewController> findFriend() { return nullptr; }
    // The row of a contest the user hosts (QMPersonPageHostCompetitionTableViewCell), made for
    // a table by its reuse identifier, and how such a row shows a contest and what its join
    // button runs.
    virtual std::shared_ptr<UITableViewCell> hostCompetitionCell(const std::string& reuseIdentifier) {
        (void)reuseIdentifier;
        return nullptr;
    }
    virtual void showHostCompetition(const std::shared_ptr<UITableViewCell>& cell, const std::shared_ptr<QMOriginalDubCompetitionListModel>& contest, std::function<void()> join) {
        (void)cell, (void)contest, (void)join;
    }
};
