#include "src/media/QMLocalVideoPreviewViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "src/net/QMLoginUser.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr double kPreviewAspect = 1.777777777;

bool previewSystemBelow8() { return std::atof(UIDevice::currentDevice().systemVersion.c_str()) < 8; }

void setSwipeBack(UIViewController& screen, bool enabled) {
    if (auto nav = screen.navigationController())
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(enabled);
}

}  // namespace

void QMLocalVideoPreviewViewController::placeContainer(CGFloat top, CGFloat width, CGFloat height) {
    NSLayoutConstraint::deactivateConstraints(containerConstraints_);
    containerConstraints_ = {
        topAnchor(videoImageView).constraintEqualToAnchor(topAnchor(view()), top),
        leftAnchor(videoImageView).constraintEqualToAnchor(leftAnchor(view())),
        widthAnchor(videoImageView).constraintEqualToConstant(width),
        heightAnchor(videoImageView).constraintEqualToConstant(height),
    };
    NSLayoutConstraint::activateConstraints(containerConstraints_);
    view()->setNeedsLayout();
}

void QMLocalVideoPreviewViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    edgesForExtendedLayout = UIRectEdgeAll;
    view()->setBackgroundColor(UIColor::blackColor());

    videoImageView = std::make_shared<UIView>();
    markView(*videoImageView, QMVideoPreviewIds::container);
    videoImageView->setBackgroundColor(UIColor::blackColor());
    videoImageView->userInteractionEnabled = true;
    view()->addSubview(videoImageView);
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    placeContainer(screen.height / 2 - 100, screen.width, screen.width / kPreviewAspect);

    playerView = QMVideoPlayerView::sharedInstance();
    playerView->setSuperController(sharedAs<UIViewController>());
    playerView->resetVideoStauts();
    playerView->removeFromSuperview();
    videoImageView->addSubview(playerView);
    NSLayoutConstraint::activateConstraints({
        topAnchor(playerView).constraintEqualToAnchor(topAnchor(videoImageView)),
        leftAnchor(playerView).constraintEqualToAnchor(leftAnchor(videoImageView)),
        rightAnchor(playerView).constraintEqualToAnchor(rightAnchor(videoImageView)),
        bottomAnchor(playerView).constraintEqualToAnchor(bottomAnchor(videoImageView)),
    });
    view()->layoutIfNeeded();

    if (isUserDubbing) {
        const std::string name = QMLoginUser::nickname().value_or("");
        const std::string text = format("配音·%@", name.empty() ? std::string("学口语就上英语Tovimo") : name);
        const CGSize size = playerView->bounds().size;
        auto card = QMCommonTool::addWaretMark(text, QMLoginUser::avatar(), {size.width, size.height - 35});
        playerView->setNewWaterMarkView(card);
    }
    playerView->playAction();
}

void QMLocalVideoPreviewViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    setNavgationbarTitleColorToWhite();
    // The back arrow stands on the black of the video, where only a white one reads.
    setNavgationbarBackWhite();
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::LightContent);
    setClearNavigationBar(true);
    if (NSUserDefaults::standardUserDefaults()->stringForKey("reviewShare").value_or("") == "no") setSwipeBack(*this, false);
    if (!localVideoPath.empty()) {
        playerView->setSourceFilePathSring(localVideoPath);
    } else {
        Log::debug(format("preview video: %@", remoteVideoPath));
        playerView->setSourceHttpURLString(remoteVideoPath, "");
    }
    playerView->setVideoTitleStr(videoTitle);
}

void QMLocalVideoPreviewViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    setNavgationbarTitleColorToDefault();
    setNavgationbarBackGray();
    setClearNavigationBar(false);
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default);
    // Full screen is left before the player pauses, so the next screen finds it inline.
    if (playerView->isFullScreen() && !previewSystemBelow8()) playerView->toChangePlayerOritation();
    playerView->pauseAction();
    setSwipeBack(*this, true);
}

void QMLocalVideoPreviewViewController::doBack() {
    if (playerView && playerView->isFullScreen() && previewSystemBelow8()) playerView->toChangePlayerOritation();
    QMCommonViewController::doBack();
}

void QMLocalVideoPreviewViewController::willRotateToInterfaceOrientation(UIInterfaceOrientation to, double) {
    // The screen bounds are still those of the old orientation here.
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    if (UIDevice::isLandscape(to)) {
        placeContainer(0, screen.height, screen.width);
    } else {
        // The portrait layout of loading, in portrait measures.
        const CGFloat width = std::min(screen.width, screen.height), height = std::max(screen.width, screen.height);
        placeContainer(height / 2 - 100, width, width / kPreviewAspect);
    }
}
