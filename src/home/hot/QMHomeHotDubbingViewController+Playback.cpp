// Inline playback of the hot list: one reused player in the row's picture, the small floating
// window while the row is out of sight, full screen, autoplay of the InMobi video advert on
// Wi-Fi and the advert's playback trackers.
#include "src/home/hot/QMHomeHotDubbingViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdvertisementService.h"
#include "src/home/hot/QMHomeHotADTableViewCells.h"
#include "src/ads/api/QMInmobiResponseModel.h"
#include "src/foundation/controls/FLUITapGestureRecognizer.h"
#include "src/home/hot/QMHomeHotDubbingTableViewCell.h"
#include "src/home/api/QMHotDubModel.h"
#include "src/media/HotPlayer.h"
#include "src/model/QMHomeShowRecommendModel.h"

#include <cmath>
#include <limits>

namespace {

// The outlets both row kinds share: the picture area, the picture and the play mark.
struct HotPlayParts {
    std::shared_ptr<UIView> backView;
    std::shared_ptr<UIImageView> videoImage, videoPlayImage;
};

HotPlayParts hotPlayParts(const std::shared_ptr<UITableViewCell>& cell) {
    if (auto work = std::dynamic_pointer_cast<QMHomeHotDubbingTableViewCell>(cell))
        return {work->backView, work->videoImage, work->videoPlayImage};
    if (auto advert = std::dynamic_pointer_cast<QMHomeHotADVideoTableViewCell>(cell))
        return {advert->backView, advert->videoImage, advert->videoPlayImage};
    return {};
}

void hotPlayStopCellAnimation(const std::shared_ptr<UITableViewCell>& cell) {
    if (auto work = std::dynamic_pointer_cast<QMHomeHotDubbingTableViewCell>(cell)) work->stopAnimation();
    else if (auto advert = std::dynamic_pointer_cast<QMHomeHotADVideoTableViewCell>(cell)) advert->stopAnimation();
}

void hotPlayShowMark(const std::shared_ptr<UITableViewCell>& cell, bool withPlayImage) {
    auto mark = hotPlayParts(cell).videoPlayImage;
    if (!mark) return;
    if (withPlayImage) mark->setImage(UIImage::imageNamed("hot_icon_play_big"));
    mark->setHidden(false);
}

}  // namespace

void QMHomeHotDubbingViewController::observePlayer() {
    if (!playerTokens_.empty()) return;
    auto& center = NSNotificationCenter::defaultCenter();
    playerTokens_.push_back(center.addObserver(kHotPlayerBeginPlayNotificationKey,
                                               guarded(this, [](auto& page, const NSNotification&) { page.videoDidBegin(); })));
    playerTokens_.push_back(center.addObserver(kHotPlayerFinishedPlayNotificationKey,
                                               guarded(this, [](auto& page, const NSNotification&) { page.videoDidFinished(); })));
    playerTokens_.push_back(center.addObserver(kHotPlayerFullScreenBtnNotificationKey, guarded(this, [](auto& page, const NSNotification& n) {
        page.fullScreenBtnClick(std::dynamic_pointer_cast<UIButton>(n.object));
    })));
    playerTokens_.push_back(center.addObserver(kHotPlayerCloseVideoNotificationKey,
                                               guarded(this, [](auto& page, const NSNotification&) { page.closeTheVideo(); })));
    playerTokens_.push_back(center.addObserver(UIApplicationDidEnterBackgroundNotification, guarded(this, [](auto& page, const NSNotification&) {
        page.appDidEnterBackgroundNotification();
    })));
}

QMHomeHotDubbingViewController::~QMHomeHotDubbingViewController() {
    // A player floating in the window does not outlive the page.
    if (htPlayer) htPlayer->releaseWMPlayer();
}

void QMHomeHotDubbingViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    observePlayer();
    scrollViewDidScroll(*tableView);
}

void QMHomeHotDubbingViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    stopCurrentCellPlay();
}

void QMHomeHotDubbingViewController::appDidEnterBackgroundNotification() { stopCurrentCellPlay(); }

void QMHomeHotDubbingViewController::startPlayVideo(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    auto tap = std::dynamic_pointer_cast<FLUITapGestureRecognizer>(recognizer);
    if (!tap) return;
    startPlayVideoWithIndex(tap->tag);
}

void QMHomeHotDubbingViewController::startPlayVideoWithIndex(NSInteger r) {
    if (r < 0 || r >= static_cast<NSInteger>(renderDataArray.size())) return;
    if (r == lastRow && htPlayer && htPlayer->playerStatus == 3) return;
    observePlayer();
    ++playGeneration_;
    currentIndexPath = NSIndexPath::indexPathForRow(r, 0);
    currentCell = tableView->cellForRowAtIndexPath(*currentIndexPath);
    // A row that has just arrived (a play started as the list loads) is laid out first, so the
    // spinner takes the place of its play mark and the player its picture's size.
    if (currentCell) currentCell->layoutIfNeeded();
    const HotPlayParts parts = hotPlayParts(currentCell);
    if (!animationView) {
        animationView = std::make_shared<UIImageView>(parts.videoPlayImage ? parts.videoPlayImage->frame() : CGRect{0, 0, 50, 50});
        animationView->setImage(UIImage::imageNamed("hot_icon_loading_big"));
    }
    if (lastRow != -1 && lastRow != r && lastRow < static_cast<long>(renderDataArray.size()))
        tableView->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(lastRow, 0)}, UITableViewRowAnimation::None);
    if (currentCell) {
        if (parts.videoPlayImage) {
            parts.videoPlayImage->setHidden(true);
            animationView->setFrame(parts.videoPlayImage->frame());
        }
        if (parts.videoImage) parts.videoImage->addSubview(animationView);
    }
    startAnimationView();

    const CGRect playerFrame = parts.backView ? parts.backView->bounds() : CGRect{0, 0, 0, 0};
    auto setUp = [&](const std::string& address, bool onlyWithAddress) -> bool {
        if (htPlayer) {
            htPlayer->removeFromSuperview();
            htPlayer->setVideoURLStr(address);
        } else {
            if (onlyWithAddress && address.empty()) return false;
            htPlayer = HotPlayer::create(playerFrame, address);
        }
        // Trackers follow only the InMobi advert: a reused player forgets them first.
        htPlayer->progressChangeBlock = nullptr;
        htPlayer->playerStatusDidChangeBlock = nullptr;
        return true;
    };
    const auto& item = renderDataArray[static_cast<std::size_t>(r)];
    if (auto advert = std::dynamic_pointer_cast<QMAdvertisementModel>(item)) {
        if (advert->mainType == "video") {
            setUp(advert->videoUrlString, false);
            htPlayer->setProgressSliderDragEnable(false);
            htPlayer->setPlayTitle(advert->title);
        } else {
            auto inmobi = std::dynamic_pointer_cast<QMInmobiResponseModel>(advert->thirdPartyAdsObject);
            if (!inmobi || inmobi->videos.empty() || !inmobi->videos.front()) return;
            videoAdUploadTrackProgress = 0;
            if (inmobiModel) uploadTrackWithUrlString(inmobiModel->startTracking);
            setUp(inmobi->videos.front()->fileUrlString, false);
            htPlayer->setProgressSliderDragEnable(false);
            htPlayer->progressChangeBlock = guarded(this, [](auto& page, double p) { page.uploadVideoAdTrackProgress(p); });
            htPlayer->playerStatusDidChangeBlock = guarded(this, [](auto& page, long long s) { page.uploadVideoAdTrackPlayStatus(s); });
            htPlayer->setPlayTitle(inmobi->title);
        }
    } else if (auto row = std::dynamic_pointer_cast<QMHotDubModel>(item)) {
        if (row->isAdvert()) {
            const std::string address = row->adsModel ? row->adsModel->videoUrlString : std::string();
            if (!setUp(address, true)) return;
            htPlayer->setProgressSliderDragEnable(true);
            htPlayer->setPlayTitle(row->adsModel ? row->adsModel->title : std::string());
        } else {
            setUp(row->showModel ? row->showModel->videoURL : std::string(), false);
            htPlayer->setProgressSliderDragEnable(true);
            htPlayer->setPlayTitle(row->showModel ? row->showModel->courseTitle : std::string());
        }
    } else {
        return;
    }
    if (parts.backView) {
        parts.backView->addSubview(htPlayer);
        parts.backView->bringSubviewToFront(htPlayer);
        if (htPlayer->screenType == 1) htPlayer->reductionWithInterfaceOrientation(parts.backView);
    }
    isSmallScreen = false;
    lastRow = static_cast<long>(r);
}

void QMHomeHotDubbingViewController::uploadTrackWithUrlString(const std::string& urlString) {
    QMHomeHotADVideoTableViewCell::uploadTrackWithUrlString(urlString);
}

void QMHomeHotDubbingViewController::uploadVideoAdTrackProgress(double p) {
    if (!inmobiModel) return;
    long stage = 0;
    if (p >= 0.99) stage = 4;
    else if (p >= 0.75) stage = 3;
    else if (p >= 0.5) stage = 2;
    else if (p >= 0.25) stage = 1;
    if (stage == 0 || stage == videoAdUploadTrackProgress) return;
    videoAdUploadTrackProgress = stage;
    const std::string* const addresses[] = {nullptr, &inmobiModel->oneQuarterTracking, &inmobiModel->middleTracking,
                                            &inmobiModel->threeQuarterTracking, &inmobiModel->completeTracking};
    uploadTrackWithUrlString(*addresses[stage]);
}

void QMHomeHotDubbingViewController::uploadVideoAdTrackPlayStatus(long long status) {
    if (!inmobiModel) return;
    if (status == 4) uploadTrackWithUrlString(inmobiModel->pauseTracking);
    else if (status == 5) uploadTrackWithUrlString(inmobiModel->resumeTracking);
}

void QMHomeHotDubbingViewController::startAnimationView() {
    if (!animationView) return;
    auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->toValue = 2 * M_PI;
    spin->duration = 0.5;
    spin->cumulative = true;
    spin->repeatCount = 10;
    animationView->layer().addAnimation(spin, "rotationAnimation");
}

void QMHomeHotDubbingViewController::stopViewAnimaition() { hotPlayStopCellAnimation(currentCell); }

void QMHomeHotDubbingViewController::videoDidBegin() {
    if (!htPlayer) return;
    dispatch_after(1.0, dispatch_get_main_queue(), guarded(this, [](auto& page) { page.stopViewAnimaition(); }));
}

void QMHomeHotDubbingViewController::fadeOutAndRelease() {
    auto player = htPlayer;
    if (!player) return;
    const long generation = playGeneration_;
    std::weak_ptr<QMHomeHotDubbingViewController> weakPage = self<QMHomeHotDubbingViewController>();
    UIView::animateWithDuration(0.3, [player] { player->setAlpha(0); }, [player, generation, weakPage](bool) {
        auto page = weakPage.lock();
        // The page is gone: the player leaves the window with it.
        if (!page) {
            player->releaseWMPlayer();
            return;
        }
        // A play started meanwhile has taken the player again: it stays.
        if (page->playGeneration_ != generation) return;
        player->removeFromSuperview();
        if (page->htPlayer == player) page->releaseWMPlayer();
    });
}

void QMHomeHotDubbingViewController::videoDidFinished() {
    if (!htPlayer) return;
    if (htPlayer->screenType == 0) {
        toCell();
        UIApplication::sharedApplication().setStatusBarHidden(false);
    }
    if (animationView) animationView->removeFromSuperview();
    hotPlayShowMark(currentCell, false);
    fadeOutAndRelease();
}

void QMHomeHotDubbingViewController::closeTheVideo() {
    if (!htPlayer) return;
    if (animationView) animationView->removeFromSuperview();
    hotPlayShowMark(currentCell, false);
    fadeOutAndRelease();
}

void QMHomeHotDubbingViewController::stopCurrentCellPlay() {
    if (animationView) animationView->removeFromSuperview();
    if (currentCell) hotPlayShowMark(currentCell, true);
    if (htPlayer) {
        htPlayer->stop();
        fadeOutAndRelease();
    }
}

void QMHomeHotDubbingViewController::takeDownPlayerWithoutAnimation() {
    if (animationView) animationView->removeFromSuperview();
    if (htPlayer) {
        htPlayer->removeFromSuperview();
        releaseWMPlayer();
    }
}

void QMHomeHotDubbingViewController::releaseWMPlayer() {
    if (htPlayer) htPlayer->releaseWMPlayer();
    htPlayer = nullptr;
    currentIndexPath.reset();
}

void QMHomeHotDubbingViewController::toCell() {
    if (!htPlayer || !currentIndexPath) return;
    currentCell = tableView->cellForRowAtIndexPath(*currentIndexPath);
    if (auto back = hotPlayParts(currentCell).backView) htPlayer->reductionWithInterfaceOrientation(back);
    isSmallScreen = false;
}

void QMHomeHotDubbingViewController::toSmallScreen() {
    if (!htPlayer) return;
    htPlayer->toSmallScreen();
    isSmallScreen = true;
}

void QMHomeHotDubbingViewController::toFullScreenWithInterfaceOrientation(long long orientation) {
    if (htPlayer) htPlayer->toFullScreenWithInterfaceOrientation(orientation);
}

void QMHomeHotDubbingViewController::fullScreenBtnClick(const std::shared_ptr<UIButton>& button) {
    if (!htPlayer || !button || button != htPlayer->fullScreenBtn) return;
    MobClick::event("home_hot_dubbing_full screen");
    if (button->isSelected()) {
        UIApplication::sharedApplication().setStatusBarHidden(true, UIStatusBarAnimation::None);
        toFullScreenWithInterfaceOrientation(static_cast<long long>(UIInterfaceOrientation::LandscapeLeft));
    } else {
        UIApplication::sharedApplication().setStatusBarHidden(false, UIStatusBarAnimation::None);
        if (isSmallScreen) toSmallScreen();
        else toCell();
    }
}

void QMHomeHotDubbingViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (!tableView || &scrollView != tableView.get()) return;
    if (htPlayer && htPlayer->superview()) {
        if (!currentIndexPath) return;
        const CGRect rect = tableView->convertRect(tableView->rectForRowAtIndexPath(*currentIndexPath), tableView->superview());
        const CGFloat y = rect.origin.y;
        const CGFloat t = 64;
        auto back = hotPlayParts(currentCell).backView;
        const CGFloat h = back ? back->frame().size.height : 0;
        const bool outOfSight = y - t < -h || y > view()->frame().size.height;
        if (outOfSight) {
            auto window = UIApplication::sharedApplication().keyWindow();
            if (htPlayer->superview() != window) toSmallScreen();
        } else if (!back || htPlayer->superview() != back) {
            // Back in sight: the row's present cell takes the player again.
            auto cell = tableView->cellForRowAtIndexPath(*currentIndexPath);
            auto cellBack = hotPlayParts(cell).backView;
            if (cellBack && htPlayer->superview() != cellBack) toCell();
        }
        return;
    }
    if (!Reachability::sharedManager()->isReachableViaWiFi()) return;
    const CGFloat middle = UIScreen::mainScreen()->bounds().size.height / 2;
    std::shared_ptr<QMHomeHotADVideoTableViewCell> nearest;
    CGFloat best = std::numeric_limits<CGFloat>::max();
    for (const auto& cell : tableView->visibleCells()) {
        auto video = std::dynamic_pointer_cast<QMHomeHotADVideoTableViewCell>(cell);
        if (!video) continue;
        const CGRect inWindow = video->convertRect(video->bounds(), nullptr);
        const CGFloat distance = std::fabs(inWindow.origin.y + inWindow.size.height / 2 - middle);
        if (distance < best) {
            best = distance;
            nearest = video;
        }
    }
    if (!nearest) return;
    const auto path = tableView->indexPathForCell(nearest);
    if (!path || path->row < 0 || path->row >= static_cast<NSInteger>(renderDataArray.size())) return;
    auto advert = std::dynamic_pointer_cast<QMAdvertisementModel>(renderDataArray[static_cast<std::size_t>(path->row)]);
    if (advert && advert->mainType != "video") startPlayVideoWithIndex(path->row);
}
