#pragma once
// Photos full screen on black, one per page, each zoomable, with a page number at the bottom.
// A tap leaves; a long press offers saving the photo (and, where the opener allows, setting it
// as avatar or as the personal page's background).
#include "platform/core/JsonFwd.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIImage;
class UIImageView;
class UILabel;
class QMPhotosViewerModel;
class QMUIImageScrollView;
class QMTransitonAnimationImageView;

struct QMPhotosViewerIds {
    static constexpr UIViewId<UICollectionView> pages{"photosViewer.collectionView"};
    // The page number at the bottom, "4/10 ", on its shadow.
    static constexpr UIViewId<UILabel> pageNumber{"photosViewer.pageLabel"};
    static constexpr UIViewId<UIImageView> pageNumberShadow{"photosViewer.shadowImageView"};
};

class QMPhotosViewerCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<QMPhotosViewerCollectionViewCell> create();
    std::shared_ptr<QMUIImageScrollView> imageScrollView;
    std::shared_ptr<QMTransitonAnimationImageView> backgroundImageView;
    bool backgroundImageHidden = false;
    unsigned long index = 0;
    std::string iconURL;
    std::shared_ptr<UIImage> blurSourceImage;
    std::function<void(std::shared_ptr<UIImage>, unsigned long index, const std::string& icon)> imageCompletedBlock;
    std::function<void(const std::shared_ptr<QMPhotosViewerCollectionViewCell>&)> didSelectBlock;
    std::function<void(long state, CGPoint point)> longPressGestureBlock;
    std::function<void(std::shared_ptr<UIImage>, long state, CGPoint point)> longPressImageBlock;

    void updateCellInfoForData(const std::shared_ptr<QMPhotosViewerModel>& model);
    void setBackgroundImageViewHidden(bool hidden);
    void awakeFromNib();
    void layoutSubviews() override;
};

class QMPhotosViewerViewController : public UIViewController,
                                     public UICollectionViewDataSource,
                                     public UICollectionViewDelegateFlowLayout,
                                     public UIActionSheetDelegate {
public:
    QMPhotosViewerViewController(std::vector<std::shared_ptr<QMPhotosViewerModel>> photos, unsigned long currentIndex);
    // The share data is accepted for the openers' sake and not used.
    QMPhotosViewerViewController(std::vector<std::shared_ptr<QMPhotosViewerModel>> photos, unsigned long currentIndex,
                                 const std::shared_ptr<Object>& shareData);
    // Photos from the JSON array under "images", from the first.
    static std::shared_ptr<QMPhotosViewerViewController> createWithEntryParams(const Json& params);
    static std::string pageName() { return "图片选择器"; }

    std::vector<std::shared_ptr<QMPhotosViewerModel>> photosArray;
    unsigned long currentIndex = 0;
    bool pageNumberHidden() const { return pageNumberHidden_; }
    void setPageNumberHidden(bool hidden);
    bool onlyShowPageNumber = false;
    bool tapToExit = false;
    bool isEnglish = false;
    bool showSetPhotoLongPress = false;
    std::function<void(std::shared_ptr<UIImage>, bool asAvatar)> setPhotoBlock;
    bool edgeControlHidden = false;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UICollectionViewFlowLayout> layout;
    std::shared_ptr<UILabel> pageLabel;
    std::shared_ptr<UIImageView> shadowImageView;
    std::shared_ptr<QMTransitonAnimationImageView> backgroundImageView;
    std::shared_ptr<UIImage> currentImage;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotate() const override { return false; }
    void didReceiveMemoryWarning() override;

    void showHintWithText(const std::string& text);
    void saveImageToPhotos();
    void scrollToCurrentIndex();
    void setPageIndex(unsigned long index);
    void updatePageString(const std::string& text);
    std::optional<NSIndexPath> currentVisiableIndexPathWithOffset(CGPoint offset);
    void handleLongPressGestureImage(const std::shared_ptr<UIImage>& image, CGPoint point, long state);
    void setControlHidden(bool hidden);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void actionSheetDidDismissWithButtonIndex(UIActionSheet& sheet, NSInteger buttonIndex) override;

private:
    void setupView();
    bool pageNumberHidden_ = false;
};
