#pragma once
// The destinations of the albums screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerAlbumsRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMStrategyBaseModel;
class UITableViewCell;
class UIViewController;

// An album page (QMSpecialViewController) as its opener sets it up.
struct QMAlbumOpening {
    std::string albumId;
    std::optional<std::string> title{};   // the bar's title before the album's own arrives
    bool isFromMyAlbum = false;         // opened from the user's own albums on the home page
    // The album's videos are picked into the selection basket (for a group task of groupID).
    bool allowMultiAlbumSelectItem = false;
    std::string groupID{};
    bool addToDubCompetition = false;   // the picking is for a contest
    // The album may be added to the user's albums; the block hears whether it was.
    bool isAddToMyAlbum = false;
    std::function<void(bool)> didAddToMyAlbumBlock{};
    bool isVoxcast = false;             // opened from a Voxcast page
};

// The textbooks (QMMyTeachingMaterialsViewController) as their opener sets them up.
struct QMTextbooksOpening {
    std::string categoryId{};             // handed on to the album list used for adding
    bool addToGroupTask = false;        // picker mode, for a group task of groupID
    std::string groupID{};
    bool addToDubCompetition = false;   // the picking is for a contest
};

// The kinds of strategy list of a user.
namespace QMStrategyListType {
inline constexpr unsigned long kMade = 0;     // the strategies the user made
inline constexpr unsigned long kBought = 1;   // the strategies the user bought
}  // namespace QMStrategyListType

class QMAlbumsRoutes {
public:
    virtual ~QMAlbumsRoutes() = default;

    // The album page (QMSpecialViewController).
    virtual std::shared_ptr<UIViewController> album(const QMAlbumOpening& opening) { (void)opening; return nullptr; }
    // The user's purchases (QMAlreadyBuyViewController).
    virtual std::shared_ptr<UIViewController> purchases() { return nullptr; }
    // A user's strategies (QMStrategyViewController) of a QMStrategyListType, under `title`.
    virtual std::shared_ptr<UIViewController> strategies(unsigned long type, const std::string& userID, const std::string& title) {
        (void)type, (void)userID, (void)title;
        return nullptr;
    }
    // The dubbing strategy of the album `albumID` (QMDubbingStrategyViewController).
    virtual std::shared_ptr<UIViewController> dubbingStrategy(const std::string& albumID) {
        (void)albumID;
        return nullptr;
    }
    // The textbooks (QMMyTeachingMaterialsViewController).
    virtual std::shared_ptr<UIViewController> textbooks(const QMTextbooksOpening& opening) {
        (void)opening;
        return nullptr;
    }
    // The Pelmo zone (PelmoZoneViewController).
    virtual std::shared_ptr<UIViewController> pelmoZone() { return nullptr; }
    // The row of a strategy (QMMyDubStrategyTableViewCell), made for a table's `reuseIdentifier`,
    // and how such a row shows a strategy.
    virtual std::shared_ptr<UITableViewCell> strategyRow(const std::string& reuseIdentifier) {
        (void)reuseIdentifier;
        return nullptr;
    }
    virtual void showStrategyInRow(UITableViewCell& row, const std::shared_ptr<QMStrategyBaseModel>& strategy) {
        (void)row, (void)strategy;
    }
};
