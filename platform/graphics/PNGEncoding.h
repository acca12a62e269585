#pragma once
// PNG encoding that can favour speed over size: pictures written for people to look at (screen
// renders) need not be as small as the files the app stores or sends, which UIImage's encoder
// (UIImagePNGRepresentation) keeps making.
#include "platform/core/Types.h"

#include <optional>

class CGImage;

enum class PNGEncoding {
    Small,   // the full compression, with filters chosen per row
    Fast,    // no filters and light compression: several times faster, files about half again larger
};

namespace ImageCodec {
std::optional<Bytes> encodePNG(const CGImage& image, PNGEncoding encoding);
}  // namespace ImageCodec
