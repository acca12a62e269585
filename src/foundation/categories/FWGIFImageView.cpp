#include "src/foundation/categories/FWGIFImageView.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"

#include <algorithm>
#include <limits>

namespace {
constexpr std::uint64_t kEndless = std::numeric_limits<std::uint64_t>::max();
}

FWGIFImageView::FWGIFImageView() = default;
FWGIFImageView::FWGIFImageView(CGRect frame) : UIImageView(frame) {}

FWGIFImageView::~FWGIFImageView() {
    if (displayLink_) displayLink_->invalidate();
}

std::shared_ptr<FWGIFImageView> FWGIFImageView::initWithGIFPath(const std::optional<std::string>& path) {
    auto view = std::make_shared<FWGIFImageView>();
    if (path) view->setGIFPath(path);
    return view;
}

void FWGIFImageView::setGIFPath(const std::optional<std::string>& path) {
    if (!path) return;
    gifSourceRef_ = CGImageSource::createWithURL(*path);
    shownFrameIndex_.reset();
    frameCount_ = gifSourceRef_ ? static_cast<std::int64_t>(gifSourceRef_->count()) : 0;
    if (frameCount_ == 0) gifSourceRef_.reset();   // unreadable: no frames, the timer never runs
}

std::shared_ptr<CADisplayLink> FWGIFImageView::displayLink() {
    if (!superview()) {
        if (displayLink_) {
            displayLink_->invalidate();
            displayLink_.reset();
            lastTick_.reset();
        }
        return nullptr;
    }
    if (!displayLink_ && gifSourceRef_) {
        displayLink_ = CADisplayLink::create(
            guarded(this, [](auto& view, CADisplayLink& link) { view.updateGIFContents(link); }));
        displayLink_->addToRunLoop(runLoopMode_.value_or(RunLoopMode::Default));
    }
    return displayLink_;
}

void FWGIFImageView::setDisplayLink(std::shared_ptr<CADisplayLink> link) {
    if (displayLink_ && displayLink_ != link) displayLink_->invalidate();
    displayLink_ = std::move(link);
    lastTick_.reset();
}

bool FWGIFImageView::isAnimating() {
    if (UIImageView::isAnimating()) return true;
    auto link = displayLink();
    return link && !link->paused;
}

void FWGIFImageView::startAnimating() {
    if (UIImageView::isAnimating()) return;
    // A timer made by this very call starts running at once; the start still goes through
    // the whole set-up so that a limited repeat count holds on the first start too.
    const bool hadTimer = bool(displayLink_);
    auto link = displayLink();
    if (hadTimer && link && !link->paused && repeatCount_ != 0) return;
    if (currentFrameIndex_ >= static_cast<std::uint64_t>(std::max<std::int64_t>(frameCount_, 0))) currentFrameIndex_ = 0;
    repeatCount_ = animationRepeatCount > 0 ? static_cast<std::uint64_t>(animationRepeatCount) : kEndless;
    if (link) {
        link->paused = false;
        lastTick_.reset();
    }
}

void FWGIFImageView::startAnimatingWithCompleteBlock(CompleteBlock block) {
    completeBlock_ = std::move(block);
    startAnimating();
}

void FWGIFImageView::stopAnimating() {
    repeatCount_ = 0;
    if (auto link = displayLink()) link->paused = true;
}

void FWGIFImageView::setRunLoopMode(std::optional<RunLoopMode> mode) {
    if (mode == runLoopMode_) return;
    stopAnimating();
    runLoopMode_ = mode;
    if (auto link = displayLink()) link->addToRunLoop(runLoopMode_.value_or(RunLoopMode::Default));
    startAnimating();
}

float FWGIFImageView::frameDurationAtIndex(std::size_t index) const {
    if (gifSourceRef_) {
        if (auto unclamped = gifSourceRef_->unclampedDelayTime(index); unclamped && *unclamped != 0)
            return static_cast<float>(*unclamped);
        if (auto delay = gifSourceRef_->delayTime(index); delay && *delay != 0) return static_cast<float>(*delay);
    }
    return 1.0f / 24.0f;
}

std::shared_ptr<UIImage> FWGIFImageView::imageForFrameIndex(std::size_t index) const {
    if (!gifSourceRef_ || static_cast<std::int64_t>(index) >= frameCount_) return nullptr;
    auto frame = gifSourceRef_->createImageAtIndex(index);
    if (!frame) return nullptr;
    return UIImage::imageWithCGImage(frame, 1);
}

void FWGIFImageView::updateGIFContents(CADisplayLink& link) {
    if (frameCount_ <= 0 || currentFrameIndex_ >= static_cast<std::uint64_t>(frameCount_)) return;
    // The time since the previous refresh, so a stalled main thread catches up, but never by
    // more than one second.
    double interval = link.duration();
    if (lastTick_ && link.timestamp() > *lastTick_) interval = link.timestamp() - *lastTick_;
    lastTick_ = link.timestamp();
    timestamp_ += std::min(interval, 1.0);

    const auto count = static_cast<std::uint64_t>(frameCount_);
    while (timestamp_ >= frameDurationAtIndex(currentFrameIndex_)) {
        timestamp_ -= frameDurationAtIndex(currentFrameIndex_);
        ++currentFrameIndex_;
        if (currentFrameIndex_ >= count) {
            if (animationRepeatCount > 0) {
                --repeatCount_;
                if (repeatCount_ == 0) {
                    stopAnimating();
                    if (completeBlock_) completeBlock_(true);
                    // Observers hear of the end after the block has run.
                    dispatch_main_async([] {
                        NSNotificationCenter::defaultCenter().post(kReapeatCountAnimationFinishedNotification);
                    });
                    return;
                }
            }
            currentFrameIndex_ = 0;
        }
        currentFrameIndex_ = std::min(currentFrameIndex_, count - 1);
        // A still picture (or a frame shown already) is not decoded again.
        if (shownFrameIndex_ == currentFrameIndex_) continue;
        layer().contents = imageForFrameIndex(currentFrameIndex_);
        shownFrameIndex_ = currentFrameIndex_;
        setNeedsDisplay();
    }
}
