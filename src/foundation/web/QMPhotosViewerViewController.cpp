#include "src/foundation/web/QMPhotosViewerViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMTransitonAnimationImageView.h"
#include "src/foundation/web/QMUIImageScrollView.h"

#include <filesystem>

namespace {
constexpr const char* kPhotoCellIdentifier = "QMPhotosViewerCollectionViewCell";
constexpr NSInteger kSetPhotoSheetTag = 1010;
}  // namespace

// --- cell ------------------------------------------------------------------------------

std::shared_ptr<QMPhotosViewerCollectionViewCell> QMPhotosViewerCollectionViewCell::create() {
    auto cell = std::make_shared<QMPhotosViewerCollectionViewCell>();
    // The cell's own layout: the fading background behind a scroll view that fills the cell.
    cell->backgroundImageView = std::make_shared<QMTransitonAnimationImageView>(cell->bounds());
    cell->backgroundImageView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    cell->contentView()->addSubview(cell->backgroundImageView);
    cell->imageScrollView = QMUIImageScrollView::create(cell->bounds());
    cell->contentView()->addSubview(cell->imageScrollView);
    cell->awakeFromNib();
    return cell;
}

void QMPhotosViewerCollectionViewCell::awakeFromNib() {
    imageScrollView->setMaxImageZoomScale(2);
    imageScrollView->longPressGestureBlock = guarded(this, [](auto& cell, long state, CGPoint point) {
        if (cell.longPressGestureBlock) cell.longPressGestureBlock(state, point);
        if (cell.longPressImageBlock) cell.longPressImageBlock(cell.blurSourceImage, state, point);
    });
}

void QMPhotosViewerCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    backgroundImageView->setFrame(contentView()->bounds());
    imageScrollView->setFrame(contentView()->bounds());
    imageScrollView->refit();
}

void QMPhotosViewerCollectionViewCell::setBackgroundImageViewHidden(bool hidden) {
    backgroundImageHidden = hidden;
    auto view = backgroundImageView;
    UIView::animateWithDuration(0.3, [view, hidden] { view->setAlpha(hidden ? 0 : 1); });
}

void QMPhotosViewerCollectionViewCell::updateCellInfoForData(const std::shared_ptr<QMPhotosViewerModel>& model) {
    if (!model) return;
    imageScrollView->setStatus(0);
    const std::string url = model->icon;
    std::shared_ptr<UIImage> placeholder = UIImage::imageNamed("common_default_image");
    if (model->image) {
        blurSourceImage = model->image;
        placeholder = model->image;
        if (imageCompletedBlock) imageCompletedBlock(model->image, index, model->icon);
    }
    iconURL = model->icon;
    imageScrollView->setZoomScale(1);
    imageScrollView->setNeedsLayout();
    imageScrollView->imageView->contentMode = UIViewContentMode::ScaleAspectFit;
    std::error_code ec;
    if (!url.empty() && std::filesystem::is_regular_file(url, ec)) {
        if (auto local = UIImage::imageWithContentsOfFile(url)) placeholder = local;
    }
    imageScrollView->setImageWithURL(url, placeholder, guarded(this, [](auto& cell, std::shared_ptr<UIImage> arrived) {
        cell.blurSourceImage = cell.imageScrollView->image;
        if (cell.imageCompletedBlock) cell.imageCompletedBlock(arrived, cell.index, cell.iconURL);
    }));
    imageScrollView->singleTapBlock = guarded(this, [](auto& cell) {
        if (cell.didSelectBlock) cell.didSelectBlock(cell.template self<QMPhotosViewerCollectionViewCell>());
    });
}

// --- viewer ----------------------------------------------------------------------------

QMPhotosViewerViewController::QMPhotosViewerViewController(std::vector<std::shared_ptr<QMPhotosViewerModel>> photos, unsigned long index)
    : QMPhotosViewerViewController(std::move(photos), index, nullptr) {}

QMPhotosViewerViewController::QMPhotosViewerViewController(std::vector<std::shared_ptr<QMPhotosViewerModel>> photos, unsigned long index,
                                                           const std::shared_ptr<Object>&)
    : photosArray(std::move(photos)) {
    tapToExit = true;
    onlyShowPageNumber = true;
    currentIndex = index < photosArray.size() ? index : 0;
}

std::shared_ptr<QMPhotosViewerViewController> QMPhotosViewerViewController::createWithEntryParams(const Json& params) {
    std::vector<std::shared_ptr<QMPhotosViewerModel>> photos;
    if (params.is_object() && params.contains("images")) {
        if (auto models = QMModelAdapter::modelsOfClass(QMPhotosViewerModel::table(), jsonAt(params, "images")))
            for (auto& m : *models)
                if (auto photo = std::dynamic_pointer_cast<QMPhotosViewerModel>(m)) photos.push_back(photo);
    }
    return std::make_shared<QMPhotosViewerViewController>(std::move(photos), 0);
}

void QMPhotosViewerViewController::setPageNumberHidden(bool hidden) {
    pageNumberHidden_ = hidden;
    if (pageLabel) pageLabel->setHidden(hidden);
    if (shadowImageView) shadowImageView->setHidden(hidden);
}

void QMPhotosViewerViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setupView();
}

void QMPhotosViewerViewController::setupView() {
    edgesForExtendedLayout = UIRectEdgeAll;
    automaticallyAdjustsScrollViewInsets = false;
    auto root = view();
    root->setBackgroundColor(UIColor::blackColor());

    backgroundImageView = std::make_shared<QMTransitonAnimationImageView>(root->bounds());
    backgroundImageView->transitonAnimation = true;
    backgroundImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    backgroundImageView->setClipsToBounds(true);
    backgroundImageView->translatesAutoresizingMaskIntoConstraints = false;
    root->addSubview(backgroundImageView);
    NSLayoutConstraint::activateConstraints(pinEdges(backgroundImageView, root));

    layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = root->bounds().size;
    layout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
    layout->minimumLineSpacing = 0;
    collectionView = std::make_shared<UICollectionView>(root->bounds(), layout);
    markView(*collectionView, QMPhotosViewerIds::pages);
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->pagingEnabled = true;
    collectionView->showsHorizontalScrollIndicator = false;
    collectionView->showsVerticalScrollIndicator = false;
    collectionView->registerClass(kPhotoCellIdentifier, [](const std::string&) { return QMPhotosViewerCollectionViewCell::create(); });
    collectionView->setDataSourceAndDelegate(this);
    collectionView->translatesAutoresizingMaskIntoConstraints = false;
    root->addSubview(collectionView);
    NSLayoutConstraint::activateConstraints(pinEdges(collectionView, root));

    shadowImageView = std::make_shared<UIImageView>();
    markView(*shadowImageView, QMPhotosViewerIds::pageNumberShadow);
    shadowImageView->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
    shadowImageView->layer().cornerRadius = 16;
    shadowImageView->translatesAutoresizingMaskIntoConstraints = false;
    root->addSubview(shadowImageView);
    pageLabel = std::make_shared<UILabel>();
    markView(*pageLabel, QMPhotosViewerIds::pageNumber);
    pageLabel->setBackgroundColor(UIColor::clearColor());
    pageLabel->setTextColor(UIColor::whiteColor());
    pageLabel->setFont(UIFont::systemFontOfSize(14));
    pageLabel->setTextAlignment(NSTextAlignment::Center);
    pageLabel->translatesAutoresizingMaskIntoConstraints = false;
    root->addSubview(pageLabel);
    NSLayoutConstraint::activateConstraints({
        widthAnchor(shadowImageView).constraintEqualToConstant(54),
        heightAnchor(shadowImageView).constraintEqualToConstant(33.5),
        centerXAnchor(shadowImageView).constraintEqualToAnchor(centerXAnchor(root)),
        bottomAnchor(shadowImageView).constraintEqualToAnchor(bottomAnchor(root), -12.5),
        heightAnchor(pageLabel).constraintEqualToConstant(20),
        widthAnchor(pageLabel).constraintEqualToAnchor(widthAnchor(shadowImageView)),
        centerXAnchor(pageLabel).constraintEqualToAnchor(centerXAnchor(shadowImageView)),
        centerYAnchor(pageLabel).constraintEqualToAnchor(centerYAnchor(shadowImageView)),
    });
    root->bringSubviewToFront(pageLabel);
    setPageNumberHidden(pageNumberHidden_);
    if (tapToExit)
        if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
}

void QMPhotosViewerViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    collectionView->reloadData();
    scrollToCurrentIndex();
    const bool hide = pageNumberHidden_ || (onlyShowPageNumber && photosArray.size() <= 1);
    pageLabel->setHidden(hide);
    shadowImageView->setHidden(hide);
    if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(true);
    if (auto nav = navigationController(); nav && tapToExit && !nav->isNavigationBarHidden()) nav->setNavigationBarHidden(true, animated);
}

void QMPhotosViewerViewController::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    if (auto nav = navigationController(); nav && tapToExit && !nav->isNavigationBarHidden()) nav->setNavigationBarHidden(true, animated);
}

void QMPhotosViewerViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(false, false);
        nav->interactivePopGestureRecognizer()->setEnabled(true);
    }
    UIApplication::sharedApplication().setStatusBarHidden(false);
}

void QMPhotosViewerViewController::didReceiveMemoryWarning() {
    UIViewController::didReceiveMemoryWarning();
    ImageCache::sharedImageCache()->clearMemory();
}

void QMPhotosViewerViewController::showHintWithText(const std::string& text) {
    auto hud = ProgressHUD::showHUDAddedTo(view(), true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setDetailsLabelText(text);
    hud->setDetailsLabelFont(UIFont::systemFontOfSize(14));
    hud->removeFromSuperViewOnHide = true;
    hud->hide(true, 2.0);
}

void QMPhotosViewerViewController::scrollToCurrentIndex() {
    if (photosArray.empty() || currentIndex >= photosArray.size()) return;
    const auto ip = NSIndexPath::indexPathForItem(NSInteger(currentIndex), 0);
    collectionView->layoutIfNeeded();
    collectionView->scrollToItemAtIndexPath(ip, UICollectionViewScrollPositionCenteredHorizontally, false);
    if (auto cell = collectionView->cellForItemAtIndexPath(ip)) cell->layoutIfNeeded();
    setPageIndex(currentIndex);
}

void QMPhotosViewerViewController::setPageIndex(unsigned long index) {
    if (photosArray.size() < 2) {
        updatePageString("");
        return;
    }
    updatePageString(format("%d/%d ", int(index + 1), int(photosArray.size())));
}

void QMPhotosViewerViewController::updatePageString(const std::string& text) { pageLabel->setText(text); }

std::optional<NSIndexPath> QMPhotosViewerViewController::currentVisiableIndexPathWithOffset(CGPoint offset) {
    for (const auto& cell : collectionView->visibleCells())
        if (cell->frame().origin == offset) return collectionView->indexPathForCell(cell);
    auto visible = collectionView->indexPathsForVisibleItems();
    if (visible.empty()) return std::nullopt;
    return visible.back();
}

void QMPhotosViewerViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    auto ip = currentVisiableIndexPathWithOffset(scrollView.contentOffset());
    if (!ip || (unsigned long)(ip->item()) == currentIndex) return;
    currentIndex = (unsigned long)(ip->item());
    if (!pageNumberHidden_) setPageIndex(currentIndex);
    if (auto nav = navigationController()) nav->interactivePopGestureRecognizer()->setEnabled(currentIndex == 0);
}

NSInteger QMPhotosViewerViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(photosArray.size());
}

std::shared_ptr<UICollectionViewCell> QMPhotosViewerViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                          const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMPhotosViewerCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kPhotoCellIdentifier, ip));
    cell->didSelectBlock = guarded(this, [](auto& screen, const std::shared_ptr<QMPhotosViewerCollectionViewCell>&) {
        screen.setControlHidden(!screen.edgeControlHidden);
    });
    cell->longPressImageBlock = guarded(this, [](auto& screen, std::shared_ptr<UIImage> image, long state, CGPoint point) {
        screen.handleLongPressGestureImage(image, point, state);
    });
    cell->index = (unsigned long)(ip.item());
    cell->updateCellInfoForData(photosArray[std::size_t(ip.item())]);
    cell->setNeedsLayout();
    return cell;
}

void QMPhotosViewerViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath&) {
    setControlHidden(!edgeControlHidden);
}

void QMPhotosViewerViewController::setControlHidden(bool) {
    if (!tapToExit) return;
    UIApplication::sharedApplication().setStatusBarHidden(false);
    // Leaves both ways: popped when pushed, dismissed when presented.
    if (auto nav = navigationController(); nav && nav->topViewController().get() == this && nav->viewControllers().size() > 1)
        nav->popViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

void QMPhotosViewerViewController::handleLongPressGestureImage(const std::shared_ptr<UIImage>& image, CGPoint, long state) {
    currentImage = image;
    if (state != long(UIGestureRecognizerState::Began)) return;
    auto sheetDelegate = self<UIActionSheetDelegate>();
    const std::string cancel = isEnglish ? "Cancel" : "取消";
    std::shared_ptr<UIActionSheet> sheet;
    if (showSetPhotoLongPress) {
        sheet = std::make_shared<UIActionSheet>("", sheetDelegate, cancel, std::nullopt,
                                                std::vector<std::string>{"设置为头像", "设置为背景", "保存图片"});
        sheet->tag = kSetPhotoSheetTag;
    } else {
        sheet = std::make_shared<UIActionSheet>("", sheetDelegate, cancel, std::nullopt,
                                                std::vector<std::string>{isEnglish ? "Save image" : "保存图片"});
    }
    sheet->showInView(view());
}

void QMPhotosViewerViewController::actionSheetDidDismissWithButtonIndex(UIActionSheet& sheet, NSInteger buttonIndex) {
    if (buttonIndex == sheet.cancelButtonIndex) return;
    if (sheet.tag == kSetPhotoSheetTag) {
        if (buttonIndex == 0 && setPhotoBlock) setPhotoBlock(currentImage, true);
        if (buttonIndex == 1 && setPhotoBlock) setPhotoBlock(currentImage, false);
        if (buttonIndex == 2) saveImageToPhotos();
        return;
    }
    if (buttonIndex == 0) saveImageToPhotos();
}

void QMPhotosViewerViewController::saveImageToPhotos() {
    auto cell = std::dynamic_pointer_cast<QMPhotosViewerCollectionViewCell>(
        collectionView->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(NSInteger(currentIndex), 0)));
    if (!cell || !cell->blurSourceImage) return;
    std::make_shared<ALAssetsLibrary>()->writeImageToSavedPhotosAlbum(
        cell->blurSourceImage, guarded(this, [](auto& screen, const std::string&, const std::optional<NSError>& error) {
            if (screen.isEnglish)
                screen.showHintWithText(error ? "Save to album failed." : "Saved to album.");
            else
                screen.showHintWithText(QMLocalization::stringForKey(error ? "common_saveImageFailure" : "common_saveImageSuccess"));
        }));
}
