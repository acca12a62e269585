#pragma once
// Re-encodes a movie's pictures with an image blended over each frame, while its audio is
// copied unchanged: the video goes through H.264 (libx264), the overlay of every frame comes
// from a callback that may change the image and its opacity frame by frame. The output is an
// MPEG-4 file with its index at the front; an existing file at the output path is replaced.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/graphics/Geometry.h"
#include "platform/media/VideoFrame.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class MovieOverlayWriter : public Object {
public:
    struct Overlay {
        VideoFramePtr image;   // straight-alpha RGBA, stretched over the picture; empty: none
        float alpha = 1.0f;    // multiplies the image's own alpha
    };
    // Called on the writer's thread for every frame, in order, with its time and index.
    using OverlayForFrame = std::function<Overlay(double seconds, long frameIndex)>;

    // `outputSize` zero keeps the source picture size.
    MovieOverlayWriter(std::string inputPath, std::string outputPath, CGSize outputSize = {});
    ~MovieOverlayWriter() override;

    OverlayForFrame overlayForFrame;
    int crf = 20;  // picture quality (lower is better)

    // Runs on the calling thread. False with the error when the input cannot be read or the
    // output cannot be written (a partial output is removed).
    bool run(NSError* outError = nullptr);
    // Runs on a thread of its own; the completion is called there.
    void startWithCompletion(std::function<void(bool ok, const NSError& error)> completion);
    void cancel() { cancelled_ = true; }
    float progress() const { return progress_; }

private:
    std::string input_, output_;
    CGSize size_;
    std::atomic<bool> cancelled_{false};
    std::atomic<float> progress_{0};
};
