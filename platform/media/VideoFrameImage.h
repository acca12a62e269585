#pragma once
// Pictures between the media module and images: a decoded frame as a UIImage (for image
// views and the photo album), and an image (a watermark view's snapshot) as an overlay frame.
#include "platform/media/VideoFrame.h"

#include <memory>

class UIImage;

std::shared_ptr<UIImage> UIImageFromVideoFrame(const VideoFrame& frame, double scale = 1);
VideoFramePtr VideoFrameFromUIImage(const UIImage& image);
