#pragma once
// Home's course-or-album tile (QMHomeAlbumCollectionViewCell) as the grids of other folders use
// it: registered through QMHomeRoutes::courseTile, reached in a dequeued cell with
// std::dynamic_pointer_cast<QMCourseTile>, told what to show, and heard through its delegate.
#include "platform/ui/UIViewId.h"

#include <memory>
#include <optional>
#include <string>

class Object;
class QMCourseTile;
class QMHomeCourseModel;
class UIButton;
class UILabel;
struct NSIndexPath;

// Hears a tile's check box (after it flipped) and its preview gesture, with the tile and the
// index path it was given.
class QMHomeAlbumCollectionViewCellDelegate {
public:
    virtual ~QMHomeAlbumCollectionViewCellDelegate() = default;
    virtual void albumCollectionViewCellDidSelectItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) { (void)cell, (void)ip; }
    virtual void albumCollectionViewCellDeselectItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) { (void)cell, (void)ip; }
    virtual void albumCollectionViewCellPreviewVideoInfoItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) {
        (void)cell, (void)ip;
    }
};

class QMCourseTile {
public:
    virtual ~QMCourseTile() = default;
    virtual void setIndexPath(const NSIndexPath& ip) = 0;
    virtual void setDelegate(const std::shared_ptr<QMHomeAlbumCollectionViewCellDelegate>& delegate) = 0;
    // Shows a QMHomeCourseModel: cover, title, subtitle, view count, its tags and the check
    // box's state from the row's isSelected.
    virtual void updateCellInfo(const std::shared_ptr<Object>& item) = 0;
    // The course the tile stands for, kept for its host.
    virtual void setSpecialCourseData(const std::shared_ptr<QMHomeCourseModel>& course) = 0;
    // The tag at the top right (paid, VIP, album) stays hidden for albums shown after this.
    virtual void setAlbumMarkHidden(bool hidden) = 0;
    virtual void setCheckButtonHidden(bool hidden) = 0;
    // Sets the check box without telling the delegate.
    virtual void setCheckButtonStatus(bool selected) = 0;
    // A title in place of the one updateCellInfo showed.
    virtual void setTitle(const std::string& title) = 0;
    // The tag at the top right shows `text`, or is hidden when there is none.
    virtual void showMark(const std::optional<std::string>& text) = 0;
};

struct QMCourseTileIds {
    static constexpr UIViewId<UIButton> checkButton{"courseTile.checkButton"};
    static constexpr UIViewId<UILabel> title{"courseTile.title"};
    static constexpr UIViewId<UILabel> mark{"courseTile.mark"};
};
