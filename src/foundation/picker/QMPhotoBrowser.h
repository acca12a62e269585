#pragma once
// The picker's full-screen browser: one library item per page on black, a page count as
// title, a select mark for the item on screen, the full-image toggle with the item's file size
// and the send button with the total badge. Every selection decision is the delegate's.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ALAsset;
class UIButton;
class UIImageView;
class UILabel;
class UIActivityIndicatorView;
class UIToolbar;
class QMSendButton;
class QMPhotoBrowser;
class QMFullImageButton;

struct QMPhotoBrowserIds {
    static constexpr UIViewId<UICollectionView> pages{"photoBrowser.collectionView"};
    // In the navigation bar: chooses the photo shown.
    static constexpr UIViewId<UIButton> checkButton{"photoBrowser.checkButton"};
    // On the browser's toolbar.
    static constexpr UIViewId<QMFullImageButton> fullImage{"photoBrowser.fullImageButton"};
    static constexpr UIViewId<QMSendButton> sendBar{"photoBrowser.sendButton"};
};

struct QMFullImageButtonIds {
    static constexpr UIViewId<UIButton> button{"fullImage.fullImageButton"};
};

// Each operation answers whether the delegate implements it (nullopt / false: it does not).
class QMPhotoBrowserDelegate {
public:
    virtual ~QMPhotoBrowserDelegate() = default;
    virtual bool sendImagesFromPhotobrowser(QMPhotoBrowser& browser, const std::shared_ptr<ALAsset>& currentAsset) {
        (void)browser; (void)currentAsset; return false;
    }
    virtual std::optional<unsigned long> seletedPhotosNumberInPhotoBrowser(QMPhotoBrowser& browser) { (void)browser; return std::nullopt; }
    virtual std::optional<bool> photoBrowserCurrentPhotoAssetIsSeleted(QMPhotoBrowser& browser, const std::shared_ptr<ALAsset>& asset) {
        (void)browser; (void)asset; return std::nullopt;
    }
    virtual std::optional<bool> photoBrowserSeletedAsset(QMPhotoBrowser& browser, const std::shared_ptr<ALAsset>& asset) {
        (void)browser; (void)asset; return std::nullopt;
    }
    virtual bool photoBrowserDeseletedAsset(QMPhotoBrowser& browser, const std::shared_ptr<ALAsset>& asset) {
        (void)browser; (void)asset; return false;
    }
    virtual bool photoBrowserSeleteFullImage(QMPhotoBrowser& browser, bool fullImage) { (void)browser; (void)fullImage; return false; }
};

// The full-image toggle: a button with the "fullImage" text and, while on, the size text.
class QMFullImageButton : public UIView {
public:
    static std::shared_ptr<QMFullImageButton> create();
    QMFullImageButton();
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    std::string text() const;
    void setText(const std::string& text);
    void shouldAnimating(bool busy);
    bool isBusy() const { return busy_; }
    std::shared_ptr<UIButton> fullImageButton;
    std::shared_ptr<UILabel> imageSizeLabel;
    std::shared_ptr<UIActivityIndicatorView> indicatorView;

private:
    void setupViews();
    bool selected_ = false, busy_ = false;
};

class QMPhotoBrowser : public UIViewController, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    QMPhotoBrowser(std::vector<std::shared_ptr<ALAsset>> photos, long currentIndex, bool fullImage);
    std::vector<std::shared_ptr<ALAsset>> photoDataSources;
    long currentIndex = 0;
    bool isFullImage() const { return fullImage_; }
    std::weak_ptr<QMPhotoBrowserDelegate> delegate;

    std::shared_ptr<UICollectionView> browserCollectionView();
    std::shared_ptr<UIToolbar> toolbar();
    std::shared_ptr<UIButton> checkButton();
    std::shared_ptr<QMSendButton> sendButton();
    std::shared_ptr<QMFullImageButton> fullImageButton();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool prefersStatusBarHidden() const override { return statusBarHidden_; }
    UIStatusBarAnimation preferredStatusBarUpdateAnimation() const override { return UIStatusBarAnimation::Slide; }

    void updateNavigationBarAndToolBar();
    void updateSelestedNumber();
    void checkButtonAction();
    void sendButtonAction();
    void fullImageButtonAction();
    void didScrollToPage(long page);
    void setControlsHidden(bool hidden, bool animated);
    void toggleControls();
    bool areControlsHidden() const;
    CGFloat pageWidth() const;
    // The size text for an item of `bytes` bytes: "(1024K)" below 1025 KiB, else "(1.0M)".
    static std::string sizeText(long long bytes);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override { scrollViewDidEndDecelerating(scrollView); }

private:
    void setupView();
    void setupBarButtonItems();
    std::shared_ptr<ALAsset> currentAsset() const;
    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<UIToolbar> toolbar_;
    std::shared_ptr<UIButton> checkButton_;
    std::shared_ptr<QMSendButton> sendButton_;
    std::shared_ptr<QMFullImageButton> fullImageButton_;
    bool fullImage_ = false;
    bool statusBarHidden_ = false;
    UIStatusBarStyle previousStatusBarStyle_ = UIStatusBarStyle::Default;
};
