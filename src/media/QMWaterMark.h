#pragma once
// Burns a watermark view into a copy of a movie: the pictures are re-encoded with a snapshot
// of the view blended over them, invisible until the last whole second of the movie and then
// fading in over 25 frames; the sound is copied unchanged. One render runs at a time.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class MovieOverlayWriter;
class UIImage;
class UIView;

class QMWaterMark : public Object {
public:
    // Empty on success; the error when the render failed (the app is idle again either way).
    using Completion = std::function<void(const std::optional<NSError>& error)>;
    static std::shared_ptr<QMWaterMark> sharedInstance();

    // Renders `inputPath` into `outputPath` (replacing it) with `waterView` burnt in. Called
    // on the main thread; the completion runs on the writer's thread. Ignored (no render, no
    // completion) while a render runs.
    void addTwoFilterToMovieFormURL(const std::string& inputPath, const std::string& outputPath,
                                    const std::shared_ptr<UIView>& waterView, Completion completionBlock);
    static std::shared_ptr<UIImage> imageWithView(const std::shared_ptr<UIView>& view);

    bool isOver() const { return isOver_; }
    // The opacity of the watermark over frame `n` (from 0) at `seconds`, for a movie of
    // `wholeSeconds`, given how many frames have faded in so far (`faded`, updated).
    static float overlayAlpha(double seconds, long long wholeSeconds, int& faded);

private:
    std::atomic<bool> isOver_{true};
    std::shared_ptr<MovieOverlayWriter> movieWriter_;
};
