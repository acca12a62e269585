#include "src/home/QMHomeScreens.h"

#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/home/api/QMHomeOpeners.h"
#include "src/home/cells/QMHomeCourseCollectionViewCell.h"
#include "src/home/courses/QMCoursePicking.h"
#include "src/home/modules/QMHomeBestShowCollectionViewCell.h"
#include "src/model/QMHomeShowRecommendModel.h"

void registerHomeOpeners() {
    auto& openers = QMHomeOpeners::shared();
    openers.bestShowCell = [](const std::string&) -> std::shared_ptr<UICollectionViewCell> {
        return QMHomeBaseCollectionViewCell::make<QMHomeBestShowCollectionViewCell>();
    };
    openers.showBestShow = [](UICollectionViewCell& cell, const std::shared_ptr<QMHomeShowRecommendModel>& work,
                              QMWorkAuthorTapped authorTapped) {
        auto* tile = dynamic_cast<QMHomeBestShowCollectionViewCell*>(&cell);
        if (!tile) return;
        tile->updateCellInfo(work);
        tile->touchAvatarBlock = [authorTapped = std::move(authorTapped)](const std::shared_ptr<QMHomeShowRecommendModel>& tapped,
                                                                          const std::string&) {
            if (authorTapped) authorTapped(tapped);
        };
    };
    openers.courseTile = [](const std::string&) -> std::shared_ptr<UICollectionViewCell> {
        return QMHomeBaseCollectionViewCell::make<QMHomeAlbumCollectionViewCell>();
    };
    openers.pickCourse = &QMCoursePicking::pickCourse;
    openers.previewCourse = &QMCoursePicking::previewCourse;
    openers.moreCourseList = [](const QMMoreCourseListOpening& opening) -> std::shared_ptr<UIViewController> {
        auto list = std::make_shared<QMHomeMoreCourseListViewController>(opening.albums ? 1 : 0);
        list->setTitle(opening.title);
        list->categoryId = opening.categoryId;
        list->currentLevel = 0;
        list->isAddToMyAlbum = opening.addToMyAlbum;
        list->didAddToMyAlbumBlock = opening.didAddToMyAlbum;
        list->groupID = opening.groupID;
        if (opening.albums) list->allowMultiAlbumSelectItem = opening.pickMultiple;
        else list->allowMultiSelectItem = opening.pickMultiple;
        list->addToDubCompetition = opening.addToDubCompetition;
        return list;
    };
}
