#include "src/foundation/picker/QMImageFlowViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/picker/QMAsset.h"
#include "src/foundation/picker/QMImagePickerController.h"
#include "src/foundation/picker/QMImagePickerSeletedData.h"
#include "src/foundation/picker/QMImagePickerStrings.h"
#include "src/foundation/picker/QMSendButton.h"
#include "src/foundation/picker/UIViewController+QMImagePicker.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

namespace {
constexpr int kSelectionLimit = 6;
constexpr const char* kCellIdentifier = "QMAssetsViewCell";

std::shared_ptr<QMImagePickerSeletedData> shared() { return QMImagePickerSeletedData::sharedPickerSelectedData(); }
}  // namespace

QMImageFlowViewController::QMImageFlowViewController(std::string groupURL)
    : assetsGroupURL(std::move(groupURL)), assetsLibrary(std::make_shared<ALAssetsLibrary>()) {}

std::shared_ptr<QMImagePickerController> QMImageFlowViewController::picker() const {
    return std::dynamic_pointer_cast<QMImagePickerController>(navigationController());
}

std::shared_ptr<UICollectionView> QMImageFlowViewController::imageFlowCollectionView() {
    if (!collectionView_) {
        auto layout = std::make_shared<UICollectionViewFlowLayout>();
        layout->minimumLineSpacing = 2;
        layout->minimumInteritemSpacing = 2;
        layout->spreadsLoneLine = false;   // an album of a few photos keeps the grid's 2-point gaps
        layout->scrollDirection = UICollectionViewScrollDirection::Vertical;
        const CGRect b = view()->bounds();
        collectionView_ = std::make_shared<UICollectionView>(CGRect{0, 0, b.size.width, b.size.height}, layout);
        markView(*collectionView_, QMImageFlowIds::grid);
        collectionView_->setBackgroundColor(UIColor::clearColor());
        collectionView_->alwaysBounceVertical = true;
        collectionView_->setDataSourceAndDelegate(this);
        collectionView_->registerClass(kCellIdentifier, [](const std::string&) { return QMAssetsViewCell::create(); });
    }
    return collectionView_;
}

std::shared_ptr<QMSendButton> QMImageFlowViewController::sendButton() {
    if (!sendButton_) {
        sendButton_ = QMSendButton::create(CGRectZero, false);
        markView(*sendButton_, QMImageFlowIds::sendBar);
        sendButton_->addTaget(TargetAction::make(this,
                                                 &QMImageFlowViewController::sendButtonAction));
    }
    return sendButton_;
}

std::shared_ptr<UIBarButtonItem> QMImageFlowViewController::previewItem() const {
    return toolbarItems.empty() ? nullptr : toolbarItems.front();
}

void QMImageFlowViewController::setPreviewEnabled(bool enabled) {
    auto item = previewItem();
    if (!item) return;
    item->enabled = enabled;
    NSStringAttributes attributes;
    attributes.foregroundColor = enabled ? QMStyleSheet::currentStyleSheet()->color_1 : UIColor::lightGrayColor();
    attributes.font = UIFont::systemFontOfSize(14);
    item->setTitleTextAttributes(attributes, UIControlStateNormal);
}

void QMImageFlowViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto data = shared();
    if (data->selectedImageArray && !data->selectedImageArray->empty() && seletedIndex >= 0 &&
        std::size_t(seletedIndex) < data->selectedImageArray->size() && !(*data->selectedImageArray)[std::size_t(seletedIndex)].empty())
        childSeletedArray = (*data->selectedImageArray)[std::size_t(seletedIndex)];
    setupView();
    setupData();
}

void QMImageFlowViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setToolbarHidden(false, animated);
    auto data = shared();
    // The album's send entry is rebuilt from the grid's selection when it is left or sent.
    if (data->sendAssetArray && seletedIndex >= 0 && std::size_t(seletedIndex) < data->sendAssetArray->size())
        (*data->sendAssetArray)[std::size_t(seletedIndex)].clear();
}

void QMImageFlowViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    if (auto nav = navigationController()) nav->setToolbarHidden(true, animated);
}

void QMImageFlowViewController::setupView() {
    using namespace UIViewController_QMImagePicker;
    view()->setBackgroundColor(UIColor::whiteColor());
    createQMBarButtonItemAtPosition(*this, 0, UIImage::imageNamed("back_normal"), UIImage::imageNamed("back_highlight"),
                                    TargetAction::make(this, &QMImageFlowViewController::backButtonAction));
    createQMBarButtonItemAtPosition(*this, 1, QMImagePickerLocalizedString("cancel"),
                                    TargetAction::make(this, &QMImageFlowViewController::cancelAction));
    view()->addSubview(imageFlowCollectionView());

    auto preview = std::make_shared<UIBarButtonItem>(QMImagePickerLocalizedString("preview"), UIBarButtonItemStyle::Plain,
                                                     TargetAction::make(this, &QMImageFlowViewController::previewAction));
    toolbarItems = {preview, UIBarButtonItem::flexibleSpace(),
                    std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(sendButton())), UIBarButtonItem::fixedSpace(-10)};
    setPreviewEnabled(false);
}

void QMImageFlowViewController::setupData() {
    assetsLibrary->groupForURL(
        assetsGroupURL,
        guarded(this, [](auto& screen, std::shared_ptr<ALAssetsGroup> group) {
            if (!group) return;   // no album at that URL: an empty, untitled grid
            screen.assetsGroup = group;
            screen.setTitle(group->name());
            screen.loadData();
        }),
        guarded(this, [](auto&, const NSError& error) {
            auto alert = std::make_shared<UIAlertView>("Tips", error.localizedDescription, nullptr, std::string("OK"));
            alert->show();
        }));
}

void QMImageFlowViewController::loadData() {
    auto p = picker();
    assetsGroup->setAssetsFilter(QMAssetsFilterFromFilterType(p ? p->filterType : 0));
    auto group = assetsGroup;
    // Only the main-queue step touches the screen, and only while it is alive.
    auto show = guarded(this, [](auto& screen, const std::vector<std::shared_ptr<ALAsset>>& list) {
        screen.assetsArray = list;
        for (long position : screen.childSeletedArray)
            if (position >= 0 && std::size_t(position) < list.size()) screen.selectedAssetsArray.push_back(list[std::size_t(position)]);
        screen.showSendButtonBadgeNumber();
        screen.imageFlowCollectionView()->reloadData();
        if (!screen.assetsArray.empty()) screen.scrollerToBottom(false);
    });
    dispatch_async(dispatch_get_global_queue(DispatchPriority::Default), [group, show] {
        // Read from the last to the first, each put in front: the library's order, newest last.
        auto all = group->assets();
        std::vector<std::shared_ptr<ALAsset>> list;
        list.reserve(all.size());
        for (auto it = all.rbegin(); it != all.rend(); ++it) list.insert(list.begin(), *it);
        dispatch_async(dispatch_get_main_queue(), [show, list = std::move(list)]() mutable { show(list); });
    });
}

bool QMImageFlowViewController::assetIsSelected(const std::shared_ptr<ALAsset>& asset) const {
    if (!asset) return false;
    return std::any_of(selectedAssetsArray.begin(), selectedAssetsArray.end(),
                       [&](const auto& a) { return QMAsset::sameURL(a->assetURL(), asset->assetURL()); });
}

void QMImageFlowViewController::addAssetsObject(const std::shared_ptr<ALAsset>& asset) { selectedAssetsArray.push_back(asset); }

void QMImageFlowViewController::removeAssetsObject(const std::shared_ptr<ALAsset>& asset) {
    if (!assetIsSelected(asset)) return;
    std::erase_if(selectedAssetsArray, [&](const auto& a) { return QMAsset::sameURL(a->assetURL(), asset->assetURL()); });
}

void QMImageFlowViewController::showLimitAlert() {
    auto alert = std::make_shared<UIAlertView>(QMImagePickerLocalizedString("alertTitle"), QMImagePickerLocalizedString("alertContent"),
                                               nullptr, QMImagePickerLocalizedString("alertButton"));
    alert->show();
}

bool QMImageFlowViewController::seletedAssets(const std::shared_ptr<ALAsset>& asset) {
    if (!asset || assetIsSelected(asset)) return false;
    setPreviewEnabled(true);
    if (selectedAssetsArray.size() < std::size_t(kSelectionLimit)) {
        auto it = std::find(assetsArray.begin(), assetsArray.end(), asset);
        childSeletedArray.push_back(it == assetsArray.end() ? -1 : long(it - assetsArray.begin()));
        shared()->totalCount += 1;
        addAssetsObject(asset);
        showSendButtonBadgeNumber();
        return true;
    }
    showLimitAlert();
    return false;
}

void QMImageFlowViewController::deseletedAssets(const std::shared_ptr<ALAsset>& asset) {
    auto it = std::find(assetsArray.begin(), assetsArray.end(), asset);
    if (it != assetsArray.end()) std::erase(childSeletedArray, long(it - assetsArray.begin()));
    removeAssetsObject(asset);
    shared()->totalCount -= 1;
    showSendButtonBadgeNumber();
    if (shared()->totalCount <= 0) setPreviewEnabled(false);
}

void QMImageFlowViewController::showSendButtonBadgeNumber() { sendButton()->setBadgeValue(format("%d", shared()->totalCount)); }

void QMImageFlowViewController::scrollerToBottom(bool animated) {
    auto cv = imageFlowCollectionView();
    cv->layoutIfNeeded();
    // A grid shorter than the screen rests at its top, its first row below the navigation bar.
    const CGFloat bottom = std::max<CGFloat>(-cv->contentInset().top,
                                             cv->contentSize().height - cv->bounds().size.height + cv->contentInset().bottom);
    cv->setContentOffset({0, bottom}, animated);
}

void QMImageFlowViewController::browserPhotoAsstes(const std::vector<std::shared_ptr<ALAsset>>& assets, long pageIndex) {
    auto browser = std::make_shared<QMPhotoBrowser>(assets, pageIndex, isFullImage);
    browser->delegate = self<QMImageFlowViewController>();
    browser->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(browser, true);
}

void QMImageFlowViewController::previewAction() {
    if (selectedAssetsArray.empty()) return;
    browserPhotoAsstes(selectedAssetsArray, 0);
}

void QMImageFlowViewController::sendButtonAction() {
    if (shared()->totalCount > 0) sendImages();
}

void QMImageFlowViewController::sendImages() {
    auto data = shared();
    if (data->sendAssetArray && seletedIndex >= 0 && std::size_t(seletedIndex) < data->sendAssetArray->size()) {
        auto& entry = (*data->sendAssetArray)[std::size_t(seletedIndex)];
        for (const auto& asset : selectedAssetsArray) entry.push_back(std::make_shared<QMAsset>(asset->assetURL()));
    }
    if (auto p = picker()) p->sendSelection(isFullImage);
}

void QMImageFlowViewController::storeSelectionOnLeaving() {
    auto data = shared();
    if (!data->selectedImageArray || seletedIndex < 0) return;
    if (std::size_t(seletedIndex) < data->selectedImageArray->size()) (*data->selectedImageArray)[std::size_t(seletedIndex)] = childSeletedArray;
    if (data->sendAssetArray && std::size_t(seletedIndex) < data->sendAssetArray->size()) {
        auto& entry = (*data->sendAssetArray)[std::size_t(seletedIndex)];
        for (const auto& asset : selectedAssetsArray) entry.push_back(std::make_shared<QMAsset>(asset->assetURL()));
    }
}

void QMImageFlowViewController::backButtonAction() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMImageFlowViewController::cancelAction() {
    if (auto p = picker()) p->cancel();
}

void QMImageFlowViewController::didSelectItemAssetsViewCell(const std::shared_ptr<QMAssetsViewCell>& cell) {
    if (shared()->totalCount < kSelectionLimit)
        cell->setIsSelected(seletedAssets(cell->asset));
    else
        showLimitAlert();
}

void QMImageFlowViewController::didDeselectItemAssetsViewCell(const std::shared_ptr<QMAssetsViewCell>& cell) {
    cell->setIsSelected(false);
    deseletedAssets(cell->asset);
}

bool QMImageFlowViewController::sendImagesFromPhotobrowser(QMPhotoBrowser&, const std::shared_ptr<ALAsset>& currentAsset) {
    if (selectedAssetsArray.empty()) {
        seletedAssets(currentAsset);
        imageFlowCollectionView()->reloadData();
    }
    sendImages();
    return true;
}

std::optional<unsigned long> QMImageFlowViewController::seletedPhotosNumberInPhotoBrowser(QMPhotoBrowser&) {
    return static_cast<unsigned long>(std::max(shared()->totalCount, 0));
}

std::optional<bool> QMImageFlowViewController::photoBrowserCurrentPhotoAssetIsSeleted(QMPhotoBrowser&, const std::shared_ptr<ALAsset>& asset) {
    return assetIsSelected(asset);
}

std::optional<bool> QMImageFlowViewController::photoBrowserSeletedAsset(QMPhotoBrowser&, const std::shared_ptr<ALAsset>& asset) {
    bool selected = seletedAssets(asset);
    imageFlowCollectionView()->reloadData();
    return selected;
}

bool QMImageFlowViewController::photoBrowserDeseletedAsset(QMPhotoBrowser&, const std::shared_ptr<ALAsset>& asset) {
    deseletedAssets(asset);
    imageFlowCollectionView()->reloadData();
    return true;
}

bool QMImageFlowViewController::photoBrowserSeleteFullImage(QMPhotoBrowser&, bool fullImage) {
    isFullImage = fullImage;
    return true;
}

NSInteger QMImageFlowViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(assetsArray.size());
}

std::shared_ptr<UICollectionViewCell> QMImageFlowViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                       const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMAssetsViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, ip));
    auto asset = assetsArray[std::size_t(ip.item())];
    cell->fillWithAsset(asset, assetIsSelected(asset));
    cell->delegate = self<QMImageFlowViewController>();
    return cell;
}

void QMImageFlowViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    browserPhotoAsstes(assetsArray, long(ip.item()));
}

std::optional<CGSize> QMImageFlowViewController::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                                                            const NSIndexPath&) {
    const CGFloat side = (UIScreen::mainScreen()->bounds().size.width - 10) / 4;
    return CGSize{side, side};
}

std::optional<UIEdgeInsets> QMImageFlowViewController::collectionViewLayoutInsetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                                                                  NSInteger) {
    return UIEdgeInsets{2, 2, 2, 2};
}
