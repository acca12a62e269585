#include "tests/support/ui/Screenshots.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef LARKWELL_DEFAULT_SCREENSHOT_DIR
#define LARKWELL_DEFAULT_SCREENSHOT_DIR "screenshots"
#endif

namespace Screenshots {

std::string dir() {
    std::string folder = LARKWELL_DEFAULT_SCREENSHOT_DIR;
    if (const char* chosen = std::getenv("LARKWELL_SCREENSHOT_DIR"); chosen && *chosen) folder = chosen;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

std::string path(const std::string& name) {
    std::filesystem::path file = std::filesystem::path(dir()) / name;
    if (!file.has_extension()) file += ".png";
    return file.string();
}

namespace {
bool pixel(const std::shared_ptr<UIImage>& image, double x, double y, CGImage::RGBA& out) {
    if (!image || !image->CGImage()) return false;
    const auto& bitmap = *image->CGImage();
    const int px = int(x * image->scale()), py = int(y * image->scale());
    if (px < 0 || py < 0 || px >= bitmap.width() || py >= bitmap.height()) return false;
    out = bitmap.pixelAt(px, py);
    return true;
}
}  // namespace

long rgbAt(const std::shared_ptr<UIImage>& image, double x, double y) {
    CGImage::RGBA c;
    if (!pixel(image, x, y, c)) return -1;
    return (long(c.r) << 16) | (long(c.g) << 8) | long(c.b);
}

int alphaAt(const std::shared_ptr<UIImage>& image, double x, double y) {
    CGImage::RGBA c;
    if (!pixel(image, x, y, c)) return -1;
    return c.a;
}

}  // namespace Screenshots
