#pragma once
// The pictures the phone's camera roll starts with (drawn, since there is no camera roll to
// copy): each call draws its picture anew, upright, at scale 1.
#include <cstddef>
#include <memory>

class UIImage;

namespace ALAssetsSamplePhotos {
std::size_t count();
// Nothing past the last picture.
std::shared_ptr<UIImage> picture(std::size_t index);
}  // namespace ALAssetsSamplePhotos
