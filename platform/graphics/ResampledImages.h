#pragma once
// Bitmaps as last resampled for drawing at a size and pixel phase other than their own (see
// CGContext::drawImage), one per bitmap: dropped when the bitmap's pixels change (markDirty),
// when it goes away, and never kept while a context draws into it.
#include <memory>

class CGImage;

namespace resampled_images {

struct Key {
    double scaleX = 0, scaleY = 0, phaseX = 0, phaseY = 0;
    int width = 0, height = 0;
    bool operator==(const Key&) const = default;
};

// The kept copy of `image` for `key`; nullptr when there is none.
std::shared_ptr<CGImage> find(const CGImage& image, const Key& key);
// Whether `image` may have a copy kept now (no context draws into it).
bool mayKeep(const CGImage& image);
void keep(const CGImage& image, const Key& key, std::shared_ptr<CGImage> copy);
// The pixels of `image` changed, or it goes away.
void forget(const CGImage& image);
// A drawing context on `image` begins or ends.
void beginDrawingInto(const CGImage& image);
void endDrawingInto(const CGImage& image);

}  // namespace resampled_images
