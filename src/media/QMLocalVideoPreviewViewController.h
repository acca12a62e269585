#pragma once
// Plays one video, a local file or a URL, in the shared player on a black screen; for the
// user's own dubbing the player gets an end card with the user's avatar and nickname. It
// turns with the device (portrait and landscape with the home button on the right).
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class NSLayoutConstraint;
class QMVideoPlayerView;

struct QMVideoPreviewIds {
    // The box the player fills: centred inline, the whole screen in landscape.
    static constexpr UIViewId<UIView> container{"videoPreview.videoImageView"};
};

class QMLocalVideoPreviewViewController : public QMCommonViewController {
public:
    std::string localVideoPath;    // played when not empty
    std::string remoteVideoPath;   // streamed when there is no local path
    std::string videoTitle;
    bool isUserDubbing = false;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void doBack() override;
    bool shouldAutorotate() const override { return true; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscapeRight;
    }
    void willRotateToInterfaceOrientation(UIInterfaceOrientation toOrientation, double duration) override;

private:
    std::shared_ptr<QMVideoPlayerView> playerView;
    std::shared_ptr<UIView> videoImageView;
    void placeContainer(CGFloat top, CGFloat width, CGFloat height);
    std::vector<std::shared_ptr<NSLayoutConstraint>> containerConstraints_;
};
