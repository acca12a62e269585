// Moving the hot-list player between its list row (3), full screen in the key window (0), a
// floating window at the bottom right (1) and a detail area (2).
#include "platform/media/AVPlayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "src/media/HotPlayer.h"

#include <cmath>

namespace {

constexpr double kHotModeAnimation = 0.5;
constexpr double kHotSlideOut = 0.3;
constexpr double kHotOverlayFadeIn = 0.7;

CGSize hotScreenSize() { return UIScreen::mainScreen()->bounds().size; }

}  // namespace

void HotPlayer::placeVideoLayer(CGRect frame) {
    if (playerLayer) playerLayer->frame = frame;
    setNeedsDisplay();
}

void HotPlayer::toFullScreenWithInterfaceOrientation(long long orientation) {
    removeFromSuperview();
    setTransform(CGAffineTransformIdentity);
    const bool turn = orientation == 3 || orientation == 4;
    const CGAffineTransform rotation = turn ? CGAffineTransformMakeRotation(M_PI_2) : CGAffineTransformIdentity;
    UIView::animateWithDuration(kHotModeAnimation, [this, rotation] { setTransform(rotation); },
                                guarded(this, [rotation](HotPlayer& v, bool) { v.setTransform(rotation); }));
    // The frame (0, 0, screen width, screen height) of the turned view: its bounds are the
    // landscape picture, centred on the screen.
    const CGSize screen = hotScreenSize();
    setBounds(turn ? CGRect{{0, 0}, {screen.height, screen.width}} : CGRect{{0, 0}, screen});
    setCenter({screen.width / 2, screen.height / 2});
    placeVideoLayer({{0, 0}, {screen.height, screen.width}});
    changeFrame();
    if (auto window = UIApplication::sharedApplication().keyWindow()) window->addSubview(sharedAs<UIView>());
    if (fullScreenBtn) fullScreenBtn->setSelected(true);
    setScreenType(0);
}

void HotPlayer::toSmallScreen() {
    removeFromSuperview();
    setTransform(CGAffineTransformIdentity);
    const CGSize screen = hotScreenSize();
    const CGFloat w = screen.width * 0.5, h = w * 0.65;
    setFrame({{screen.width, screen.height - h - 51}, {w, h}});
    placeVideoLayer(bounds());
    if (auto window = UIApplication::sharedApplication().keyWindow()) {
        window->addSubview(sharedAs<UIView>());
        changeFrame();
        window->bringSubviewToFront(sharedAs<UIView>());
    }
    setScreenType(1);
    UIView::animateWithDuration(kHotModeAnimation, [this, screen, w] {
        CGRect f = frame();
        f.origin.x = screen.width - w;
        setFrame(f);
    });
    addSwipeGestureForLeft();
}

void HotPlayer::addSwipeGestureForLeft() {
    if (!swipeRecognizer) {
        swipeRecognizer = std::make_shared<UISwipeGestureRecognizer>();
        swipeRecognizer->direction = UISwipeGestureRecognizerDirectionLeft;
        swipeRecognizer->addTarget(sharedAs<HotPlayer>(), [this](const std::shared_ptr<Object>&) { handleSwipeFrom(swipeRecognizer); });
    }
    addGestureRecognizer(swipeRecognizer);
}

void HotPlayer::handleSwipeFrom(const std::shared_ptr<UISwipeGestureRecognizer>&) {
    if (player) player->pause();
    playerStatus = 4;
    removeFromSuperview();
}

void HotPlayer::smallToRight(std::function<void()> block) {
    const CGFloat screenWidth = hotScreenSize().width;
    UIView::animateWithDuration(kHotSlideOut, [this, screenWidth] {
        CGRect f = frame();
        f.origin.x = screenWidth;
        setFrame(f);
    }, [block](bool) {
        if (block) block();
    });
}

void HotPlayer::reductionWithInterfaceOrientation(const std::shared_ptr<UIView>& container) {
    if (screenType == 1) {
        std::weak_ptr<UIView> weakContainer = container;
        smallToRight(guarded(this, [weakContainer](HotPlayer& v) {
            if (auto c = weakContainer.lock()) v.reduction(c);
        }));
    } else {
        reduction(container);
    }
}

void HotPlayer::fadeOverlayIn() {
    UIView::animateWithDuration(kHotOverlayFadeIn, [this] { backView->setAlpha(1); }, guarded(this, [](HotPlayer& v, bool) {
        if (v.backView && v.backView->alpha() == 1) v.startAutoHideTimer();
    }));
}

void HotPlayer::reduction(const std::shared_ptr<UIView>& container) {
    if (swipeRecognizer) removeGestureRecognizer(swipeRecognizer);
    removeFromSuperview();
    container->addSubview(sharedAs<UIView>());
    container->bringSubviewToFront(sharedAs<UIView>());
    if (backView) backView->setAlpha(0);
    const double duration = screenType == 0 ? kHotModeAnimation : 0;
    std::weak_ptr<UIView> weakContainer = container;
    UIView::animateWithDuration(duration, [this, weakContainer] {
        setTransform(CGAffineTransformIdentity);
        if (auto c = weakContainer.lock()) setFrame(c->bounds());
        placeVideoLayer(bounds());
        changeFrame();
    }, guarded(this, [](HotPlayer& v, bool) {
        v.fadeOverlayIn();
        v.setScreenType(3);
        if (v.fullScreenBtn) v.fullScreenBtn->setSelected(false);
    }));
}

void HotPlayer::toDetailScreen(const std::shared_ptr<UIView>& container) {
    removeFromSuperview();
    if (backView) backView->setAlpha(0);
    std::weak_ptr<UIView> weakContainer = container;
    UIView::animateWithDuration(kHotModeAnimation, [this, weakContainer] {
        setTransform(CGAffineTransformIdentity);
        if (auto c = weakContainer.lock()) setFrame(c->bounds());
        placeVideoLayer(bounds());
        changeFrame();
    }, guarded(this, [weakContainer](HotPlayer& v, bool) {
        if (auto c = weakContainer.lock()) {
            c->addSubview(v.sharedAs<UIView>());
            c->bringSubviewToFront(v.sharedAs<UIView>());
        }
        v.fadeOverlayIn();
        v.setScreenType(2);
        if (v.fullScreenBtn) v.fullScreenBtn->setSelected(false);
    }));
}
