#include "src/foundation/picker/QMImagePickerController.h"

#include "src/foundation/picker/QMAlbumTableViewController.h"
#include "src/foundation/picker/QMAsset.h"
#include "src/foundation/picker/QMImageFlowViewController.h"
#include "src/foundation/picker/QMImagePickerSeletedData.h"

void QMImagePickerController::setDelegate(const std::shared_ptr<UINavigationControllerDelegate>& delegate) {
    auto me = self<QMImagePickerController>();
    UINavigationController::delegate = delegate ? std::weak_ptr<UINavigationControllerDelegate>(me) : std::weak_ptr<UINavigationControllerDelegate>();
    if (delegate.get() == static_cast<UINavigationControllerDelegate*>(this))
        navDelegate.reset();
    else
        navDelegate = delegate;
}

void QMImagePickerController::viewDidLoad() {
    UINavigationController::viewDidLoad();
    if (UINavigationController::delegate.expired()) setDelegate(self<QMImagePickerController>());
    QMImagePickerSeletedData::sharedPickerSelectedData()->selectedImageArray.emplace();
    interactivePopGestureRecognizer()->delegate = self<UIGestureRecognizerDelegate>();
    showAlbumList();
}

void QMImagePickerController::viewWillDisappear(bool animated) {
    UINavigationController::viewWillDisappear(animated);
    // The visit's selection ends with the picker, and so does the badge count.
    QMImagePickerSeletedData::sharedPickerSelectedData()->deallocData();
}

void QMImagePickerController::showAlbumList() {
    setViewControllers({std::make_shared<QMAlbumTableViewController>()}, false);
}

void QMImagePickerController::pushViewController(const std::shared_ptr<UIViewController>& vc, bool animated) {
    isDuringPushAnimation = true;
    UINavigationController::pushViewController(vc, animated);
}

std::shared_ptr<UIViewController> QMImagePickerController::popViewControllerAnimated(bool animated) {
    // A grid taken off towards the album list (back button or back swipe) keeps its album's
    // selection in the shared state for the next visit and for a send from another album.
    const auto& stack = viewControllers();
    if (stack.size() == 2) {
        if (auto grid = std::dynamic_pointer_cast<QMImageFlowViewController>(stack.back())) {
            if (QMImagePickerSeletedData::sharedPickerSelectedData()->selectedImageArray) grid->storeSelectionOnLeaving();
        }
    }
    return UINavigationController::popViewControllerAnimated(animated);
}

void QMImagePickerController::navigationControllerWillShowViewController(UINavigationController& nav,
                                                                         const std::shared_ptr<UIViewController>& vc, bool animated) {
    if (auto d = navDelegate.lock()) d->navigationControllerWillShowViewController(nav, vc, animated);
}

void QMImagePickerController::navigationControllerDidShowViewController(UINavigationController& nav,
                                                                        const std::shared_ptr<UIViewController>& vc, bool animated) {
    isDuringPushAnimation = false;
    if (auto d = navDelegate.lock()) d->navigationControllerDidShowViewController(nav, vc, animated);
}

std::shared_ptr<UIViewControllerAnimatedTransitioning> QMImagePickerController::navigationControllerAnimationControllerForOperation(
    UINavigationController& nav, UINavigationControllerOperation operation, const std::shared_ptr<UIViewController>& from,
    const std::shared_ptr<UIViewController>& to) {
    if (auto d = navDelegate.lock()) return d->navigationControllerAnimationControllerForOperation(nav, operation, from, to);
    return nullptr;
}

bool QMImagePickerController::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    if (&recognizer == interactivePopGestureRecognizer().get())
        return viewControllers().size() >= 2 && !isDuringPushAnimation;
    return true;
}

void QMImagePickerController::sendSelection(bool isFullImage) {
    std::vector<std::shared_ptr<QMAsset>> list;
    auto data = QMImagePickerSeletedData::sharedPickerSelectedData();
    if (data->sendAssetArray)
        for (const auto& album : *data->sendAssetArray) list.insert(list.end(), album.begin(), album.end());
    if (auto d = imagePickerDelegate.lock()) d->dnImagePickerController(*this, list, isFullImage);
    dismissViewControllerAnimated(true);
}

void QMImagePickerController::cancel() {
    if (auto d = imagePickerDelegate.lock()) d->dnImagePickerControllerDidCancel(*this);
}
