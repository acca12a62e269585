#include "src/foundation/picker/QMPhotoBrowser.h"

#include "platform/core/Format.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/picker/QMImagePickerStrings.h"
#include "src/foundation/picker/QMSendButton.h"
#include "src/foundation/picker/UIViewController+QMImagePicker.h"
#include "src/foundation/screens/NSArray+Extension.h"

#include <cmath>

namespace {

// One page: the item's full-screen image, fitted on black with 10 points free on each side.
class QMPhotoBrowserCell : public UICollectionViewCell {
public:
    std::shared_ptr<UIImageView> photoView;
    void setAsset(const std::shared_ptr<ALAsset>& asset) {
        if (!photoView) {
            photoView = std::make_shared<UIImageView>();
            photoView->contentMode = UIViewContentMode::ScaleAspectFit;
            photoView->setBackgroundColor(UIColor::blackColor());
            contentView()->addSubview(photoView);
        }
        auto representation = asset ? asset->defaultRepresentation() : nullptr;
        photoView->setImage(representation ? representation->fullScreenImage() : nullptr);
        setNeedsLayout();
    }
    void layoutSubviews() override {
        UICollectionViewCell::layoutSubviews();
        if (photoView) photoView->setFrame(CGRectInset(bounds(), 10, 0));
    }
};

constexpr const char* kPageCell = "QMPhotoBrowserCell";

}  // namespace

// ---------------------------------------------------------------------------------------

std::shared_ptr<QMFullImageButton> QMFullImageButton::create() {
    auto view = std::make_shared<QMFullImageButton>();
    view->setupViews();
    return view;
}

QMFullImageButton::QMFullImageButton() {
    setBackgroundColor(UIColor::clearColor());
}

void QMFullImageButton::setupViews() {
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width / 2 - 20;
    setFrame({0, 0, width, 28});
    fullImageButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*fullImageButton, QMFullImageButtonIds::button);
    const std::string title = QMImagePickerVideoTalkText("fullImage");
    fullImageButton->setTitle(title, UIControlStateNormal);
    fullImageButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    fullImageButton->setTitleColor(UIColor::lightGrayColor(), UIControlStateNormal);
    fullImageButton->setTitleColor(UIColor::whiteColor(), UIControlStateSelected);
    fullImageButton->setImage(UIImage::imageNamed("photo_full_image_unselected"), UIControlStateNormal);
    fullImageButton->setImage(UIImage::imageNamed("photo_full_image_selected"), UIControlStateSelected);
    const CGFloat textWidth = std::ceil(NSStringDrawing::sizeWithFont(title, UIFont::systemFontOfSize(13)).width);
    fullImageButton->setFrame({0, 0, textWidth + 26, 28});
    addSubview(fullImageButton);

    const CGFloat right = fullImageButton->frame().size.width;
    imageSizeLabel = std::make_shared<UILabel>(CGRect{right, 0, std::max<CGFloat>(width - right, 0), 28});
    imageSizeLabel->setTextColor(UIColor::whiteColor());
    imageSizeLabel->setFont(UIFont::systemFontOfSize(14));
    imageSizeLabel->setTextAlignment(NSTextAlignment::Left);
    imageSizeLabel->setHidden(true);
    addSubview(imageSizeLabel);

    indicatorView = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
    indicatorView->setFrame({right, 4, 20, 20});
    addSubview(indicatorView);
}

void QMFullImageButton::setSelected(bool selected) {
    selected_ = selected;
    fullImageButton->setSelected(selected);
    imageSizeLabel->setHidden(!selected || busy_);
}

std::string QMFullImageButton::text() const { return imageSizeLabel->text(); }
void QMFullImageButton::setText(const std::string& text) { imageSizeLabel->setText(text); }

void QMFullImageButton::shouldAnimating(bool busy) {
    busy_ = busy;
    if (!selected_) return;
    if (busy) {
        imageSizeLabel->setHidden(true);
        indicatorView->startAnimating();
    } else {
        imageSizeLabel->setHidden(false);
        indicatorView->stopAnimating();
    }
}

// ---------------------------------------------------------------------------------------

QMPhotoBrowser::QMPhotoBrowser(std::vector<std::shared_ptr<ALAsset>> photos, long index, bool fullImage)
    : photoDataSources(std::move(photos)), currentIndex(index), fullImage_(fullImage) {}

std::shared_ptr<ALAsset> QMPhotoBrowser::currentAsset() const {
    // The index comes from the screen that opened the browser.
    return NSArray_Extension::mr_objectAtIndex(photoDataSources, currentIndex);
}

CGFloat QMPhotoBrowser::pageWidth() const {
    auto v = viewIfLoaded();
    return (v ? v->bounds().size.width : UIScreen::mainScreen()->bounds().size.width) + 20;
}

std::shared_ptr<UICollectionView> QMPhotoBrowser::browserCollectionView() {
    if (!collectionView_) {
        auto layout = std::make_shared<UICollectionViewFlowLayout>();
        layout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
        layout->minimumLineSpacing = 0;
        layout->minimumInteritemSpacing = 0;
        const CGRect b = view()->bounds();
        collectionView_ = std::make_shared<UICollectionView>(CGRect{-10, 0, b.size.width + 20, b.size.height + 1}, layout);
        markView(*collectionView_, QMPhotoBrowserIds::pages);
        collectionView_->setBackgroundColor(UIColor::blackColor());
        collectionView_->pagingEnabled = true;
        collectionView_->showsHorizontalScrollIndicator = false;
        collectionView_->showsVerticalScrollIndicator = false;
        collectionView_->setDataSourceAndDelegate(this);
        collectionView_->registerClass(kPageCell, [](const std::string&) { return std::make_shared<QMPhotoBrowserCell>(); });
    }
    return collectionView_;
}

std::shared_ptr<UIToolbar> QMPhotoBrowser::toolbar() {
    if (!toolbar_) {
        const CGRect b = view()->bounds();
        toolbar_ = std::make_shared<UIToolbar>(CGRect{0, b.size.height - 44, b.size.width, 44});
        toolbar_->barStyle = UIBarStyle::Black;
        toolbar_->translucent = true;
        toolbar_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    }
    return toolbar_;
}

std::shared_ptr<UIButton> QMPhotoBrowser::checkButton() {
    if (!checkButton_) {
        checkButton_ = UIButton::buttonWithType(UIButtonType::Custom);
        markView(*checkButton_, QMPhotoBrowserIds::checkButton);
        checkButton_->setFrame({0, 0, 25, 25});
        checkButton_->setBackgroundImage(UIImage::imageNamed("photo_check_default"), UIControlStateNormal);
        checkButton_->setBackgroundImage(UIImage::imageNamed("common_btn_checkbox_sel"), UIControlStateSelected);
        checkButton_->addTarget(this, &QMPhotoBrowser::checkButtonAction,
                                UIControlEventTouchUpInside);
    }
    return checkButton_;
}

std::shared_ptr<QMSendButton> QMPhotoBrowser::sendButton() {
    if (!sendButton_) {
        sendButton_ = QMSendButton::create(CGRectZero, true);
        markView(*sendButton_, QMPhotoBrowserIds::sendBar);
        sendButton_->addTaget(TargetAction::make(this, &QMPhotoBrowser::sendButtonAction));
    }
    return sendButton_;
}

std::shared_ptr<QMFullImageButton> QMPhotoBrowser::fullImageButton() {
    if (!fullImageButton_) {
        fullImageButton_ = QMFullImageButton::create();
        markView(*fullImageButton_, QMPhotoBrowserIds::fullImage);
        fullImageButton_->fullImageButton->addTarget(this,
                                                     &QMPhotoBrowser::fullImageButtonAction, UIControlEventTouchUpInside);
        fullImageButton_->setSelected(fullImage_);
    }
    return fullImageButton_;
}

void QMPhotoBrowser::viewDidLoad() {
    UIViewController::viewDidLoad();
    setupView();
    updateSelestedNumber();
    updateNavigationBarAndToolBar();
}

void QMPhotoBrowser::setupView() {
    automaticallyAdjustsScrollViewInsets = false;
    view()->setClipsToBounds(true);
    view()->setBackgroundColor(UIColor::blackColor());
    view()->addSubview(browserCollectionView());
    view()->addSubview(toolbar());
    setupBarButtonItems();
    UIViewController_QMImagePicker::createQMBarButtonItemAtPosition(
        *this, 0, UIImage::imageNamed("back_normal"), UIImage::imageNamed("back_highlight"),
        TargetAction::block(guarded(this, [](QMPhotoBrowser& browser) {
            if (auto nav = browser.navigationController()) nav->popViewControllerAnimated(true);
        })));
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(checkButton())));
}

void QMPhotoBrowser::setupBarButtonItems() {
    toolbar()->setItems({std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(fullImageButton())),
                         UIBarButtonItem::flexibleSpace(),
                         std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(sendButton())),
                         UIBarButtonItem::fixedSpace(-10)});
}

void QMPhotoBrowser::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    auto& app = UIApplication::sharedApplication();
    previousStatusBarStyle_ = app.statusBarStyle();
    app.setStatusBarStyle(UIStatusBarStyle::Default, animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    browserCollectionView()->setContentOffset({pageWidth() * CGFloat(currentIndex), 0});
}

void QMPhotoBrowser::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    setControlsHidden(false, false);
    UIApplication::sharedApplication().setStatusBarStyle(previousStatusBarStyle_, animated);
}

std::string QMPhotoBrowser::sizeText(long long bytes) {
    const long long kib = bytes / 1024;
    // The threshold is 1025 KiB, so 1024 KiB still reads as kilobytes.
    if (bytes < 1049600) return format("(%lldK)", kib);
    return format("(%.1fM)", double(kib) / 1024.0);
}

void QMPhotoBrowser::updateNavigationBarAndToolBar() {
    setTitle(format("%ld/%ld", currentIndex + 1, long(photoDataSources.size())));
    navigationItem()->setTitle(title());
    auto asset = currentAsset();
    auto d = delegate.lock();
    std::optional<bool> selected = d && asset ? d->photoBrowserCurrentPhotoAssetIsSeleted(*this, asset) : std::nullopt;
    checkButton()->setSelected(selected.value_or(false));
    fullImageButton()->setSelected(fullImage_);
    if (fullImage_ && asset) {
        auto representation = asset->defaultRepresentation();
        fullImageButton()->setText(sizeText(representation ? representation->size() : 0));
    }
}

void QMPhotoBrowser::updateSelestedNumber() {
    auto d = delegate.lock();
    std::optional<unsigned long> n = d ? d->seletedPhotosNumberInPhotoBrowser(*this) : std::nullopt;
    sendButton()->setBadgeValue(std::to_string(n.value_or(0)));
}

void QMPhotoBrowser::checkButtonAction() {
    auto d = delegate.lock();
    auto asset = currentAsset();
    if (d && asset) {
        if (checkButton()->isSelected()) {
            if (d->photoBrowserDeseletedAsset(*this, asset)) checkButton()->setSelected(false);
        } else if (auto answer = d->photoBrowserSeletedAsset(*this, asset)) {
            checkButton()->setSelected(*answer);
        }
    }
    updateSelestedNumber();
}

void QMPhotoBrowser::sendButtonAction() {
    auto d = delegate.lock();
    if (auto asset = currentAsset(); d && asset) d->sendImagesFromPhotobrowser(*this, asset);
}

void QMPhotoBrowser::fullImageButtonAction() {
    fullImage_ = !fullImageButton()->selected();
    fullImageButton()->setSelected(fullImage_);
    auto d = delegate.lock();
    if (d) d->photoBrowserSeleteFullImage(*this, fullImage_);
    if (!fullImage_) return;
    updateNavigationBarAndToolBar();
    // Turning the toggle on also selects the item on screen.
    auto asset = currentAsset();
    if (d && asset && d->photoBrowserSeletedAsset(*this, asset).value_or(false)) {
        updateSelestedNumber();
        updateNavigationBarAndToolBar();
    }
}

void QMPhotoBrowser::didScrollToPage(long page) {
    currentIndex = page;
    updateNavigationBarAndToolBar();
}

bool QMPhotoBrowser::areControlsHidden() const { return toolbar_ && toolbar_->alpha() == 0; }

void QMPhotoBrowser::setControlsHidden(bool hidden, bool animated) {
    if (photoDataSources.empty()) hidden = false;
    const double duration = animated ? 0.35 : 0;
    statusBarHidden_ = hidden;
    setNeedsStatusBarAppearanceUpdate();
    const CGRect b = view()->bounds();
    const CGRect home{0, std::floor(b.size.height - 44), std::floor(b.size.width), 44};
    auto bar = toolbar();
    if (areControlsHidden() && !hidden && animated) bar->setFrame(CGRectOffset(home, 0, 20));
    auto nav = navigationController();
    UIView::animateWithDuration(duration, [bar, nav, home, hidden] {
        if (nav) nav->navigationBar()->setAlpha(hidden ? 0 : 1);
        bar->setFrame(hidden ? CGRectOffset(home, 0, 20) : home);
        bar->setAlpha(hidden ? 0 : 1);
    });
}

void QMPhotoBrowser::toggleControls() { setControlsHidden(!areControlsHidden(), true); }

NSInteger QMPhotoBrowser::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(photoDataSources.size());
}

std::shared_ptr<UICollectionViewCell> QMPhotoBrowser::collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMPhotoBrowserCell>(cv.dequeueReusableCellWithReuseIdentifier(kPageCell, ip));
    cell->setAsset(std::size_t(ip.item()) < photoDataSources.size() ? photoDataSources[std::size_t(ip.item())] : nullptr);
    return cell;
}

std::optional<CGSize> QMPhotoBrowser::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                                                 const NSIndexPath&) {
    return CGSize{pageWidth(), view()->bounds().size.height};
}

void QMPhotoBrowser::scrollViewDidScroll(UIScrollView& scrollView) {
    const CGFloat w = pageWidth();
    fullImageButton()->shouldAnimating(std::abs(scrollView.contentOffset().x - w * CGFloat(currentIndex)) >= w / 2);
}

void QMPhotoBrowser::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    const CGFloat x = scrollView.contentOffset().x;
    if (x >= 0) didScrollToPage(long(x / pageWidth()));
    fullImageButton()->shouldAnimating(false);
}
