#pragma once
// The app's own multi-photo picker: a navigation flow of the album list, one album's grid and
// a full-screen browser. The caller presents it; a send hands the caller the library URLs of
// the items selected in all albums, then the picker dismisses itself.
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"

#include <memory>
#include <vector>

class QMAsset;
class QMImagePickerController;

class QMImagePickerControllerDelegate {
public:
    virtual ~QMImagePickerControllerDelegate() = default;
    // Both optional: the default answers "not implemented" (false), and the picker then acts
    // as it does for a delegate that does not answer.
    virtual bool dnImagePickerController(QMImagePickerController& picker, const std::vector<std::shared_ptr<QMAsset>>& sendImages,
                                         bool isFullImage) {
        (void)picker; (void)sendImages; (void)isFullImage;
        return false;
    }
    virtual bool dnImagePickerControllerDidCancel(QMImagePickerController& picker) { (void)picker; return false; }
};

class QMImagePickerController : public UINavigationController,
                                public UINavigationControllerDelegate,
                                public UIGestureRecognizerDelegate {
public:
    QMImagePickerController() = default;
    // 1 photos only, 2 videos only, anything else both.
    unsigned long filterType = 0;
    std::weak_ptr<QMImagePickerControllerDelegate> imagePickerDelegate;
    // The navigation delegate given to setDelegate (never the picker itself).
    std::weak_ptr<UINavigationControllerDelegate> navDelegate;
    bool isDuringPushAnimation = false;

    // The navigation controller's delegate stays the picker; another object given here hears
    // every navigation call the picker does not keep to itself.
    void setDelegate(const std::shared_ptr<UINavigationControllerDelegate>& delegate);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void pushViewController(const std::shared_ptr<UIViewController>& vc, bool animated) override;
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated) override;
    void showAlbumList();

    // Navigation delegate.
    void navigationControllerWillShowViewController(UINavigationController& nav, const std::shared_ptr<UIViewController>& vc,
                                                    bool animated) override;
    void navigationControllerDidShowViewController(UINavigationController& nav, const std::shared_ptr<UIViewController>& vc,
                                                   bool animated) override;
    std::shared_ptr<UIViewControllerAnimatedTransitioning> navigationControllerAnimationControllerForOperation(
        UINavigationController& nav, UINavigationControllerOperation operation, const std::shared_ptr<UIViewController>& from,
        const std::shared_ptr<UIViewController>& to) override;
    // Gesture delegate: the back swipe starts only over a pushed screen and not during a push.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

    // Sends the shared selection to the delegate and dismisses the picker (the grid's send).
    void sendSelection(bool isFullImage);
    // Tells the delegate of a cancel; the delegate dismisses the picker.
    void cancel();
};
