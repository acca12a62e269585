#pragma once
// The page of one album: a header with cover, introduction, difficulty and the study-strategy
// entrance over a two-column grid of the album's courses, paged by 20 with a load-more footer.
// A course opens its material page (a paid album asks for the purchase first); an ordinary
// album is collected from the bar's right button; a textbook album is added to my textbooks
// from the bottom button. Pickers open it in multi-select mode, where courses go into the task
// basket for a group task or a contest. The bar is clear over the cover and turns white with
// the album title as the grid scrolls. An album opened from a Voxcast page passes that on to
// the material pages it opens.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "platform/core/NSNotificationCenter.h"
#include "src/foundation/screens/QMBarOverlay.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/home/api/QMCourseTile.h"

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

extern const char* const kQMHomeMyAlblumDidAddSuccessNotification;

class QMDialogView;
class QMDirectionButton;
class QMHomeCourseModel;
class QMMessageBaseModel;
class QMULUserModel;
class QMSpecialDetailDataModel;
class QMSpecialHeaderView;
class QMTeamTaskService;
class RefreshFooter;
class UIButton;
class UICollectionViewFlowLayout;

struct QMSpecialIds {
    static constexpr UIViewId<UICollectionView> grid{"special.collectionView"};
    static constexpr UIViewId<UIButton> collectButton{"special.collectionBtn"};
    static constexpr UIViewId<UIButton> nextButton{"special.nextButton"};
};

class QMSpecialViewController : public QMCommonViewController,
                                public UICollectionViewDataSource,
                                public UICollectionViewDelegate,
                                public QMHomeAlbumCollectionViewCellDelegate,
                                public QMMyGroupsSelectViewControllerDelegate {
public:
    const std::string& album_id() const { return album_id_; }
    void setAlbum_id(const std::string& albumId) { album_id_ = albumId; }
    // A link's "albumId" or a push's "tyid", as text.
    void initControllerWithParameters(const Json& parameters) override;
    void initControllerWithRemoteNotificationParameters(const Json& parameters) override;
    bool isVoxcast() const { return isVoxcast_; }
    void setIsVoxcast(bool voxcast) { isVoxcast_ = voxcast; }
    std::string voxcastUrl;

    // Opened from the user's current textbook: no add button for textbook albums.
    bool isFromMyAlbum = false;
    // The album's videos are picked into the selection basket (for a group task of groupID).
    bool allowMultiAlbumSelectItem = false;
    std::string groupID;
    // The screen offers to add the album to my textbooks; the block runs with true once added.
    bool isAddToMyAlbum = false;
    std::function<void(bool)> didAddToMyAlbumBlock;
    // Picking videos for a contest.
    bool addToDubCompetition = false;
    // A course tap previews its video instead of opening it.
    bool previewVideoWhenEditing = false;
    // When set, back pops this page without animation and then runs the block; no swipe-back.
    std::function<void()> didDoBackBlock;

    // Own state.
    std::shared_ptr<QMSpecialDetailDataModel> specialDetailData;
    std::vector<std::shared_ptr<QMHomeCourseModel>> items;
    long start = 0;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UICollectionViewFlowLayout> flowLayout;
    std::shared_ptr<QMSpecialHeaderView> headerView;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<QMDirectionButton> nextButton;
    std::shared_ptr<UIButton> collectionBtn;
    bool isCollected = false;
    bool isNavigationBarClear = false;   // true while scrolled 64 pt or more (the bar is opaque)
    bool albumDescIsExpand = false;
    std::shared_ptr<QMTeamTaskService> taskService;
    std::shared_ptr<QMDialogView> buyDialogView;
    bool nextButtonShown = false;

    void queryDetail();
    void queryCourses();
    void queryCollectState();
    void onCollectButton();
    void onNextButton();
    void onAddToMyAlbum();
    void updateNextButtonTitle();
    void openCourse(const std::shared_ptr<QMHomeCourseModel>& course);
    void previewCourse(const std::shared_ptr<QMHomeCourseModel>& course);
    // The paid-album notice's purchase: the album purchase screen, which marks the album bought.
    void showPayAlbum();

    // Sharing a textbook album into the user's chats, as album messages: to groups from the
    // group picker, to fans or followed users from the user list. One message a second, under
    // the busy indicator "正在分享...".
    std::shared_ptr<UIView> shareView;
    void onShareButtonAction();
    void showGroupViewController();
    void groupsSelectViewControllerDidSelectGroupArray(QMMyGroupsSelectViewController& picker,
                                                      const std::vector<std::shared_ptr<QMHotGroupModel>>& groups) override;
    void shareAlbumToUserslist(const std::vector<std::shared_ptr<QMULUserModel>>& users);
    // The album message to one recipient (group id or user id, name and avatar).
    std::shared_ptr<QMMessageBaseModel> albumMessageTo(const std::string& targetId, const std::string& name,
                                                       const std::string& avatar) const;
    // The bar's look for a scroll offset (alpha, title, back button, right icon).
    void applyNavigationBarForOffset(CGFloat y);
    static CGFloat barAlphaForOffset(CGFloat y);
    std::string collectIconName() const;
    CGFloat headerHeight() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void doBack() override;

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv, const std::string& kind,
                                                                                             const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void albumCollectionViewCellDidSelectItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) override;
    void albumCollectionViewCellDeselectItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) override;
    void albumCollectionViewCellPreviewVideoInfoItemIndexPath(QMCourseTile& cell, const NSIndexPath& ip) override;

private:
    void setupGrid();
    void setupButtons();
    void albumInfoRule();
    void setHeaderHeight(CGFloat height);
    void setBarOverlayAlpha(CGFloat alpha);
    void resetBarOverlay();
    void showAddButtonAdded(bool added);
    void sendAlbumMessages(std::vector<std::shared_ptr<QMMessageBaseModel>> messages, unsigned long conversationType);
    std::string album_id_;
    bool isVoxcast_ = false;
    QMBarOverlay barOverlay_;
    NSNotificationToken loginToken_;
};
