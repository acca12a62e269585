#pragma once
// An image view that plays an animated GIF frame by frame in step with the display refresh,
// decoding each frame from the file only when it becomes current (a long animation never
// holds more than one decoded frame). It honours the per-frame delays, can play a limited
// number of times (animationRepeatCount, 0 = endless) and then reports the end through a
// block and the notification kReapeatCountAnimationFinishedNotification.
#include "platform/core/RunLoop.h"
#include "platform/ui/UIImageView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CADisplayLink;
class CGImageSource;

inline constexpr const char* kReapeatCountAnimationFinishedNotification = "kReapeatCountAnimationFinishedNotification";

class FWGIFImageView : public UIImageView {
public:
    using CompleteBlock = std::function<void(bool finished)>;

    FWGIFImageView();
    explicit FWGIFImageView(CGRect frame);
    ~FWGIFImageView() override;
    // init followed by setGIFPath when a path is given.
    static std::shared_ptr<FWGIFImageView> initWithGIFPath(const std::optional<std::string>& path);
    // Opens the file (a path that cannot be read gives no frames); no path changes nothing.
    void setGIFPath(const std::optional<std::string>& path);

    // Starts or resumes the frames; after a finished limited animation it starts at frame 0.
    // Every start, the first one included, sets the plays to go from animationRepeatCount.
    void startAnimating();
    void startAnimatingWithCompleteBlock(CompleteBlock block);
    // Pauses the frame timer; the current frame stays and is where the next start resumes.
    void stopAnimating();
    // Asking makes the frame timer when the view is in a hierarchy, has a file and has no
    // timer yet; YES when a timer runs unpaused.
    bool isAnimating();

    // The frame timer, made on demand while the view has a superview and a file, dropped
    // when asked for while the view has no superview.
    std::shared_ptr<CADisplayLink> displayLink();
    void setDisplayLink(std::shared_ptr<CADisplayLink> link);

    // The run-loop mode of the frame timer; none means the default mode.
    const std::optional<RunLoopMode>& runLoopMode() const { return runLoopMode_; }
    void setRunLoopMode(std::optional<RunLoopMode> mode);

    // Seconds a frame lasts: its unclamped delay, else its delay, else 1/24 s.
    float frameDurationAtIndex(std::size_t index) const;
    // The frame decoded at scale 1; none past the end or without a file.
    std::shared_ptr<UIImage> imageForFrameIndex(std::size_t index) const;
    // One display refresh: moves time on (at most 1 s per refresh) and shows every frame that
    // falls due.
    void updateGIFContents(CADisplayLink& link);

    std::uint64_t currentFrameIndex() const { return currentFrameIndex_; }
    std::int64_t frameCount() const { return frameCount_; }
    double timestamp() const { return timestamp_; }
    std::uint64_t repeatCount() const { return repeatCount_; }
    const CompleteBlock& completeBlock() const { return completeBlock_; }
    void setCompleteBlock(CompleteBlock block) { completeBlock_ = std::move(block); }
    const std::shared_ptr<CGImageSource>& gifSourceRef() const { return gifSourceRef_; }

private:
    std::shared_ptr<CGImageSource> gifSourceRef_;
    std::optional<RunLoopMode> runLoopMode_;
    std::uint64_t currentFrameIndex_ = 0;
    std::optional<std::uint64_t> shownFrameIndex_;   // the frame the layer shows
    std::int64_t frameCount_ = 0;
    std::shared_ptr<CADisplayLink> displayLink_;
    double timestamp_ = 0;
    std::optional<double> lastTick_;
    std::uint64_t repeatCount_ = 0;
    CompleteBlock completeBlock_;
};
