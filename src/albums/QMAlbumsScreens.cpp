#include "src/albums/QMAlbumsScreens.h"

#include "src/albums/PelmoZoneViewController.h"
#include "src/albums/QMAlreadyBuyViewController.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMMyDubStrategyTableViewCell.h"
#include "src/albums/QMMyTeachingMaterialsViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/albums/QMStrategyViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/model/QMStrategyModels.h"

namespace {

class AlbumsRoutes final : public QMAlbumsRoutes {
public:
    std::shared_ptr<UIViewController> album(const QMAlbumOpening& opening) override {
        auto album = std::make_shared<QMSpecialViewController>();
        album->setAlbum_id(opening.albumId);
        if (opening.title) album->setTitle(*opening.title);
        album->isFromMyAlbum = opening.isFromMyAlbum;
        album->allowMultiAlbumSelectItem = opening.allowMultiAlbumSelectItem;
        album->groupID = opening.groupID;
        album->addToDubCompetition = opening.addToDubCompetition;
        album->isAddToMyAlbum = opening.isAddToMyAlbum;
        album->didAddToMyAlbumBlock = opening.didAddToMyAlbumBlock;
        if (opening.isVoxcast) album->setIsVoxcast(true);
        return album;
    }
    std::shared_ptr<UIViewController> purchases() override { return std::make_shared<QMAlreadyBuyViewController>(); }
    std::shared_ptr<UIViewController> strategies(unsigned long type, const std::string& userID, const std::string& title) override {
        auto list = std::make_shared<QMStrategyViewController>();
        list->type = type;
        list->userID = userID;
        list->setTitle(title);
        return list;
    }
    std::shared_ptr<UIViewController> dubbingStrategy(const std::string& albumID) override {
        auto strategy = std::make_shared<QMDubbingStrategyViewController>();
        strategy->albumID = albumID;
        return strategy;
    }
    std::shared_ptr<UIViewController> textbooks(const QMTextbooksOpening& opening) override {
        auto textbooks = std::make_shared<QMMyTeachingMaterialsViewController>();
        textbooks->categoryId = opening.categoryId;
        textbooks->addToGroupTask = opening.addToGroupTask;
        textbooks->groupID = opening.groupID;
        textbooks->addToDubCompetition = opening.addToDubCompetition;
        return textbooks;
    }
    std::shared_ptr<UIViewController> pelmoZone() override { return std::make_shared<PelmoZoneViewController>(); }
    std::shared_ptr<UITableViewCell> strategyRow(const std::string& reuseIdentifier) override {
        return QMMyDubStrategyTableViewCell::create(reuseIdentifier);
    }
    void showStrategyInRow(UITableViewCell& row, const std::shared_ptr<QMStrategyBaseModel>& strategy) override {
        if (auto* cell = dynamic_cast<QMMyDubStrategyTableViewCell*>(&row)) cell->setCellWithModel(strategy);
    }
};

}  // namespace

void registerAlbumsRoutes() { QMRouter::registerRoutes<QMAlbumsRoutes>(std::make_shared<AlbumsRoutes>()); }
