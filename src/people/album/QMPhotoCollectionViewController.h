#pragma once
// The logged-in user's photo album: a grid of three columns, pages of 30, the add tile last
// (library or camera through the system picker, uploaded to the cloud file store and
// registered with "photo_add"; older app versions send the picture itself as a form upload),
// an edit mode that deletes several photos at once, and the full-screen viewer whose long
// press makes a photo the avatar or the cover (stored in the user store and handed to the
// personal centre's blocks).
//
// The personal centre opens it with the user's own id, isCreateRightItem and
// headerRefreshViewHidden set to YES.
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMPhotoModel;
class RefreshFooter;
class RefreshHeader;
class UIBarButtonItem;
class UIButton;
class UIImage;
class UIImageView;

class QMPhotoCollectionViewCell : public UICollectionViewCell {
public:
    QMPhotoCollectionViewCell();
    std::shared_ptr<UIImageView> photoImageView;
    std::shared_ptr<UIButton> enditButton;   // the selection mark
    // The mark shows only in edit mode: "未选中" when `notSelected`, else "选中".
    void setSelectedPhoto(bool notSelected, bool isEdit);
    void layoutSubviews() override;
};

struct QMPhotoCollectionIds {
    static constexpr UIViewId<UICollectionView> photos{"photoAlbum.photos"};
    static constexpr UIViewId<RefreshFooter> loadMoreFooter{"photoAlbum.loadMoreFooter"};
    static constexpr UIViewId<UIView> bottomBar{"photoAlbum.bottomBar"};
    static constexpr UIViewId<UIButton> deleteButton{"photoAlbum.deleteButton"};
};

class QMPhotoCollectionViewController : public QMCommonViewController,
                                        public UICollectionViewDataSource,
                                        public UICollectionViewDelegateFlowLayout,
                                        public UIActionSheetDelegate,
                                        public UIAlertViewDelegate,
                                        public UIImagePickerControllerDelegate {
public:
    static constexpr long kPhotoRows = 30;
    static constexpr const char* kAddTileImage = "userPageAddPhoto";

    explicit QMPhotoCollectionViewController(std::string memberId);

    std::string uid;
    bool isCreateRightItem = false;
    bool headerRefreshViewHidden() const { return headerRefreshViewHidden_; }
    void setHeaderRefreshViewHidden(bool hidden);
    std::function<void(const std::shared_ptr<UIImage>& image, const std::optional<std::string>& url)> avatarDidChangeBlock;
    std::function<void(const std::shared_ptr<UIImage>& image, const std::optional<std::string>& url)> coverDidChangeBlock;

    std::vector<std::shared_ptr<QMPhotoModel>> photoCollectionViewArray;
    long photoStart = 0;
    long photoRow = kPhotoRows;
    long photosCount = 0;
    std::vector<std::shared_ptr<QMPhotoModel>> selectedCollectionViewIndexArray;
    std::shared_ptr<UIImage> currentImage;
    bool canRefreshFlag = true;
    bool editing = false;
    bool isScalePhoto = false;

    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<RefreshFooter> refreshFooter;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<UIBarButtonItem> editItem;
    std::shared_ptr<UIView> bottomView;
    std::shared_ptr<UIButton> deleteButton;
    std::weak_ptr<UIImagePickerController> picker;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void getPhotosDataSource(long start, long rows);
    void PullUpFreshLoadMorePhotos();
    void dropDownFreshLoadMorePhotos();
    void setCollectionDataSource();
    void message(const std::shared_ptr<Object>& sender);
    void mutliDelete();
    void deletePhoto();
    static std::vector<std::string> arrayWithMemberIsOnly(const std::vector<std::string>& items);
    void deleteMutablePhoto(const std::vector<std::string>& ids);
    void photoSelectActionSheet();
    void LocalPhotoForPhotoAlbum();
    void takePhotoForPhotoAlbum();
    void uploadImageNewWithImageKey(const std::string& key);
    void uploadImageForPhptoAlbum(const Bytes& jpeg);
    void setAvatarImage(const std::shared_ptr<UIImage>& image, bool isAvatar);
    void uploadAvatarImageNewWithImageKey(const std::string& key);
    void uploadCoverImageNewWithImageKey(const std::string& key);
    void setPhotosCount(long count);
    // The application's short version read as a number ("4.10" reads 4.1); 4.4 or more takes
    // the cloud-store route for new photos.
    static bool usesCloudStoreRoute(const std::string& shortVersion);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidDeselectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const UIImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(UIImagePickerController& picker) override;

private:
    static bool isPhoto(const std::shared_ptr<QMPhotoModel>& item);
    std::shared_ptr<QMPhotoModel> makeAddTile() const;
    void showEmptyState();
    void handleItemTap(NSInteger index);
    void updateDeleteTitle();
    void presentPicker(UIImagePickerControllerSourceType type);
    void takeAddTile();
    void restoreAddTile();
    bool headerRefreshViewHidden_ = false;
    bool addTileTaken_ = false;
    long selectedCount_ = 0;
};
