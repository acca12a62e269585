#pragma once
// The videos of a dubbing contest as a two-column grid of course cards.
//
// Opened by a contest's page, it lists the contest's own materials; a tap opens the material's
// page in the contest, so that the work is entered in it. Opened by the contest form (with
// addToDubCompetition and fromCreateDC), it shows the videos picked for the new contest, which are
// the selection basket's: the add button opens the task chooser in contest mode (at once, without
// animation, when the basket is still empty on the first appearance), the edit button ticks
// videos, which the remove button takes out of the basket after asking; a tap in edit mode
// previews the clip.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/home/api/QMCourseTile.h"

#include <memory>
#include <string>
#include <vector>

class QMHomeCourseModel;
class QMTeamTaskService;
class UIButton;

struct QMDCVideoListIds {
    static constexpr UIViewId<UICollectionView> grid{"dcVideoList.collectionView"};
    static constexpr UIViewId<UIButton> editButton{"dcVideoList.editButton"};
    static constexpr UIViewId<UIButton> addButton{"dcVideoList.addButton"};
    static constexpr UIViewId<UIView> bottomBar{"dcVideoList.bottomBgView"};
    static constexpr UIViewId<UIButton> deleteButton{"dcVideoList.deleteButton"};
};

class QMDCVideoListViewController : public QMCommonViewController,
                                    public UICollectionViewDataSource,
                                    public UICollectionViewDelegateFlowLayout,
                                    public QMHomeAlbumCollectionViewCellDelegate {
public:
    static constexpr CGFloat kBottomBarHeight = 45;

    bool addToDubCompetition = false;   // set by the form: the list edits the basket
    bool fromCreateDC = false;          // set by the form: the next appearance is the first
    std::vector<std::shared_ptr<QMHomeCourseModel>> dataItems;   // set by a contest page
    std::string contestId;                                       // set by a contest page

    std::vector<std::shared_ptr<QMHomeCourseModel>> items;
    std::vector<NSIndexPath> selectedIndexPaths;   // ticked rows, in the order ticked
    bool isMultiSelectStatus = false;
    long start = 0;
    std::shared_ptr<QMTeamTaskService> taskService;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UICollectionViewFlowLayout> flowLayout;
    std::shared_ptr<UIView> bottomBgView;
    std::shared_ptr<UIButton> deleteButton;
    std::shared_ptr<UIButton> editButton;
    std::shared_ptr<UIButton> addButton;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void setViewEditing(bool editing);
    void onEditButton();
    void onAddButton();
    void onDeleteButton();
    void removeVideoFromList();
    void previewCourseWithID(const std::string& courseID);
    void showAddVideoListVCAnimated(bool animated, bool fromNull);
    void updateBottomContentViewWithSelectedCount(long count);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void albumCollectionViewCellDidSelectItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) override;
    void albumCollectionViewCellDeselectItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) override;

private:
    void takeBasket(bool clearTicks);
    void layoutBottomBar();
};
