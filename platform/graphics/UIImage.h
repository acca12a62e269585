#pragma once
// Images: a decoded bitmap with a size in points, a scale (pixels per point), one of the
// eight orientations, the name it was loaded by, cap insets for stretching, and the
// decoders and encoders (PNG, JPEG with EXIF orientation, GIF frames one at a time).
// Images are immutable once made; every operation returns a new image.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class UIImageOrientation {
    Up = 0,
    Down = 1,           // 180°
    Left = 2,           // 90° counter-clockwise
    Right = 3,          // 90° clockwise
    UpMirrored = 4,
    DownMirrored = 5,
    LeftMirrored = 6,
    RightMirrored = 7,
};

enum class CGBlendMode : int;   // CGContext.h

enum class UIImageResizingMode { Tile = 0, Stretch = 1 };
enum class UIImageRenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };

// How the image was decoded, so callers (and logs) can tell the formats apart.
enum class ImageFormat { Unknown, PNG, JPEG, GIF };

class UIImage : public Object {
public:
    using Ptr = std::shared_ptr<UIImage>;

    // --- making images ---
    // From the main bundle (NSBundle): PNG, then JPEG, with the bundle's scale, device and
    // language variants ("name@2x.png", "name@3x.png", ...); files in sub-folders of the
    // resources are found by name too. Cached by name. A name with no readable file gives a
    // blank image (no bitmap, zero size) that keeps its name; an empty name gives nullptr.
    static Ptr imageNamed(const std::string& name);
    // Every name imageNamed answered with a blank image (no readable file in the bundle, or a
    // name outside it) since the process started or the last clearMissingNames, sorted. Each
    // name is logged once, as a warning, the first time it is missed.
    static std::vector<std::string> missingNames();
    static void clearMissingNames();
    // Drops the cache (memory warnings; the cache also empties when the main bundle moves).
    static void clearNamedCache();
    // Points the main bundle at `dir` (NSBundle::setMainBundlePath) and empties the cache.
    static void setBundleDirectory(const std::string& dir);
    static std::string bundleDirectory();
    // Decoded file; the "@2x"/"@3x" suffix of the file name gives the scale. nullptr (and a
    // logged error) when the file is missing or cannot be decoded.
    static Ptr imageWithContentsOfFile(const std::string& path);
    // Decoded bytes: PNG, JPEG (the EXIF orientation becomes the image's orientation) or the
    // first frame of a GIF. nullptr with a logged error for anything else or corrupt data.
    static Ptr imageWithData(const Bytes& data, CGFloat scale = 1);
    static Ptr imageWithCGImage(CGImageRef image, CGFloat scale = 1,
                                UIImageOrientation orientation = UIImageOrientation::Up);
    // Every frame of a GIF as an animated image; each frame lasts its delay, with a delay
    // below 0.011 s (or none) counted as 0.1 s. nullptr for data that is not a readable GIF.
    static Ptr animatedImageWithGIFData(const Bytes& data, CGFloat scale = 1);
    // An animated image from frames (all the same size) playing for `duration` seconds.
    static Ptr animatedImageWithImages(const std::vector<Ptr>& images, NSTimeInterval duration);
    // The decoder error of the last failed imageWithData/imageWithContentsOfFile on this thread.
    static std::string lastDecodeError();

    // --- properties ---
    // Point size: pixel size / scale, with width and height swapped for the left and right
    // orientations.
    CGSize size() const;
    CGFloat scale() const { return scale_; }
    UIImageOrientation imageOrientation() const { return orientation_; }
    const CGImageRef& CGImage() const { return bitmap_; }
    const std::string& name() const { return name_; }
    // True for the blank image of a missing bundle file.
    bool isBlank() const { return !bitmap_ && images_.empty(); }
    ImageFormat format() const { return format_; }
    UIEdgeInsets capInsets() const { return capInsets_; }
    UIImageResizingMode resizingMode() const { return resizingMode_; }
    UIImageRenderingMode renderingMode() const { return renderingMode_; }
    bool isResizable() const;
    const std::vector<Ptr>& images() const { return images_; }
    NSTimeInterval duration() const { return duration_; }

    // --- copies with other settings (share the bitmap) ---
    Ptr resizableImageWithCapInsets(UIEdgeInsets insets,
                                    UIImageResizingMode mode = UIImageResizingMode::Tile) const;
    // Left cap, top cap; the right/bottom cap is width - left - 1 (a one-pixel stretched middle).
    Ptr stretchableImageWithLeftCapWidth(long leftCapWidth, long topCapHeight) const;
    Ptr imageWithRenderingMode(UIImageRenderingMode mode) const;
    Ptr imageWithOrientation(UIImageOrientation orientation) const;

    // --- drawing into the current context (CGContext.h) ---
    // Draws the image as it displays (orientation applied) stretched into `rect`; a
    // resizable image is drawn nine-slice: corners kept, edges and centre stretched or tiled
    // (cap insets apply to upright images; others are drawn whole).
    void drawInRect(CGRect rect) const;
    void drawInRect(CGRect rect, CGBlendMode blendMode, CGFloat alpha) const;
    void drawAtPoint(CGPoint point) const;
    void drawAsPatternInRect(CGRect rect) const;

    // Constructed through the factories.
    UIImage() = default;

private:
    CGImageRef bitmap_;
    CGFloat scale_ = 1;
    UIImageOrientation orientation_ = UIImageOrientation::Up;
    std::string name_;
    ImageFormat format_ = ImageFormat::Unknown;
    UIEdgeInsets capInsets_;
    UIImageResizingMode resizingMode_ = UIImageResizingMode::Tile;
    UIImageRenderingMode renderingMode_ = UIImageRenderingMode::Automatic;
    std::vector<Ptr> images_;
    NSTimeInterval duration_ = 0;
};
using UIImagePtr = std::shared_ptr<UIImage>;

// Encoders. nullopt (and a logged error) for an image without a bitmap.
// PNG of the bitmap as stored (orientation not applied), as the platform writes it.
std::optional<Bytes> UIImagePNGRepresentation(const UIImagePtr& image);
// JPEG of the image drawn upright; quality 0 to 1 (clamped).
std::optional<Bytes> UIImageJPEGRepresentation(const UIImagePtr& image, CGFloat compressionQuality);

// Image sources (the ImageIO stand-in): a GIF, PNG or JPEG opened once, frames decoded
// one at a time on demand, so long GIFs never hold more than one frame.
class CGImageSource {
public:
    static std::shared_ptr<CGImageSource> createWithURL(const std::string& path);
    static std::shared_ptr<CGImageSource> createWithData(Bytes data);
    ~CGImageSource();

    ImageFormat format() const { return format_; }
    // Number of frames; 0 for unreadable data.
    size_t count() const { return count_; }
    CGSize canvasSize() const { return canvas_; }
    // The frame composed on the canvas as the GIF's disposal rules say; nullptr past the end
    // or when the data is corrupt.
    CGImageRef createImageAtIndex(size_t index);
    // GIF timing of a frame, as the platform reports it: the delay written in the file
    // (unclamped), and the delay clamped the platform's way (below 0.011 s counts as 0.1 s).
    // nullopt when the frame has no graphic control block (no delay at all).
    std::optional<double> unclampedDelayTime(size_t index) const;
    std::optional<double> delayTime(size_t index) const;
    // Loop count from the NETSCAPE block (0 = forever); nullopt when absent.
    std::optional<int> loopCount() const { return loopCount_; }
    // EXIF orientation of a JPEG (1 to 8), 1 when absent.
    int exifOrientation() const { return exifOrientation_; }

private:
    CGImageSource() = default;
    struct Gif;
    bool open();
    Bytes data_;
    ImageFormat format_ = ImageFormat::Unknown;
    size_t count_ = 0;
    CGSize canvas_;
    std::optional<int> loopCount_;
    int exifOrientation_ = 1;
    std::unique_ptr<Gif> gif_;
};

// Decoders and encoders used by UIImage and the image cache.
namespace ImageCodec {
ImageFormat sniff(const Bytes& data);
// Decoded bitmap; nullptr with `error` filled when the data cannot be decoded.
CGImageRef decodePNG(const Bytes& data, std::string* error = nullptr);
CGImageRef decodeJPEG(const Bytes& data, std::string* error = nullptr, int* exifOrientation = nullptr);
std::optional<Bytes> encodePNG(const CGImage& image);
std::optional<Bytes> encodeJPEG(const CGImage& image, CGFloat quality);
// The EXIF orientation tag (1 to 8) of JPEG data; 1 when none.
int readExifOrientation(const Bytes& data);
UIImageOrientation orientationFromExif(int exif);
}  // namespace ImageCodec
