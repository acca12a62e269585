#pragma once
// Small bitmaps and files made by the image tests.
#include "tests/support/TempDir.h"
#include "platform/graphics/UIImage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace imagetest {

inline const CGImage::RGBA kClear{0, 0, 0, 0};
inline const CGImage::RGBA kRed{255, 0, 0, 255};
inline const CGImage::RGBA kBlue{0, 0, 255, 255};

// A bitmap whose pixels come from `colour(x, y)`.
template <class F>
inline CGImageRef bitmap(int w, int h, F&& colour) {
    auto img = CGImage::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img->setPixelAt(x, y, colour(x, y));
    return img;
}

inline CGImageRef solid(int w, int h, CGImage::RGBA c) {
    return bitmap(w, h, [c](int, int) { return c; });
}


inline void writeFile(const std::string& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// JPEG data with an EXIF block carrying `orientation` inserted after the start marker.
inline Bytes withExifOrientation(const Bytes& jpeg, int orientation) {
    Bytes tiff = {'I', 'I', 42, 0, 8, 0, 0, 0,     // little-endian TIFF header, IFD at 8
                  1, 0,                             // one entry
                  0x12, 0x01, 3, 0, 1, 0, 0, 0,     // tag 0x0112, SHORT, count 1
                  static_cast<std::uint8_t>(orientation), 0, 0, 0,
                  0, 0, 0, 0};                      // no next IFD
    Bytes app1 = {'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    size_t len = app1.size() + 2;
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    out.push_back(0xFF);
    out.push_back(0xE1);
    out.push_back(static_cast<std::uint8_t>(len >> 8));
    out.push_back(static_cast<std::uint8_t>(len & 0xFF));
    out.insert(out.end(), app1.begin(), app1.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

}  // namespace imagetest
