#pragma once
// How other folders open the home screens. The screens register these at launch
// (registerHomeOpeners, called by the application delegate); an opener nobody registered gives no screen.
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

struct QMHomeOpeners {
    std::function<std::shared_ptr<UIViewController>(const QMMoreCourseListOpening& opening)> moreCourseList;
    // The best-work tile of the module page (QMHomeBestShowCollectionViewCell), for grids of
    // works: the cell class's registration (made for a reuse identifier), and a dequeued tile
    // shown with a work, a tap on its author strip told; a cell of another class is left as it is.
    std::function<std::shared_ptr<UICollectionViewCell>(const std::string& reuseIdentifier)> bestShowCell;
    std::function<void(UICollectionViewCell& cell, const std::shared_ptr<QMHomeShowRecommendModel>& work, QMWorkAuthorTapped authorTapped)>
        showBestShow;
    // The course-or-album tile (QMHomeAlbumCollectionViewCell, used through QMCourseTile), for a
    // grid's cell registration.
    std::function<std::shared_ptr<UICollectionViewCell>(const std::string& reuseIdentifier)> courseTile;
    // A course checked in `tile` goes into the task basket of `groupID` while the basket has
    // room; else `screen` shows the limit hint (a contest's when `contest`) and the tile's check
    // box clears. True when the course went in.
    std::function<bool(QMCommonViewController& screen, QMCourseTile& tile, const std::shared_ptr<QMHomeCourseModel>& course,
                       const std::string& groupID, bool contest)>
        pickCourse;
    // Previews the clip of course `courseID` on a full-screen video page pushed from `screen`,
    // asked for through `service` under the busy indicator.
    std::function<void(QMCommonViewController& screen, QMTeamTaskService& service, const std::string& courseID)> previewCourse;

    static QMHomeOpeners& shared() {
        static QMHomeOpeners openers;
        return openers;
    }
};
