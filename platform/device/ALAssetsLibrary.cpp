#include "platform/device/ALAssetsLibrary.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/device/ALAssetsSamplePhotos.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

struct ALAssetRepresentation::Data {
    std::string id;
    std::string type;
    Date date = 0;
    double duration = 0;
    int width = 0, height = 0;
    std::shared_ptr<UIImage> image;   // photos (and video posters)
    std::string path;                 // videos
    long long bytes = 0;
};

namespace {

struct Album {
    std::string id;
    std::string name;
    ALAssetsGroupType type;
    std::vector<std::shared_ptr<const ALAssetRepresentation::Data>> assets;
};

struct AssetsState {
    ALAuthorizationStatus status = ALAuthorizationStatusNotDetermined;
    bool answer = true;
    std::vector<Album> albums;
    unsigned long counter = 0;
    long saved = 0;
    AssetsState() { albums.push_back({"roll", "相机胶卷", ALAssetsGroupSavedPhotos, {}}); }
};

// The library is one for the whole process. It is read from background work (the image picker
// reads an album's items off the main thread) while the main thread may save into it, so
// every access holds this lock; callers' blocks run on copies, outside it.
std::mutex& stateMutex() {
    static std::mutex m;
    return m;
}

// The camera roll's sample pictures, a day apart, the newest yesterday.
std::vector<std::shared_ptr<const ALAssetRepresentation::Data>> samplePhotos() {
    std::vector<std::shared_ptr<const ALAssetRepresentation::Data>> out;
    const std::size_t n = ALAssetsSamplePhotos::count();
    for (std::size_t i = 0; i < n; ++i) {
        auto image = ALAssetsSamplePhotos::picture(i);
        if (!image) continue;
        auto d = std::make_shared<ALAssetRepresentation::Data>();
        d->id = "sample-" + std::to_string(i + 1);
        d->type = ALAssetTypePhoto;
        d->date = Clock::now() - 86400.0 * double(n - i);
        d->image = image;
        const CGSize size = image->size();
        d->width = int(size.width);
        d->height = int(size.height);
        d->bytes = static_cast<long long>(d->width) * d->height / 4;
        out.push_back(d);
    }
    return out;
}

// Callers hold stateMutex(). The phone's library starts with the sample pictures in its
// camera roll; tests start from an empty one (reset).
AssetsState& assetsState() {
    static AssetsState s = [] {
        AssetsState state;
        state.albums[0].assets = samplePhotos();
        return state;
    }();
    return s;
}

// Callers hold stateMutex().
Album* album(const std::string& id) {
    for (auto& a : assetsState().albums)
        if (a.id == id) return &a;
    return nullptr;
}

std::optional<Album> albumCopy(const std::string& id) {
    std::lock_guard lock(stateMutex());
    auto* a = album(id);
    return a ? std::optional<Album>(*a) : std::nullopt;
}

std::vector<Album> albumsCopy() {
    std::lock_guard lock(stateMutex());
    return assetsState().albums;
}

std::string assetURL(const std::string& id, const std::string& type) {
    return "assets-library://asset/asset." + std::string(type == ALAssetTypeVideo ? "MOV" : "JPG") + "?id=" + id;
}

bool matches(ALAssetsFilter f, const std::string& type) {
    return f == ALAssetsFilter::allAssets || (f == ALAssetsFilter::allPhotos && type == ALAssetTypePhoto) ||
           (f == ALAssetsFilter::allVideos && type == ALAssetTypeVideo);
}

std::shared_ptr<ALAsset> makeAsset(const std::shared_ptr<const ALAssetRepresentation::Data>& d) {
    auto a = std::make_shared<ALAsset>();
    a->data = d;
    return a;
}

std::shared_ptr<ALAssetsGroup> makeGroup(const Album& a) {
    auto g = std::make_shared<ALAssetsGroup>();
    g->id = a.id;
    return g;
}

NSError denied() {
    return NSError(ALAssetsLibraryErrorDomain, ALAssetsLibraryAccessUserDeniedError, "User denied access");
}

// Resolves the permission first (asking once), then runs `then` with the answer.
void withAccess(std::function<void(bool)> then) {
    RunLoop::main().post([then] {
        bool granted;
        {
            std::lock_guard lock(stateMutex());
            auto& s = assetsState();
            if (s.status == ALAuthorizationStatusNotDetermined)
                s.status = s.answer ? ALAuthorizationStatusAuthorized : ALAuthorizationStatusDenied;
            granted = s.status == ALAuthorizationStatusAuthorized;
        }
        then(granted);
    });
}

// Runs `then` once access is granted; a refusal is reported to `failure` instead.
void withAccess(const ALAssetsLibrary::FailureBlock& failure, std::function<void()> then) {
    withAccess([failure, then = std::move(then)](bool granted) {
        if (!granted) {
            if (failure) failure(denied());
            return;
        }
        then();
    });
}

// Runs `then` once access is granted; a refusal completes the write with the denial.
void withAccess(const ALAssetsLibrary::WriteCompletion& completion, std::function<void()> then) {
    withAccess([completion, then = std::move(then)](bool granted) {
        if (!granted) {
            if (completion) completion({}, denied());
            return;
        }
        then();
    });
}

std::string saveData(std::shared_ptr<ALAssetRepresentation::Data> d) {
    std::lock_guard lock(stateMutex());
    auto& s = assetsState();
    d->id = "saved-" + std::to_string(++s.counter);
    d->date = Clock::now();
    s.albums[0].assets.push_back(d);
    ++s.saved;
    return assetURL(d->id, d->type);
}

}  // namespace

std::shared_ptr<UIImage> ALAssetRepresentation::fullResolutionImage() const { return data ? data->image : nullptr; }

std::shared_ptr<UIImage> ALAssetRepresentation::fullScreenImage() const {
    if (!data || !data->image) return nullptr;
    auto s = data->image->size();
    double k = std::min(1.0, 1334.0 / std::max(s.width, s.height));
    if (k >= 1.0) return data->image;
    return ImageOps::scaledToSize(data->image, CGSize{std::floor(s.width * k), std::floor(s.height * k)});
}

long long ALAssetRepresentation::size() const { return data ? data->bytes : 0; }
std::string ALAssetRepresentation::filename() const {
    if (!data) return {};
    return data->type == ALAssetTypeVideo ? "IMG_" + data->id + ".MOV" : "IMG_" + data->id + ".JPG";
}
std::string ALAssetRepresentation::url() const { return data ? assetURL(data->id, data->type) : std::string(); }

std::string ALAsset::type() const { return data ? data->type : std::string(); }
std::string ALAsset::assetURL() const { return data ? ::assetURL(data->id, data->type) : std::string(); }
Date ALAsset::date() const { return data ? data->date : 0; }
double ALAsset::duration() const { return data ? data->duration : 0; }

std::shared_ptr<UIImage> ALAsset::thumbnail() const {
    if (!data || !data->image) return nullptr;
    // The platform crops the centre square and scales it to 150 pixels.
    auto s = data->image->size();
    double side = std::floor(std::min(s.width, s.height));
    auto square = ImageOps::croppedToBitmapRect(
        data->image, CGRect{{std::floor((s.width - side) / 2), std::floor((s.height - side) / 2)}, {side, side}});
    return ImageOps::scaledToSize(square ? square : data->image, CGSize{150, 150});
}

std::shared_ptr<UIImage> ALAsset::aspectRatioThumbnail() const {
    if (!data || !data->image) return nullptr;
    return ImageOps::aspectFitToSize(data->image, CGSize{256, 256});
}

std::shared_ptr<ALAssetRepresentation> ALAsset::defaultRepresentation() const {
    if (!data) return nullptr;
    auto r = std::make_shared<ALAssetRepresentation>();
    r->data = data;
    r->width = data->width;
    r->height = data->height;
    return r;
}

std::string ALAssetsGroup::name() const {
    std::lock_guard lock(stateMutex());
    auto* a = album(id);
    return a ? a->name : std::string();
}

ALAssetsGroupType ALAssetsGroup::type() const {
    std::lock_guard lock(stateMutex());
    auto* a = album(id);
    return a ? a->type : ALAssetsGroupAlbum;
}

std::string ALAssetsGroup::url() const { return "assets-library://group/?id=" + id; }

std::string ALAssetsGroup::valueForProperty(const std::string& property) const {
    if (property == ALAssetsGroupPropertyName) return name();
    if (property == ALAssetsGroupPropertyType) return std::to_string(static_cast<unsigned>(type()));
    if (property == ALAssetsGroupPropertyURL) return url();
    return {};
}

std::string ALAsset::valueForProperty(const std::string& property) const {
    if (property == ALAssetPropertyType) return type();
    if (property == ALAssetPropertyAssetURL) return assetURL();
    return {};
}

std::vector<std::shared_ptr<ALAsset>> ALAssetsGroup::assets() const {
    std::vector<std::shared_ptr<ALAsset>> out;
    if (auto a = albumCopy(id))
        for (const auto& d : a->assets)
            if (matches(filter_, d->type)) out.push_back(makeAsset(d));
    return out;
}

long ALAssetsGroup::numberOfAssets() const { return static_cast<long>(assets().size()); }

std::shared_ptr<UIImage> ALAssetsGroup::posterImage() const {
    auto list = assets();
    return list.empty() ? nullptr : list.back()->thumbnail();
}

void ALAssetsGroup::enumerateAssetsUsingBlock(
    const std::function<void(std::shared_ptr<ALAsset>, long, bool&)>& block) const {
    if (!block) return;
    bool stop = false;
    long i = 0;
    for (const auto& a : assets()) {
        block(a, i++, stop);
        if (stop) return;
    }
    block(nullptr, -1, stop);
}

ALAuthorizationStatus ALAssetsLibrary::authorizationStatus() {
    std::lock_guard lock(stateMutex());
    return assetsState().status;
}

void ALAssetsLibrary::enumerateGroupsWithTypes(unsigned types, GroupBlock block, FailureBlock failure) {
    withAccess(failure, [types, block] {
        if (!block) return;
        bool stop = false;
        // Albums come kind by kind, in the library's order of kinds.
        for (unsigned kind : {ALAssetsGroupLibrary, ALAssetsGroupAlbum, ALAssetsGroupEvent, ALAssetsGroupFaces,
                              ALAssetsGroupSavedPhotos, ALAssetsGroupPhotoStream}) {
            if (!(types & kind)) continue;
            for (const auto& a : albumsCopy()) {
                if (a.type != kind) continue;
                block(makeGroup(a), stop);
                if (stop) return;
            }
        }
        block(nullptr, stop);
    });
}

void ALAssetsLibrary::groupForURL(const std::string& url, std::function<void(std::shared_ptr<ALAssetsGroup>)> result,
                                  FailureBlock failure) {
    withAccess(failure, [url, result] {
        for (const auto& a : albumsCopy())
            if (makeGroup(a)->url() == url) {
                if (result) result(makeGroup(a));
                return;
            }
        if (result) result(nullptr);
    });
}

void ALAssetsLibrary::assetForURL(const std::string& url, std::function<void(std::shared_ptr<ALAsset>)> result,
                                  FailureBlock failure) {
    withAccess(failure, [url, result] {
        for (const auto& a : albumsCopy())
            for (const auto& d : a.assets)
                if (::assetURL(d->id, d->type) == url) {
                    if (result) result(makeAsset(d));
                    return;
                }
        if (result) result(nullptr);
    });
}

void ALAssetsLibrary::writeImageToSavedPhotosAlbum(const std::shared_ptr<UIImage>& image, WriteCompletion completion) {
    withAccess(completion, [image, completion] {
        if (!image) {
            if (completion) completion({}, NSError(ALAssetsLibraryErrorDomain, ALAssetsLibraryWriteDataEncodingError, "no image"));
            return;
        }
        auto d = std::make_shared<ALAssetRepresentation::Data>();
        d->type = ALAssetTypePhoto;
        d->image = image;
        auto s = image->size();
        d->width = int(s.width);
        d->height = int(s.height);
        d->bytes = static_cast<long long>(UIImageJPEGRepresentation(image, 0.9).value_or(Bytes{}).size());
        std::string url = saveData(d);
        if (completion) completion(url, std::nullopt);
    });
}

void ALAssetsLibrary::writeImageDataToSavedPhotosAlbum(const Bytes& data, WriteCompletion completion) {
    auto image = UIImage::imageWithData(data);
    if (!image) {
        RunLoop::main().post([completion] {
            if (completion)
                completion({}, NSError(ALAssetsLibraryErrorDomain, ALAssetsLibraryWriteDataEncodingError, "not an image"));
        });
        return;
    }
    writeImageToSavedPhotosAlbum(image, std::move(completion));
}

bool ALAssetsLibrary::videoAtPathIsCompatibleWithSavedPhotosAlbum(const std::string& path) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0) return false;
    auto ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".mp4" || ext == ".mov" || ext == ".m4v";
}

void ALAssetsLibrary::writeVideoAtPathToSavedPhotosAlbum(const std::string& path, WriteCompletion completion) {
    const bool ok = videoAtPathIsCompatibleWithSavedPhotosAlbum(path);
    withAccess(completion, [path, ok, completion] {
        if (!ok) {
            if (completion) completion({}, NSError(ALAssetsLibraryErrorDomain, ALAssetsLibraryWriteFailedError, "video not compatible"));
            return;
        }
        auto d = std::make_shared<ALAssetRepresentation::Data>();
        d->type = ALAssetTypeVideo;
        d->path = path;
        std::error_code ec;
        d->bytes = static_cast<long long>(std::filesystem::file_size(path, ec));
        std::string url = saveData(d);
        if (completion) completion(url, std::nullopt);
    });
}

namespace PhotoLibraryTestHandle {

void reset() {
    std::lock_guard lock(stateMutex());
    assetsState() = AssetsState{};
}
void setAuthorizationStatus(ALAuthorizationStatus status) {
    std::lock_guard lock(stateMutex());
    assetsState().status = status;
}
void setAccessAnswer(bool granted) {
    std::lock_guard lock(stateMutex());
    assetsState().answer = granted;
}

std::string addAlbum(const std::string& name, ALAssetsGroupType type) {
    std::lock_guard lock(stateMutex());
    std::string id = "album-" + std::to_string(++assetsState().counter);
    assetsState().albums.push_back({id, name, type, {}});
    return id;
}

std::string cameraRoll() { return "roll"; }

void restoreSamplePhotos() {
    auto photos = samplePhotos();
    std::lock_guard lock(stateMutex());
    if (auto* roll = album("roll")) roll->assets = std::move(photos);
}

std::string addPhoto(const std::string& albumId, int width, int height, Date date, unsigned seed) {
    std::lock_guard lock(stateMutex());
    auto* a = album(albumId);
    if (!a || width <= 0 || height <= 0) return {};
    auto d = std::make_shared<ALAssetRepresentation::Data>();
    d->id = "photo-" + std::to_string(++assetsState().counter);
    d->type = ALAssetTypePhoto;
    d->date = date;
    d->width = width;
    d->height = height;
    d->image = ImageOps::imageWithColor(
        UIColor::colorWithRed((seed % 7) / 7.0, (seed % 5) / 5.0, (seed % 3) / 3.0, 1), CGSize{double(width), double(height)});
    d->bytes = static_cast<long long>(width) * height / 4;
    a->assets.push_back(d);
    return ::assetURL(d->id, d->type);
}

std::string addVideo(const std::string& albumId, const std::string& path, double duration, Date date) {
    std::lock_guard lock(stateMutex());
    auto* a = album(albumId);
    if (!a) return {};
    auto d = std::make_shared<ALAssetRepresentation::Data>();
    d->id = "video-" + std::to_string(++assetsState().counter);
    d->type = ALAssetTypeVideo;
    d->path = path;
    d->duration = duration;
    d->date = date;
    d->image = ImageOps::imageWithColor(UIColor::blackColor(), CGSize{320, 180});
    d->width = 320;
    d->height = 180;
    a->assets.push_back(d);
    return ::assetURL(d->id, d->type);
}

long savedCount() {
    std::lock_guard lock(stateMutex());
    return assetsState().saved;
}

}  // namespace PhotoLibraryTestHandle
