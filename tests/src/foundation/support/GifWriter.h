#pragma once
// Writes small animated GIF files for the tests: every frame is filled with one colour of a
// four-colour palette (0 black, 1 red, 2 green, 3 blue), so a test can tell the frames apart
// by one pixel. A frame's delay is in hundredths of a second; a negative delay leaves the
// frame without a graphic control block (no delay at all).
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace GifWriter {

struct Frame {
    int colour = 0;
    int delayCentiseconds = 10;
};

inline void put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// LZW with a minimum code size of 2, restarting the table every two pixels so every code
// stays 3 bits wide.
inline std::vector<std::uint8_t> lzw(const std::vector<int>& pixels) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t acc = 0;
    int bits = 0;
    auto emit = [&](int code) {
        acc |= static_cast<std::uint32_t>(code) << bits;
        bits += 3;
        while (bits >= 8) {
            bytes.push_back(static_cast<std::uint8_t>(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0) emit(4);   // clear
        emit(pixels[i]);
    }
    emit(5);   // end of information
    if (bits > 0) bytes.push_back(static_cast<std::uint8_t>(acc & 0xFF));
    return bytes;
}

inline std::vector<std::uint8_t> encode(int width, int height, const std::vector<Frame>& frames) {
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, width);
    put16(out, height);
    out.insert(out.end(), {0xF1, 0, 0});
    out.insert(out.end(), {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255});
    // Loop forever.
    out.insert(out.end(), {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
    for (const auto& f : frames) {
        if (f.delayCentiseconds >= 0) {
            out.insert(out.end(), {0x21, 0xF9, 4, 0x04});
            put16(out, f.delayCentiseconds);
            out.insert(out.end(), {0, 0});
        }
        out.push_back(0x2C);
        put16(out, 0);
        put16(out, 0);
        put16(out, width);
        put16(out, height);
        out.push_back(0);
        out.push_back(2);
        auto data = lzw(std::vector<int>(static_cast<std::size_t>(width * height), f.colour));
        for (std::size_t i = 0; i < data.size(); i += 255) {
            std::size_t n = std::min<std::size_t>(255, data.size() - i);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), data.begin() + static_cast<long>(i), data.begin() + static_cast<long>(i + n));
        }
        out.push_back(0);
    }
    out.push_back(0x3B);
    return out;
}

inline bool write(const std::string& path, int width, int height, const std::vector<Frame>& frames) {
    auto bytes = encode(width, height, frames);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bool(file);
}

}  // namespace GifWriter
