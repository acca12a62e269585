#include "src/albums/QMAlbumsScreens.h"

#include "src/albums/PelmoZoneViewController.h"
#include "src/albums/QMAlreadyBuyViewController.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMMyDubStrategyTableViewCell.h"
#include "src/albums/QMMyTeachingMaterialsViewController.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/albums/QMStrategyViewController.h"
#include "src/albums/api/QMAlbumsOpeners.h"
#include "src/model/QMStrategyModels.h"

void registerAlbumsOpeners() {
    auto& openers = QMAlbumsOpeners::shared();
    openers.album = [](const QMAlbumOpening& opening) -> std::shared_ptr<UIViewController> {
        auto album = std::make_shared<QMSpecialViewController>();
        album->setAlbum_id(opening.albumId);
        if (opening.title) album->setTitle(*opening.title);
        album->isFromMyAlbum = opening.isFromMyAlbum;
        album->allowMultiAlbumSelectItem = opening.allowMultiAlbumSelectItem;
        album->groupID = opening.groupID;
        album->addToDubCompetition = opening.addToDubCompetition;
        album->isAddToMyAlbum = opening.isAddToMyAlbum;
        album->didAddToMyAlbumBlock = opening.didAddToMyAlbumBlock;
        return album;
    };
    openers.purchases = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMAlreadyBuyViewController>(); };
    openers.strategies = [](unsigned long type, const std::string& userID, const std::string& title) -> std::shared_ptr<UIViewController> {
        auto list = std::make_shared<QMStrategyViewController>();
        list->type = type;
        list->userID = userID;
        list->setTitle(title);
        return list;
    };
    openers.dubbingStrategy = [](const std::string& albumID) -> std::shared_ptr<UIViewController> {
        auto strategy = std::make_shared<QMDubbingStrategyViewController>();
        strategy->albumID = albumID;
        return strategy;
    };
    openers.textbooks = [](const QMTextbooksOpening& opening) -> std::shared_ptr<UIViewController> {
        auto textbooks = std::make_shared<QMMyTeachingMaterialsViewController>();
        textbooks->categoryId = opening.categoryId;
        textbooks->addToGroupTask = opening.addToGroupTask;
        textbooks->groupID = opening.groupID;
        textbooks->addToDubCompetition = opening.addToDubCompetition;
        return textbooks;
    };
    openers.pelmoZone = []() -> std::shared_ptr<UIViewController> { return std::make_shared<PelmoZoneViewController>(); };
    openers.strategyRow = [](const std::string& reuseIdentifier) -> std::shared_ptr<UITableViewCell> {
        return QMMyDubStrategyTableViewCell::create(reuseIdentifier);
    };
    openers.showStrategyInRow = [](UITableViewCell& row, const std::shared_ptr<QMStrategyBaseModel>& strategy) {
        if (auto* cell = dynamic_cast<QMMyDubStrategyTableViewCell*>(&row)) cell->setCellWithModel(strategy);
    };
}
