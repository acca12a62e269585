#pragma once
// "我的教材": the user's shelf of albums, kept by the server, as a two-column grid paged by 20.
// The edit button turns on check boxes and the bar below: one checked album can be made the
// one being learned ("设置为正在学习"), the checked ones can be removed ("移除（n）"). The add
// button opens the album list picker; an album added there reloads the shelf from the top and
// pops back here. Opened with addToGroupTask (the materials picker of a group task or a contest)
// the screen has neither button, and a tap opens the album page in its multi-select mode.
//
// A refused or failed set-as-learning puts the learning marks back as they were; a successful
// removal drops the albums whose ids were sent, found by id, so a reload in between never
// removes another row.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/home/api/QMCourseTile.h"

#include <memory>
#include <string>
#include <vector>

class QMHomeCourseModel;
class RefreshFooter;
class RefreshHeader;
class UIButton;
class UICollectionViewFlowLayout;

struct QMMyTeachingMaterialsIds {
    static constexpr UIViewId<UICollectionView> grid{"myTextbooks.collectionView"};
    static constexpr UIViewId<UIButton> editButton{"myTextbooks.editButton"};
    static constexpr UIViewId<UIButton> addButton{"myTextbooks.addButton"};
    static constexpr UIViewId<UIView> bottomBar{"myTextbooks.bottomBgView"};
    static constexpr UIViewId<UIButton> deleteButton{"myTextbooks.deleteButton"};
    static constexpr UIViewId<UIButton> setStudyButton{"myTextbooks.setStudyButton"};
};

class QMMyTeachingMaterialsViewController : public QMCommonViewController,
                                            public UICollectionViewDataSource,
                                            public UICollectionViewDelegate,
                                            public QMHomeAlbumCollectionViewCellDelegate {
public:
    static constexpr CGFloat kBarHeight = 45;

    // Set by the opener.
    std::string categoryId;            // handed on to the album list used for adding
    std::string groupID;               // the group the materials are picked for
    bool addToGroupTask = false;       // picker mode
    bool addToDubCompetition = false;  // the picking is for a contest; handed on

    // Own state.
    bool isMultiSelectStatus = false;
    std::vector<std::shared_ptr<QMHomeCourseModel>> items;
    std::vector<NSIndexPath> selectedIndexPaths;   // in the order they were checked
    long start = 0;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UICollectionViewFlowLayout> flowLayout;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<UIView> bottomBgView;
    std::shared_ptr<UIButton> editButton, addButton;
    std::shared_ptr<UIButton> setStudyButton, deleteButton;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void setupData();
    void setupCollectionView();
    void setupBottomContentView();
    // From the top, without the pull forms.
    void queryData();
    // The page at `start`; fromPull for the pull-down header and the load-more footer.
    void queryListData(bool fromPull);
    void setViewEditing(bool editing);
    void updateBottomContentViewWithSelectedCount(long count);
    void onEditButton();
    void onAddButton();
    void onSetStudyButton();
    void onDeleteButton();
    void myAlblumDidAddSuccessNotification();

    // The ids text of a removal: each id followed by ", ".
    static std::string removalIdsText(const std::vector<std::string>& ids);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void albumCollectionViewCellDidSelectItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) override;
    void albumCollectionViewCellDeselectItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) override;

private:
    void showEmptyShelf();
    std::shared_ptr<QMHomeCourseModel> itemAt(const NSIndexPath& ip) const;
    CGFloat barHeight_ = 0;
    NSNotificationToken addedToken_;
};
