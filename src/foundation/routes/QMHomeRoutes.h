#pragma once
// The destinations of the home screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerHomeRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <string>

class QMCommonViewController;
class QMCourseTile;
class QMHomeCourseModel;
class QMHomeShowRecommendModel;
class QMTeamTaskService;
class UICollectionViewCell;
class UIViewController;

// What the list of more courses or albums (QMHomeMoreCourseListViewController) opens for: its
// kind, title and category from the first level, and the picking it does.
struct QMMoreCourseListOpening {
    bool albums = false;                          // albums, else courses
    std::string title;
    std::string categoryId = "0";
    bool addToMyAlbum = false;                    // albums picked into my textbooks
    std::function<void(bool)> didAddToMyAlbum{};    // after one was added
    std::string groupID{};                          // the group of a group task
    bool pickMultiple = false;                    // courses (albums: on the album screen) picked with check buttons
    bool addToDubCompetition = false;             // the picker of a contest
};

// A tap on the author strip of a work's tile.
using QMWorkAuthorTapped = std::function<void(const std::shared_ptr<QMHomeShowRecommendModel>& work)>;

class QMHomeRoutes {
public:
    virtual ~QMHomeRoutes() = default;

    virtual std::shared_ptr<UIViewController> moreCourseList(const QMMoreCourseListOpening& opening) {
        (void)opening;
        return nullptr;
    }
    // The best-work tile of the module page (QMHomeBestShowCollectionViewCell), for grids of
    // works: the cell class's registration (made for a reuse identifier), and a dequeued tile
    // shown with a work, a tap on its author strip told; a cell of another class is left as it is.
    virtual std::shared_ptr<UICollectionViewCell> bestShowCell(const std::string& reuseIdentifier) {
        (void)reuseIdentifier;
        return nullptr;
    }
    virtual void showBestShow(UICollectionViewCell& cell, const std::shared_ptr<QMHomeShowRecommendModel>& work, QMWorkAuthorTapped authorTapped) {
        (void)cell, (void)work, (void)authorTapped;
    }
    // The course-or-album tile (QMHomeAlbumCollectionViewCell, used through QMCourseTile), for a
    // grid's cell registration.
    virtual std::shared_ptr<UICollectionViewCell> courseTile(const std::string& reuseIdentifier) {
        (void)reuseIdentifier;
        return nullptr;
    }
    // A course checked in `tile` goes into the task basket of `groupID` while the basket has
    // room; else `screen` shows the limit hint (a contest's when `contest`) and the tile's check
    // box clears. True when the course went in.
    virtual bool pickCourse(QMCommonViewController& screen, QMCourseTile& tile, const std::shared_ptr<QMHomeCourseModel>& course, const std::string& groupID, bool contest) {
        (void)screen, (void)tile, (void)course, (void)groupID, (void)contest;
        return false;
    }
    // Previews the clip of course `courseID` on a full-screen video page pushed from `screen`,
    // asked for through `service` under the busy indicator.
    virtual void previewCourse(QMCommonViewController& screen, QMTeamTaskService& service, const std::string& courseID) {
        (void)screen, (void)service, (void)courseID;
    }
};
