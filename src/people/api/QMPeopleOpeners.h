#pragma once
// How other folders open the people screens. The screens register these at launch
// (registerPeopleOpeners, called by the application delegate); an opener nobody registered gives no screen.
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
struct QMUserSearchList {
    std::shared_ptr<UIViewController> screen;
    std::function<void(const std::string& keyword)> search;   // searches the keyword
    std::function<void()> clear;                              // empties the list
};

// What the photo album (QMPhotoCollectionViewController) of its owner reports.
using QMPhotoChangeBlock = std::function<void(const std::shared_ptr<UIImage>& image, const std::optional<std::string>& url)>;
struct QMPhotoAlbumOptions {
    std::string memberId;
    bool createRightItem = false;      // the bar's add button
    bool headerRefreshHidden = false;  // no pull-down refresh
    QMPhotoChangeBlock avatarDidChange, coverDidChange;
};

struct QMPeopleOpeners {
    // The home page (QMPersonHomePageViewController) of the user `userID`; none for the
    // logged-in user's own id.
    std::function<std::shared_ptr<UIViewController>(const std::string& userID)> personHomePage;
    // The same page for any user, the logged-in one too; `foreignCenterEntrance`: opened from a
    // foreign teacher's page.
    std::function<std::shared_ptr<UIViewController>(const std::string& userID, bool foreignCenterEntrance)> anyPersonHomePage;
    // A list of users (QMUserListViewController).
    std::function<std::shared_ptr<UIViewController>(const QMUserListOptions& options)> userList;
    // The user search results (QMUserListViewController) for the viewer `ownID`.
    std::function<QMUserSearchList(const std::string& ownID)> userSearchList;
    // The photo album (QMPhotoCollectionViewController) of a user.
    std::function<std::shared_ptr<UIViewController>(const QMPhotoAlbumOptions& options)> photoAlbum;
    // The new friends screen (QMNewAddFriendsViewController).
    std::function<std::shared_ptr<UIViewController>()> newAddFriends;
    // The find-friends screen (QMFindFriendViewController).
    std::function<std::shared_ptr<UIViewController>()> findFriend;

    // The row of a contest the user hosts (QMPersonPageHostCompetitionTableViewCell), made for
    // a table by its reuse identifier, and how such a row shows a contest and what its join
    // button runs.
    std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)> hostCompetitionCell;
    std::function<void(const std::shared_ptr<UITableViewCell>& cell, const std::shared_ptr<QMOriginalDubCompetitionListModel>& contest,
                       std::function<void()> join)>
        showHostCompetition;

    static QMPeopleOpeners& shared() { static QMPeopleOpeners openers; return openers; }
};
