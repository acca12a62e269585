#include "tests/support/ui/Screenshots.h"

#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSBundle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Screenshots {

std::string dir() {
    // Under the build folder the test program was made in (found at run time, so no compile
    // carries the clone's path); "screenshots" for a program run from outside a build.
    const std::string build = NSBundle::buildFolder();
    std::string folder = build.empty() ? "screenshots" : build + "/screenshots";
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

long darkestIn(const std::shared_ptr<UIImage>& image, double x, double y, double width, double height) {
    if (!image || !image->CGImage()) return -1;
    const double step = 1.0 / image->scale();
    long best = -1;
    int bestSum = 0;
    for (double py = y; py < y + height; py += step)
        for (double px = x; px < x + width; px += step) {
            CGImage::RGBA c;
            if (!pixel(image, px, py, c)) continue;
            const int sum = c.r + c.g + c.b;
            if (best < 0 || sum < bestSum) {
                best = (long(c.r) << 16) | (long(c.g) << 8) | long(c.b);
                bestSum = sum;
            }
        }
    return best;
}

long rgbOf(const UIColor& colour) {
    auto channel = [](CGFloat v) { return long(std::lround(std::clamp<CGFloat>(v, 0, 1) * 255)); };
    return (channel(colour.red()) << 16) | (channel(colour.green()) << 8) | channel(colour.blue());
}

bool nearColour(long a, long b, int steps) {
    if (a < 0 || b < 0) return false;
    for (int shift : {16, 8, 0})
        if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > steps) return false;
    return true;
}

}  // namespace Screenshots
