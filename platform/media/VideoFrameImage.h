#pragma once
// Pictures between the media module and images: a decoded frame as a UIImage (for image
// views and the photo album), and an image (a watermark view's snapshot) as an overlay frame.
#include "platform/graphics/Geometry.h"
#include "platform/media/VideoFrame.h"

#include <memory>

class UIImage;

std::shared_ptr<UIImage> UIImageFromVideoFrame(const VideoFrame& frame, double scale = 1);
VideoFramePtr VideoFrameFromUIImage(const UIImage& image);

// The image of the picture a player shows, made again only when the picture changes (a
// paused or slow video is redrawn many times with the same picture).
class VideoFrameImageCache {
public:
    std::shared_ptr<UIImage> imageFor(const VideoFramePtr& frame);
    // Draws the picture as large as fits in `box` (current context), centred, keeping its
    // proportions (a player layer's aspect gravity).
    void drawAspectFit(const VideoFramePtr& frame, const CGRect& box);

private:
    VideoFramePtr frame_;
    std::shared_ptr<UIImage> image_;
};
