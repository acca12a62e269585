#include "src/home/QMHomeScreens.h"

#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMHomeRoutes.h"
#include "src/home/cells/QMHomeCourseCollectionViewCell.h"
#include "src/home/courses/QMCoursePicking.h"
#include "src/home/modules/QMHomeBestShowCollectionViewCell.h"
#include "src/model/QMHomeShowRecommendModel.h"

namespace {

class HomeRoutes final : public QMHomeRoutes {
public:
    std::shared_ptr<UICollectionViewCell> bestShowCell(const std::string&) override {
        return QMHomeBaseCollectionViewCell::make<QMHomeBestShowCollectionViewCell>();
    }
    void showBestShow(UICollectionViewCell& cell, const std::shared_ptr<QMHomeShowRecommendModel>& work, QMWorkAuthorTapped authorTapped) override {
        auto* tile = dynamic_cast<QMHomeBestShowCollectionViewCell*>(&cell);
        if (!tile) return;
        tile->updateCellInfo(work);
        tile->touchAvatarBlock = [authorTapped = std::move(authorTapped)](const std::shared_ptr<QMHomeShowRecommendModel>& tapped,
                                                                          const std::string&)
        {
            if (authorTapped) authorTapped(tapped);
        };
    }
    std::shared_ptr<UICollectionViewCell> courseTile(const std::string&) override {
        return QMHomeBaseCollectionViewCell::make<QMHomeAlbumCollectionViewCell>();
    }
    std::shared_ptr<UIViewController> moreCourseList(const QMMoreCourseListOpening& opening) override {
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
    }
    bool pickCourse(QMCommonViewController& screen, QMCourseTile& tile, const std::shared_ptr<QMHomeCourseModel>& course,
                    const std::string& groupID, bool contest) override {
        return QMCoursePicking::pickCourse(screen, tile, course, groupID, contest);
    }
    void previewCourse(QMCommonViewController& screen, QMTeamTaskService& service, const std::string& courseID) override {
        QMCoursePicking::previewCourse(screen, service, courseID);
    }
};

}  // namespace

void registerHomeRoutes() { QMRouter::registerRoutes<QMHomeRoutes>(std::make_shared<HomeRoutes>()); }
