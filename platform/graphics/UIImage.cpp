#include "platform/graphics/UIImage.h"

#include "platform/graphics/CGContext.h"
#include "platform/store/NSBundle.h"
#include "platform/graphics/GraphicsLog.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace fs = std::filesystem;

namespace {

thread_local std::string lastError;

std::mutex bundleMutex;
// The bundle folder the cache and index below belong to; they are dropped when the main
// bundle moves (tests point it at their own folders).
std::string cachedBundlePath;
std::map<std::string, UIImagePtr> namedCache;
// File name -> path under the bundle, for images kept in sub-folders.
std::map<std::string, std::string> bundleIndex;
bool bundleIndexed = false;

std::optional<Bytes> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read in blocks, not character by character through stream iterators.
    Bytes data;
    std::uint8_t block[65536];
    while (in.read(reinterpret_cast<char*>(block), sizeof block) || in.gcount() > 0) {
        data.insert(data.end(), block, block + in.gcount());
        if (!in) break;
    }
    if (in.bad()) return std::nullopt;
    return data;
}

CGFloat scaleFromFileName(const std::string& path) {
    std::string stem = fs::path(path).stem().string();
    auto tilde = stem.find('~');
    if (tilde != std::string::npos) stem = stem.substr(0, tilde);
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@3x") == 0) return 3;
    if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0) return 2;
    return 1;
}

// Bitmap pixels -> displayed pixels for each orientation (w, h: bitmap size).
CGAffineTransform orientationTransform(UIImageOrientation o, CGFloat w, CGFloat h) {
    switch (o) {
    case UIImageOrientation::Up: return {1, 0, 0, 1, 0, 0};
    case UIImageOrientation::Down: return {-1, 0, 0, -1, w, h};
    case UIImageOrientation::Left: return {0, -1, 1, 0, 0, w};
    case UIImageOrientation::Right: return {0, 1, -1, 0, h, 0};
    case UIImageOrientation::UpMirrored: return {-1, 0, 0, 1, w, 0};
    case UIImageOrientation::DownMirrored: return {1, 0, 0, -1, 0, h};
    case UIImageOrientation::LeftMirrored: return {0, 1, 1, 0, 0, 0};
    case UIImageOrientation::RightMirrored: return {0, -1, -1, 0, h, w};
    }
    return {};
}

bool swapsSides(UIImageOrientation o) {
    return o == UIImageOrientation::Left || o == UIImageOrientation::Right || o == UIImageOrientation::LeftMirrored ||
           o == UIImageOrientation::RightMirrored;
}

}  // namespace

// --- making images ---

UIImagePtr UIImage::imageWithCGImage(CGImageRef image, CGFloat scale, UIImageOrientation orientation) {
    if (!image) return nullptr;
    auto img = std::make_shared<UIImage>();
    img->bitmap_ = std::move(image);
    img->scale_ = scale > 0 ? scale : 1;
    img->orientation_ = orientation;
    return img;
}

UIImagePtr UIImage::imageWithData(const Bytes& data, CGFloat scale) {
    std::string error;
    CGImageRef bitmap;
    ImageFormat format = ImageCodec::sniff(data);
    UIImageOrientation orientation = UIImageOrientation::Up;
    switch (format) {
    case ImageFormat::PNG: bitmap = ImageCodec::decodePNG(data, &error); break;
    case ImageFormat::JPEG: {
        int exif = 1;
        bitmap = ImageCodec::decodeJPEG(data, &error, &exif);
        orientation = ImageCodec::orientationFromExif(exif);
        break;
    }
    case ImageFormat::GIF: {
        auto source = CGImageSource::createWithData(data);
        bitmap = source && source->count() > 0 ? source->createImageAtIndex(0) : nullptr;
        if (!bitmap) error = "GIF: no readable frame";
        break;
    }
    case ImageFormat::Unknown:
        error = data.empty() ? "no data" : "not a PNG, JPEG or GIF image";
        break;
    }
    if (!bitmap) {
        lastError = error;
        GraphicsLog::error("image decoding failed: " + error);
        return nullptr;
    }
    auto img = imageWithCGImage(bitmap, scale, orientation);
    img->format_ = format;
    return img;
}

UIImagePtr UIImage::imageWithContentsOfFile(const std::string& path) {
    auto data = readFile(path);
    if (!data) {
        lastError = "cannot read " + path;
        GraphicsLog::error("image file cannot be read: " + path);
        return nullptr;
    }
    return imageWithData(*data, scaleFromFileName(path));
}

std::string UIImage::lastDecodeError() { return lastError; }

UIImagePtr UIImage::animatedImageWithImages(const std::vector<Ptr>& images, NSTimeInterval duration) {
    std::vector<Ptr> frames;
    for (auto& i : images)
        if (i && !i->isBlank()) frames.push_back(i);
    if (frames.empty()) return nullptr;
    auto img = std::make_shared<UIImage>(*frames.front());
    img->images_ = frames;
    img->duration_ = duration;
    return img;
}

UIImagePtr UIImage::animatedImageWithGIFData(const Bytes& data, CGFloat scale) {
    if (ImageCodec::sniff(data) != ImageFormat::GIF) {
        lastError = "not a GIF image";
        return nullptr;
    }
    auto source = CGImageSource::createWithData(data);
    std::vector<Ptr> frames;
    NSTimeInterval duration = 0;
    // A GIF whose frames together would decode to more than this many pixels (thousands of
    // frames on a large canvas: a 100 KB file asks for gigabytes) gives its first frame as a
    // still image instead: 128 MB of bitmaps at most.
    constexpr long long kMaxAnimatedPixels = 1LL << 25;
    size_t frameCount = source ? source->count() : 0;
    const long long canvasPixels =
        source ? static_cast<long long>(source->canvasSize().width) * static_cast<long long>(source->canvasSize().height) : 0;
    if (canvasPixels > 0 && static_cast<long long>(frameCount) > kMaxAnimatedPixels / canvasPixels) {
        GraphicsLog::error("animated GIF of " + std::to_string(frameCount) + " frames on a canvas of " +
                           std::to_string(canvasPixels) + " pixels is too large to decode whole; its first frame shows");
        frameCount = 1;
    }
    for (size_t i = 0; source && i < frameCount; ++i) {
        auto bitmap = source->createImageAtIndex(i);
        if (!bitmap) break;
        double d = source->unclampedDelayTime(i).value_or(source->delayTime(i).value_or(0));
        duration += d < 0.011 ? 0.1 : d;
        frames.push_back(imageWithCGImage(bitmap, scale));
    }
    if (frames.empty()) {
        lastError = "GIF: no readable frame";
        GraphicsLog::error("animated GIF has no readable frame");
        return nullptr;
    }
    if (frames.size() == 1) {
        frames.front()->format_ = ImageFormat::GIF;
        return frames.front();
    }
    auto img = animatedImageWithImages(frames, duration);
    img->format_ = ImageFormat::GIF;
    return img;
}

void UIImage::setBundleDirectory(const std::string& dir) {
    NSBundle::setMainBundlePath(dir);
    clearNamedCache();
}

std::string UIImage::bundleDirectory() { return NSBundle::mainBundle()->resourcePath(); }

void UIImage::clearNamedCache() {
    std::lock_guard<std::mutex> lock(bundleMutex);
    namedCache.clear();
    bundleIndex.clear();
    bundleIndexed = false;
}

namespace {
std::mutex missingMutex;
std::set<std::string> missedNames;   // since the last clearMissingNames
std::set<std::string> loggedMisses;  // since the process started

// Notes a name that gave a blank image; the first miss of a name is logged.
void noteMissing(const std::string& name) {
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(missingMutex);
        missedNames.insert(name);
        first = loggedMisses.insert(name).second;
    }
    if (first) GraphicsLog::warning("image not found in the bundle: " + name);
}
}  // namespace

std::vector<std::string> UIImage::missingNames() {
    std::lock_guard<std::mutex> lock(missingMutex);
    return {missedNames.begin(), missedNames.end()};
}

void UIImage::clearMissingNames() {
    std::lock_guard<std::mutex> lock(missingMutex);
    missedNames.clear();
}

UIImagePtr UIImage::imageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    auto bundle = NSBundle::mainBundle();
    const std::string dir = bundle->resourcePath();
    {
        std::lock_guard<std::mutex> lock(bundleMutex);
        if (cachedBundlePath != dir) {
            namedCache.clear();
            bundleIndex.clear();
            bundleIndexed = false;
            cachedBundlePath = dir;
        }
        auto it = namedCache.find(name);
        if (it != namedCache.end()) {
            if (it->second->isBlank()) noteMissing(name);
            return it->second;
        }
    }
    auto blank = [&] {
        noteMissing(name);
        auto img = std::make_shared<UIImage>();
        img->name_ = name;
        return img;
    };
    // Names never leave the bundle folder.
    bool escapes = name.front() == '/';
    for (const auto& part : fs::path(name)) escapes = escapes || part == "..";
    if (escapes) {
        GraphicsLog::warning("image name outside the bundle refused: " + name);
        return blank();
    }
    // The bundle resolves scale, device and language variants; PNG first, then JPEG.
    std::string ext = fs::path(name).extension().string();
    bool hasImageExt = false;
    for (const char* known : {".png", ".jpg", ".jpeg", ".gif", ".PNG", ".JPG"}) hasImageExt = hasImageExt || ext == known;
    std::optional<std::string> found;
    if (hasImageExt) {
        found = bundle->pathForResource(name, "");
    } else {
        found = bundle->pathForResource(name, "png");
        if (!found) found = bundle->pathForResource(name, "jpg");
    }
    if (!found && name.find('/') == std::string::npos) {
        // Images kept in sub-folders of the resources are found by file name, scale variants
        // in the same order as the bundle tries them.
        std::string base = hasImageExt ? name.substr(0, name.size() - ext.size()) : name;
        std::vector<std::string> exts = hasImageExt ? std::vector<std::string>{ext} : std::vector<std::string>{".png", ".jpg"};
        int screen = NSBundle::preferredScale();
        std::vector<std::string> suffixes;
        for (int s = screen; s <= 3; ++s) suffixes.push_back(s > 1 ? "@" + std::to_string(s) + "x" : "");
        for (int s = screen - 1; s >= 1; --s) suffixes.push_back(s > 1 ? "@" + std::to_string(s) + "x" : "");
        if (std::find(suffixes.begin(), suffixes.end(), "") == suffixes.end()) suffixes.push_back("");
        std::lock_guard<std::mutex> lock(bundleMutex);
        if (!bundleIndexed) {
            std::error_code ec;
            // A linked folder counts as part of the bundle (tests link the app's pictures in).
            const auto options = fs::directory_options::skip_permission_denied | fs::directory_options::follow_directory_symlink;
            for (fs::recursive_directory_iterator it(dir, options, ec), end;
                 !ec && it != end; it.increment(ec)) {
                if (it->is_regular_file(ec)) bundleIndex.emplace(it->path().filename().string(), it->path().string());
            }
            bundleIndexed = true;
        }
        for (const auto& suffix : suffixes) {
            for (const auto& x : exts) {
                auto it = bundleIndex.find(base + suffix + x);
                if (it != bundleIndex.end()) {
                    found = it->second;
                    break;
                }
            }
            if (found) break;
        }
    }
    UIImagePtr img;
    if (found) img = imageWithContentsOfFile(*found);
    // A missing or unreadable file gives a blank image that keeps its name.
    if (!img) img = blank();
    img->name_ = name;
    std::lock_guard<std::mutex> lock(bundleMutex);
    return namedCache.emplace(name, img).first->second;
}

// --- properties and copies ---

CGSize UIImage::size() const {
    if (!bitmap_) return CGSizeZero;
    CGFloat w = bitmap_->width() / scale_, h = bitmap_->height() / scale_;
    return swapsSides(orientation_) ? CGSizeMake(h, w) : CGSizeMake(w, h);
}

bool UIImage::isResizable() const { return capInsets_ != UIEdgeInsetsZero; }

UIImagePtr UIImage::resizableImageWithCapInsets(UIEdgeInsets insets, UIImageResizingMode mode) const {
    auto img = std::make_shared<UIImage>(*this);
    img->capInsets_ = insets;
    img->resizingMode_ = mode;
    return img;
}

UIImagePtr UIImage::stretchableImageWithLeftCapWidth(long left, long top) const {
    CGSize s = size();
    UIEdgeInsets insets;
    if (left > 0) {
        insets.left = static_cast<CGFloat>(left);
        insets.right = std::max(0.0, s.width - insets.left - 1);
    }
    if (top > 0) {
        insets.top = static_cast<CGFloat>(top);
        insets.bottom = std::max(0.0, s.height - insets.top - 1);
    }
    return resizableImageWithCapInsets(insets, UIImageResizingMode::Stretch);
}

UIImagePtr UIImage::imageWithRenderingMode(UIImageRenderingMode mode) const {
    auto img = std::make_shared<UIImage>(*this);
    img->renderingMode_ = mode;
    return img;
}

UIImagePtr UIImage::imageWithOrientation(UIImageOrientation orientation) const {
    auto img = std::make_shared<UIImage>(*this);
    img->orientation_ = orientation;
    return img;
}

// --- drawing ---

void UIImage::drawAtPoint(CGPoint point) const {
    CGSize s = size();
    drawInRect(CGRectMake(point.x, point.y, s.width, s.height));
}

void UIImage::drawInRect(CGRect rect) const { drawInRect(rect, CGBlendMode::Normal, 1); }

void UIImage::drawInRect(CGRect rect, CGBlendMode blendMode, CGFloat alpha) const {
    auto ctx = UIGraphicsGetCurrentContext();
    if (!ctx || !bitmap_ || rect.size.width == 0 || rect.size.height == 0) return;
    ctx->saveGState();
    ctx->setBlendMode(blendMode);
    ctx->setAlpha(alpha);
    CGSize s = size();
    if (isResizable() && orientation_ == UIImageOrientation::Up) {
        // Nine slices: corners keep their size; edges and centre stretch (or tile).
        UIEdgeInsets in = capInsets_;
        // Caps larger than the target shrink in proportion.
        CGFloat hs = in.left + in.right > rect.size.width ? rect.size.width / (in.left + in.right) : 1;
        CGFloat vs = in.top + in.bottom > rect.size.height ? rect.size.height / (in.top + in.bottom) : 1;
        CGFloat sx[4] = {0, in.left, s.width - in.right, s.width};
        CGFloat sy[4] = {0, in.top, s.height - in.bottom, s.height};
        CGFloat dx[4] = {rect.origin.x, rect.origin.x + in.left * hs, rect.origin.x + rect.size.width - in.right * hs,
                         rect.origin.x + rect.size.width};
        CGFloat dy[4] = {rect.origin.y, rect.origin.y + in.top * vs, rect.origin.y + rect.size.height - in.bottom * vs,
                         rect.origin.y + rect.size.height};
        // Slices meet on whole device pixels: a seam between pixels would be covered only in part
        // by each slice and show the background through as a faint line.
        const CGAffineTransform m = ctx->getCTM();
        if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
            const CGFloat k = ctx->scale();
            auto snap = [k](CGFloat v, CGFloat factor, CGFloat offset, CGFloat low, CGFloat high) {
                const CGFloat snapped = (std::round((v * factor + offset) * k) / k - offset) / factor;
                return std::clamp(snapped, std::min(low, high), std::max(low, high));
            };
            for (int n : {1, 2}) {
                dx[n] = snap(dx[n], m.a, m.tx, dx[0], dx[3]);
                dy[n] = snap(dy[n], m.d, m.ty, dy[0], dy[3]);
            }
        }
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                CGRect src = CGRectMake(sx[i] * scale_, sy[j] * scale_, (sx[i + 1] - sx[i]) * scale_,
                                        (sy[j + 1] - sy[j]) * scale_);
                CGRect dst = CGRectMake(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
                if (src.size.width <= 0 || src.size.height <= 0 || dst.size.width <= 0 || dst.size.height <= 0) continue;
                auto piece = bitmap_->cropping(src);
                if (!piece) continue;
                bool middle = i == 1 || j == 1;
                if (middle && resizingMode_ == UIImageResizingMode::Tile) {
                    ctx->saveGState();
                    ctx->clipToRect(dst);
                    ctx->translateCTM(dst.origin.x, dst.origin.y);
                    ctx->drawTiledImage(CGRectMake(0, 0, dst.size.width, dst.size.height), *piece,
                                        CGSizeMake(i == 1 ? src.size.width / scale_ : dst.size.width,
                                                   j == 1 ? src.size.height / scale_ : dst.size.height));
                    ctx->restoreGState();
                } else {
                    ctx->drawImage(dst, *piece);
                }
            }
        ctx->restoreGState();
        return;
    }
    // Bitmap pixels -> displayed pixels -> the rect.
    CGFloat w = bitmap_->width(), h = bitmap_->height();
    CGAffineTransform t = orientationTransform(orientation_, w, h);
    CGFloat dw = swapsSides(orientation_) ? h : w, dh = swapsSides(orientation_) ? w : h;
    (void)s;
    t = CGAffineTransformConcat(t, CGAffineTransformMakeScale(rect.size.width / dw, rect.size.height / dh));
    t = CGAffineTransformConcat(t, CGAffineTransformMakeTranslation(rect.origin.x, rect.origin.y));
    ctx->drawImage(*bitmap_, t);
    ctx->restoreGState();
}

void UIImage::drawAsPatternInRect(CGRect rect) const {
    auto ctx = UIGraphicsGetCurrentContext();
    if (!ctx || !bitmap_) return;
    ctx->drawTiledImage(rect, *bitmap_, size());
}

// --- encoders ---

std::optional<Bytes> UIImagePNGRepresentation(const UIImagePtr& image) {
    if (!image || !image->CGImage()) {
        GraphicsLog::error("UIImagePNGRepresentation: no bitmap");
        return std::nullopt;
    }
    return ImageCodec::encodePNG(*image->CGImage());
}

std::optional<Bytes> UIImageJPEGRepresentation(const UIImagePtr& image, CGFloat compressionQuality) {
    if (!image || !image->CGImage()) {
        GraphicsLog::error("UIImageJPEGRepresentation: no bitmap");
        return std::nullopt;
    }
    const ::CGImage* bitmap = image->CGImage().get();
    CGImageRef upright;
    if (image->imageOrientation() != UIImageOrientation::Up) {
        CGSize s = image->size();
        UIGraphicsBeginImageContextWithOptions(s, false, image->scale());
        image->drawInRect(CGRectMake(0, 0, s.width, s.height));
        auto drawn = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        if (drawn) {
            upright = drawn->CGImage();
            bitmap = upright.get();
        }
    }
    return ImageCodec::encodeJPEG(*bitmap, compressionQuality);
}

// --- image sources ---

struct CGImageSource::Gif {
    struct Frame {
        int left = 0, top = 0, width = 0, height = 0;
        bool hasControl = false;
        int delayCentiseconds = 0;
        int disposal = 0;
        int transparent = -1;
    };
    GifFileType* file = nullptr;
    const Bytes* data = nullptr;
    size_t readPos = 0;
    std::vector<Frame> frames;
    // Decoding state: the canvas after frame `decoded` (-1: none yet), the copy kept for a
    // "restore to previous" frame, and the file positioned after that frame.
    std::vector<std::uint32_t> canvas;
    std::vector<std::uint32_t> previous;
    long decoded = -1;
    bool corrupt = false;

    ~Gif() { close(); }
    void close() {
        if (file) {
            int err = 0;
            DGifCloseFile(file, &err);
            file = nullptr;
        }
    }

    static int readFn(GifFileType* f, GifByteType* buf, int len) {
        auto* self = static_cast<Gif*>(f->UserData);
        size_t n = std::min<size_t>(static_cast<size_t>(len), self->data->size() - self->readPos);
        std::memcpy(buf, self->data->data() + self->readPos, n);
        self->readPos += n;
        return static_cast<int>(n);
    }

    bool reopen() {
        close();
        readPos = 0;
        int err = 0;
        file = DGifOpen(this, readFn, &err);
        decoded = -1;
        return file != nullptr;
    }

    // Reads records up to and including the next image. `pixels` receives the colour indices
    // of the frame (its own rect); nullptr when only the layout is wanted. Returns false at
    // the end of the file or on corrupt data.
    bool readFrame(Frame& frame, std::vector<GifByteType>* pixels, const ColorMapObject** colours,
                   std::optional<int>* loop) {
        GraphicsControlBlock gcb{};
        bool haveGcb = false;
        for (;;) {
            GifRecordType type;
            if (DGifGetRecordType(file, &type) == GIF_ERROR) return false;
            if (type == TERMINATE_RECORD_TYPE) return false;
            if (type == EXTENSION_RECORD_TYPE) {
                int code = 0;
                GifByteType* ext = nullptr;
                if (DGifGetExtension(file, &code, &ext) == GIF_ERROR) return false;
                bool netscape = false;
                if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
                    DGifExtensionToGCB(ext[0], ext + 1, &gcb);
                    haveGcb = true;
                } else if (code == APPLICATION_EXT_FUNC_CODE && ext && ext[0] == 11 &&
                           std::memcmp(ext + 1, "NETSCAPE2.0", 11) == 0) {
                    netscape = true;
                }
                while (ext) {
                    if (DGifGetExtensionNext(file, &ext) == GIF_ERROR) return false;
                    if (netscape && ext && ext[0] >= 3 && ext[1] == 1 && loop) {
                        *loop = ext[2] | (ext[3] << 8);
                        netscape = false;
                    }
                }
                continue;
            }
            if (type != IMAGE_DESC_RECORD_TYPE) continue;
            if (DGifGetImageDesc(file) == GIF_ERROR) return false;
            const GifImageDesc& d = file->Image;
            frame.left = d.Left;
            frame.top = d.Top;
            frame.width = d.Width;
            frame.height = d.Height;
            frame.hasControl = haveGcb;
            frame.delayCentiseconds = haveGcb ? gcb.DelayTime : 0;
            frame.disposal = haveGcb ? gcb.DisposalMode : 0;
            frame.transparent = haveGcb ? gcb.TransparentColor : -1;
            if (d.Width <= 0 || d.Height <= 0 || static_cast<long long>(d.Width) * d.Height > (1LL << 26)) return false;
            std::vector<GifByteType> local(static_cast<size_t>(d.Width) * d.Height);
            std::vector<GifByteType>& buf = pixels ? *pixels : local;
            buf.assign(static_cast<size_t>(d.Width) * d.Height, 0);
            if (d.Interlace) {
                static const int offsets[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
                for (int pass = 0; pass < 4; ++pass)
                    for (int y = offsets[pass]; y < d.Height; y += steps[pass])
                        if (DGifGetLine(file, buf.data() + static_cast<size_t>(y) * d.Width, d.Width) == GIF_ERROR)
                            return false;
            } else {
                for (int y = 0; y < d.Height; ++y)
                    if (DGifGetLine(file, buf.data() + static_cast<size_t>(y) * d.Width, d.Width) == GIF_ERROR)
                        return false;
            }
            if (colours) *colours = d.ColorMap ? d.ColorMap : file->SColorMap;
            return true;
        }
    }
};

CGImageSource::~CGImageSource() = default;

std::shared_ptr<CGImageSource> CGImageSource::createWithURL(const std::string& path) {
    auto data = readFile(path);
    if (!data) {
        GraphicsLog::error("image source cannot read " + path);
        return nullptr;
    }
    return createWithData(std::move(*data));
}

std::shared_ptr<CGImageSource> CGImageSource::createWithData(Bytes data) {
    std::shared_ptr<CGImageSource> s(new CGImageSource());
    s->data_ = std::move(data);
    // Unreadable data leaves a source with no frames; callers see count() == 0 and report it.
    s->open();
    return s;
}

bool CGImageSource::open() {
    format_ = ImageCodec::sniff(data_);
    if (format_ == ImageFormat::PNG || format_ == ImageFormat::JPEG) {
        std::string error;
        auto bitmap = format_ == ImageFormat::PNG ? ImageCodec::decodePNG(data_, &error)
                                                  : ImageCodec::decodeJPEG(data_, &error, &exifOrientation_);
        if (!bitmap) return false;
        count_ = 1;
        canvas_ = CGSizeMake(bitmap->width(), bitmap->height());
        return true;
    }
    if (format_ != ImageFormat::GIF) return false;
    gif_ = std::make_unique<Gif>();
    gif_->data = &data_;
    if (!gif_->reopen()) return false;
    canvas_ = CGSizeMake(gif_->file->SWidth, gif_->file->SHeight);
    if (gif_->file->SWidth <= 0 || gif_->file->SHeight <= 0 ||
        static_cast<long long>(gif_->file->SWidth) * gif_->file->SHeight > (1LL << 26))
        return false;
    // One pass to learn the frames and their timing; pixels are dropped as they are read.
    Gif::Frame f;
    std::optional<int> loop;
    while (gif_->readFrame(f, nullptr, nullptr, &loop)) gif_->frames.push_back(f);
    loopCount_ = loop;
    count_ = gif_->frames.size();
    gif_->reopen();
    return count_ > 0;
}

std::optional<double> CGImageSource::unclampedDelayTime(size_t index) const {
    if (!gif_ || index >= gif_->frames.size() || !gif_->frames[index].hasControl) return std::nullopt;
    return gif_->frames[index].delayCentiseconds / 100.0;
}

std::optional<double> CGImageSource::delayTime(size_t index) const {
    auto d = unclampedDelayTime(index);
    if (!d) return std::nullopt;
    return *d < 0.011 ? 0.1 : *d;
}

CGImageRef CGImageSource::createImageAtIndex(size_t index) {
    if (index >= count_) return nullptr;
    if (format_ == ImageFormat::PNG) return ImageCodec::decodePNG(data_);
    if (format_ == ImageFormat::JPEG) return ImageCodec::decodeJPEG(data_);
    if (!gif_) return nullptr;
    Gif& g = *gif_;
    int cw = static_cast<int>(canvas_.width), ch = static_cast<int>(canvas_.height);
    // Frames are composed in order; going back restarts from the first frame.
    if (g.decoded >= static_cast<long>(index) || !g.file) {
        if (!g.reopen()) return nullptr;
    }
    if (g.decoded < 0) {
        g.canvas.assign(static_cast<size_t>(cw) * ch, 0);
        g.previous.clear();
    }
    std::vector<GifByteType> pixels;
    while (g.decoded < static_cast<long>(index)) {
        // Dispose of the frame shown last before drawing the next one.
        if (g.decoded >= 0) {
            const Gif::Frame& last = g.frames[static_cast<size_t>(g.decoded)];
            if (last.disposal == DISPOSE_BACKGROUND) {
                for (int y = std::max(0, last.top); y < std::min(ch, last.top + last.height); ++y)
                    for (int x = std::max(0, last.left); x < std::min(cw, last.left + last.width); ++x)
                        g.canvas[static_cast<size_t>(y) * cw + x] = 0;
            } else if (last.disposal == DISPOSE_PREVIOUS && !g.previous.empty()) {
                g.canvas = g.previous;
            }
        }
        Gif::Frame f;
        const ColorMapObject* colours = nullptr;
        if (!g.readFrame(f, &pixels, &colours, nullptr)) {
            GraphicsLog::error("GIF frame " + std::to_string(g.decoded + 1) + " cannot be decoded");
            g.reopen();
            return nullptr;
        }
        if (f.disposal == DISPOSE_PREVIOUS) g.previous = g.canvas;
        for (int y = 0; y < f.height; ++y) {
            int cy = f.top + y;
            if (cy < 0 || cy >= ch) continue;
            for (int x = 0; x < f.width; ++x) {
                int cx = f.left + x;
                if (cx < 0 || cx >= cw) continue;
                int idx = pixels[static_cast<size_t>(y) * f.width + x];
                if (idx == f.transparent) continue;
                if (!colours || idx >= colours->ColorCount) continue;
                const GifColorType& c = colours->Colors[idx];
                g.canvas[static_cast<size_t>(cy) * cw + cx] =
                    0xFF000000u | (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue;
            }
        }
        ++g.decoded;
    }
    auto out = ::CGImage::create(cw, ch);
    if (!out) return nullptr;
    std::uint8_t* dst = out->data();
    for (int y = 0; y < ch; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * out->bytesPerRow(), g.canvas.data() + static_cast<size_t>(y) * cw,
                    static_cast<size_t>(cw) * 4);
    out->markDirty();
    return out;
}
