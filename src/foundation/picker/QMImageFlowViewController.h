#pragma once
// The picker's grid of one album: four columns of thumbnails, up to six selected items in all
// albums together, the browser on one item or on the selection, and the send.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/picker/QMAssetsViewCell.h"
#include "src/foundation/picker/QMPhotoBrowser.h"

#include <memory>
#include <string>
#include <vector>

class ALAsset;
class ALAssetsGroup;
class ALAssetsLibrary;
class QMSendButton;
class QMImagePickerController;

struct QMImageFlowIds {
    static constexpr UIViewId<UICollectionView> grid{"imageFlow.collectionView"};
    // In the navigation controller's toolbar.
    static constexpr UIViewId<QMSendButton> sendBar{"imageFlow.sendButton"};
};

class QMImageFlowViewController : public UIViewController,
                                  public UICollectionViewDataSource,
                                  public UICollectionViewDelegateFlowLayout,
                                  public QMAssetsViewCellDelegate,
                                  public QMPhotoBrowserDelegate {
public:
    explicit QMImageFlowViewController(std::string groupURL);
    std::string assetsGroupURL;
    std::shared_ptr<ALAssetsLibrary> assetsLibrary;
    std::shared_ptr<ALAssetsGroup> assetsGroup;
    long seletedIndex = 0;
    std::vector<std::shared_ptr<ALAsset>> assetsArray;
    std::vector<std::shared_ptr<ALAsset>> selectedAssetsArray;
    std::vector<long> childSeletedArray;
    bool isFullImage = false;
    std::shared_ptr<UICollectionView> imageFlowCollectionView();
    std::shared_ptr<QMSendButton> sendButton();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    bool assetIsSelected(const std::shared_ptr<ALAsset>& asset) const;
    void addAssetsObject(const std::shared_ptr<ALAsset>& asset);
    void removeAssetsObject(const std::shared_ptr<ALAsset>& asset);
    bool seletedAssets(const std::shared_ptr<ALAsset>& asset);
    void deseletedAssets(const std::shared_ptr<ALAsset>& asset);
    void showSendButtonBadgeNumber();
    void scrollerToBottom(bool animated);
    void browserPhotoAsstes(const std::vector<std::shared_ptr<ALAsset>>& assets, long pageIndex);
    void previewAction();
    void sendButtonAction();
    void sendImages();
    void backButtonAction();
    void cancelAction();
    // Called by the picker when this grid is taken off towards the album list.
    void storeSelectionOnLeaving();

    // Cell delegate.
    void didSelectItemAssetsViewCell(const std::shared_ptr<QMAssetsViewCell>& cell) override;
    void didDeselectItemAssetsViewCell(const std::shared_ptr<QMAssetsViewCell>& cell) override;

    // Browser delegate.
    bool sendImagesFromPhotobrowser(QMPhotoBrowser& browser, const std::shared_ptr<ALAsset>& currentAsset) override;
    std::optional<unsigned long> seletedPhotosNumberInPhotoBrowser(QMPhotoBrowser& browser) override;
    std::optional<bool> photoBrowserCurrentPhotoAssetIsSeleted(QMPhotoBrowser& browser, const std::shared_ptr<ALAsset>& asset) override;
    std::optional<bool> photoBrowserSeletedAsset(QMPhotoBrowser& browser, const std::shared_ptr<ALAsset>& asset) override;
    bool photoBrowserDeseletedAsset(QMPhotoBrowser& browser, const std::shared_ptr<ALAsset>& asset) override;
    bool photoBrowserSeleteFullImage(QMPhotoBrowser& browser, bool fullImage) override;

    // Grid.
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                           NSInteger section) override;

    // The toolbar's preview item (first item).
    std::shared_ptr<UIBarButtonItem> previewItem() const;

private:
    void setupView();
    void setupData();
    void loadData();
    void showLimitAlert();
    void setPreviewEnabled(bool enabled);
    std::shared_ptr<QMImagePickerController> picker() const;
    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<QMSendButton> sendButton_;
};
