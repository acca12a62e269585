#pragma once
// How other folders open the albums screens. The screens register these at launch
// (registerAlbumsOpeners, called by the application delegate); an opener nobody registered gives no screen.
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

struct QMAlbumsOpeners {
    // The album page (QMSpecialViewController).
    std::function<std::shared_ptr<UIViewController>(const QMAlbumOpening& opening)> album;
    // The user's purchases (QMAlreadyBuyViewController).
    std::function<std::shared_ptr<UIViewController>()> purchases;
    // A user's strategies (QMStrategyViewController) of a QMStrategyListType, under `title`.
    std::function<std::shared_ptr<UIViewController>(unsigned long type, const std::string& userID, const std::string& title)>
        strategies;
    // The dubbing strategy of the album `albumID` (QMDubbingStrategyViewController).
    std::function<std::shared_ptr<UIViewController>(const std::string& albumID)> dubbingStrategy;
    // The textbooks (QMMyTeachingMaterialsViewController).
    std::function<std::shared_ptr<UIViewController>(const QMTextbooksOpening& opening)> textbooks;
    // The Pelmo zone (PelmoZoneViewController).
    std::function<std::shared_ptr<UIViewController>()> pelmoZone;

    // The row of a strategy (QMMyDubStrategyTableViewCell), made for a table's `reuseIdentifier`,
    // and how such a row shows a strategy.
    std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)> strategyRow;
    std::function<void(UITableViewCell& row, const std::shared_ptr<QMStrategyBaseModel>& strategy)> showStrategyInRow;

    static QMAlbumsOpeners& shared() {
        static QMAlbumsOpeners openers;
        return openers;
    }
};
