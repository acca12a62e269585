// PNG and JPEG decoding and encoding, and the EXIF orientation reader.
#include "platform/graphics/UIImage.h"
#include "platform/graphics/PNGEncoding.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

std::uint32_t premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (std::uint32_t(a) << 24) | (pre(r) << 16) | (pre(g) << 8) | pre(b);
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

namespace ImageCodec {

ImageFormat sniff(const Bytes& d) {
    if (d.size() >= 8 && std::memcmp(d.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return ImageFormat::PNG;
    if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageFormat::JPEG;
    if (d.size() >= 6 && (std::memcmp(d.data(), "GIF87a", 6) == 0 || std::memcmp(d.data(), "GIF89a", 6) == 0))
        return ImageFormat::GIF;
    return ImageFormat::Unknown;
}

CGImageRef decodePNG(const Bytes& data, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        setError(error, std::string("PNG: ") + image.message);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > 65535 || image.height > 65535 ||
        static_cast<unsigned long long>(image.width) * image.height > (1ULL << 26)) {
        png_image_free(&image);
        setError(error, "PNG: unsupported size");
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        setError(error, std::string("PNG: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    auto out = CGImage::create(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!out) {
        setError(error, "PNG: out of memory");
        return nullptr;
    }
    std::uint8_t* dst = out->data();
    for (unsigned y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(dst + static_cast<size_t>(y) * out->bytesPerRow());
        const std::uint8_t* s = rgba.data() + static_cast<size_t>(y) * image.width * 4;
        for (unsigned x = 0; x < image.width; ++x, s += 4) row[x] = premultiplied(s[0], s[1], s[2], s[3]);
    }
    out->markDirty();
    return out;
}

namespace {
// Whether every pixel is opaque: such a bitmap's premultiplied words are already straight.
bool opaque(const CGImage& img) {
    const std::uint8_t* bitmap = img.data();
    for (int y = 0; y < img.height(); ++y) {
        const std::uint8_t* alpha = bitmap + static_cast<size_t>(y) * img.bytesPerRow() + 3;
        const std::uint8_t* end = alpha + static_cast<size_t>(img.width()) * 4;
        for (; alpha < end; alpha += 4) {
            if (*alpha != 0xFF) return false;
        }
    }
    return true;
}
}  // namespace

std::optional<Bytes> encodePNG(const CGImage& img, PNGEncoding encoding) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(img.width());
    image.height = static_cast<png_uint_32>(img.height());
    if (encoding == PNGEncoding::Fast) image.flags |= PNG_IMAGE_FLAG_FAST;
    // Room for the largest file the image can make, so the pixels are compressed once (asking
    // libpng for the size first compresses them twice). Only the written part is touched.
    auto write = [&image](const void* pixels, png_int_32 rowStride) -> std::optional<Bytes> {
        png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
        auto room = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        if (!png_image_write_to_memory(&image, room.get(), &size, 0, pixels, rowStride, nullptr)) return std::nullopt;
        return Bytes(room.get(), room.get() + size);
    };
    // An opaque bitmap (a screen, most pictures) is handed over as it is: its words are the
    // bytes B, G, R, A in memory.
    // (The row stride counts components, one byte each here.)
    if (img.width() > 0 && img.height() > 0 && opaque(img)) {
        image.format = PNG_FORMAT_BGRA;
        return write(img.data(), static_cast<png_int_32>(img.bytesPerRow()));
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(img.width()) * img.height() * 4);
    // The bitmap is read row by row (one flush of the surface, not one a pixel) and each
    // premultiplied word comes out straight, as CGImage::pixelAt gives it.
    const std::uint8_t* bitmap = img.data();
    std::uint8_t* d = rgba.data();
    for (int y = 0; y < img.height(); ++y) {
        const std::uint8_t* row = bitmap + static_cast<size_t>(y) * img.bytesPerRow();
        for (int x = 0; x < img.width(); ++x, d += 4) {
            std::uint32_t v;
            std::memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
            const std::uint32_t a = v >> 24;
            d[3] = static_cast<std::uint8_t>(a);
            if (a == 0) continue;   // the vector starts zeroed
            auto un = [a](std::uint32_t c) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)); };
            d[0] = un((v >> 16) & 0xFF);
            d[1] = un((v >> 8) & 0xFF);
            d[2] = un(v & 0xFF);
        }
    }
    return write(rgba.data(), 0);
}

std::optional<Bytes> encodePNG(const CGImage& img) { return encodePNG(img, PNGEncoding::Small); }

namespace {
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}
}  // namespace

CGImageRef decodeJPEG(const Bytes& data, std::string* error, int* exifOrientation) {
    if (exifOrientation) *exifOrientation = readExifOrientation(data);
    jpeg_decompress_struct cinfo;
    JpegError jerr;
    std::memset(&jerr, 0, sizeof jerr);
    cinfo.err = jpeg_std_error(&jerr.mgr);
    jerr.mgr.error_exit = jpegErrorExit;
    jerr.mgr.emit_message = jpegQuiet;
    // Locals changed after setjmp are indeterminate after a longjmp, so what the decoder
    // fills lives on the heap behind a pointer that never changes.
    struct Work {
        CGImageRef out;
        std::vector<std::uint8_t> row;
    };
    const auto work = std::make_unique<Work>();
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&cinfo);
        setError(error, std::string("JPEG: ") + jerr.message);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (static_cast<unsigned long long>(cinfo.output_width) * cinfo.output_height > (1ULL << 26)) {
        jpeg_destroy_decompress(&cinfo);
        setError(error, "JPEG: unsupported size");
        return nullptr;
    }
    work->out = CGImage::create(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    CGImage* out = work->out.get();
    if (!out) {
        jpeg_destroy_decompress(&cinfo);
        setError(error, "JPEG: out of memory");
        return nullptr;
    }
    std::vector<std::uint8_t>& row = work->row;
    row.resize(static_cast<size_t>(cinfo.output_width) * cinfo.output_components);
    std::uint8_t* dst = out->data();
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        unsigned y = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, rows, 1);
        auto* line = reinterpret_cast<std::uint32_t*>(dst + static_cast<size_t>(y) * out->bytesPerRow());
        for (unsigned x = 0; x < cinfo.output_width; ++x) {
            const std::uint8_t* s = row.data() + static_cast<size_t>(x) * cinfo.output_components;
            if (cmyk) {
                // Adobe writes inverted CMYK.
                unsigned k = s[3];
                line[x] = premultiplied(static_cast<std::uint8_t>(s[0] * k / 255), static_cast<std::uint8_t>(s[1] * k / 255),
                                        static_cast<std::uint8_t>(s[2] * k / 255), 255);
            } else {
                line[x] = premultiplied(s[0], s[1], s[2], 255);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out->markDirty();
    return work->out;
}

std::optional<Bytes> encodeJPEG(const CGImage& img, CGFloat quality) {
    jpeg_compress_struct cinfo;
    JpegError jerr;
    std::memset(&jerr, 0, sizeof jerr);
    cinfo.err = jpeg_std_error(&jerr.mgr);
    jerr.mgr.error_exit = jpegErrorExit;
    jerr.mgr.emit_message = jpegQuiet;
    struct Work {
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        std::vector<std::uint8_t> row;
        ~Work() { std::free(buffer); }
    };
    const auto work = std::make_unique<Work>();
    work->row.resize(static_cast<size_t>(img.width()) * 3);
    std::vector<std::uint8_t>& row = work->row;
    if (setjmp(jerr.jump)) {
        jpeg_destroy_compress(&cinfo);
        return std::nullopt;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &work->buffer, &work->size);
    cinfo.image_width = static_cast<JDIMENSION>(img.width());
    cinfo.image_height = static_cast<JDIMENSION>(img.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    jpeg_set_quality(&cinfo, std::max(1, q), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const std::uint8_t* src = img.data();
    while (cinfo.next_scanline < cinfo.image_height) {
        // JPEG has no alpha: the premultiplied colour is the picture over black.
        const auto* line = reinterpret_cast<const std::uint32_t*>(src + static_cast<size_t>(cinfo.next_scanline) * img.bytesPerRow());
        for (int x = 0; x < img.width(); ++x) {
            row[static_cast<size_t>(x) * 3] = static_cast<std::uint8_t>(line[x] >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<std::uint8_t>(line[x] >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<std::uint8_t>(line[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return Bytes(work->buffer, work->buffer + work->size);
}

int readExifOrientation(const Bytes& d) {
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return 1;
    size_t pos = 2;
    while (pos + 4 <= d.size()) {
        if (d[pos] != 0xFF) return 1;
        std::uint8_t marker = d[pos + 1];
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            pos += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return 1;   // image data: no EXIF before it
        size_t len = (size_t(d[pos + 2]) << 8) | d[pos + 3];
        if (len < 2 || pos + 2 + len > d.size()) return 1;
        size_t seg = pos + 4, segEnd = pos + 2 + len;
        if (marker == 0xE1 && segEnd - seg >= 14 && std::memcmp(&d[seg], "Exif\0\0", 6) == 0) {
            size_t tiff = seg + 6;
            bool little = d[tiff] == 'I' && d[tiff + 1] == 'I';
            bool big = d[tiff] == 'M' && d[tiff + 1] == 'M';
            if (!little && !big) return 1;
            auto u16 = [&](size_t at) -> unsigned {
                if (at + 2 > segEnd) return 0;
                return little ? unsigned(d[at]) | (unsigned(d[at + 1]) << 8) : (unsigned(d[at]) << 8) | d[at + 1];
            };
            auto u32 = [&](size_t at) -> std::uint32_t {
                if (at + 4 > segEnd) return 0;
                return little ? std::uint32_t(d[at]) | (std::uint32_t(d[at + 1]) << 8) | (std::uint32_t(d[at + 2]) << 16) |
                                    (std::uint32_t(d[at + 3]) << 24)
                              : (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) |
                                    (std::uint32_t(d[at + 2]) << 8) | d[at + 3];
            };
            std::uint32_t ifd = u32(tiff + 4);
            if (ifd == 0 || tiff + ifd + 2 > segEnd) return 1;
            size_t entries = u16(tiff + ifd);
            for (size_t i = 0; i < entries; ++i) {
                size_t e = tiff + ifd + 2 + i * 12;
                if (e + 12 > segEnd) return 1;
                if (u16(e) == 0x0112) {
                    unsigned v = u16(e + 8);
                    return v >= 1 && v <= 8 ? static_cast<int>(v) : 1;
                }
            }
            return 1;
        }
        pos = segEnd;
    }
    return 1;
}

UIImageOrientation orientationFromExif(int exif) {
    switch (exif) {
    case 2: return UIImageOrientation::UpMirrored;
    case 3: return UIImageOrientation::Down;
    case 4: return UIImageOrientation::DownMirrored;
    case 5: return UIImageOrientation::LeftMirrored;
    case 6: return UIImageOrientation::Right;
    case 7: return UIImageOrientation::RightMirrored;
    case 8: return UIImageOrientation::Left;
    default: return UIImageOrientation::Up;
    }
}

}  // namespace ImageCodec
