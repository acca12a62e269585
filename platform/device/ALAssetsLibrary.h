#pragma once
// The photo library: albums by type, their photos and videos with thumbnails and full
// images, saving pictures and videos into the camera roll, and the library's permission.
// Enumerations report on the main queue and end with an empty group, as the platform does.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIImage;

enum ALAssetsGroupType : unsigned {
    ALAssetsGroupLibrary = 1 << 0,
    ALAssetsGroupAlbum = 1 << 1,
    ALAssetsGroupEvent = 1 << 2,
    ALAssetsGroupFaces = 1 << 3,
    ALAssetsGroupSavedPhotos = 1 << 4,
    ALAssetsGroupPhotoStream = 1 << 5,
    ALAssetsGroupAll = 0xFFFFFFFF,
};

enum ALAuthorizationStatus {
    ALAuthorizationStatusNotDetermined = 0,
    ALAuthorizationStatusRestricted = 1,
    ALAuthorizationStatusDenied = 2,
    ALAuthorizationStatusAuthorized = 3,
};

inline constexpr const char* ALAssetsLibraryErrorDomain = "ALAssetsLibraryErrorDomain";
inline constexpr long ALAssetsLibraryAccessUserDeniedError = -3311;
inline constexpr long ALAssetsLibraryAccessGloballyDeniedError = -3312;
inline constexpr long ALAssetsLibraryWriteFailedError = -3300;
inline constexpr long ALAssetsLibraryWriteDataEncodingError = -3303;

inline constexpr const char* ALAssetTypePhoto = "ALAssetTypePhoto";
inline constexpr const char* ALAssetTypeVideo = "ALAssetTypeVideo";

enum class ALAssetsFilter { allAssets, allPhotos, allVideos };

// Property names for valueForProperty.
inline constexpr const char* ALAssetsGroupPropertyName = "ALAssetsGroupPropertyName";
inline constexpr const char* ALAssetsGroupPropertyType = "ALAssetsGroupPropertyType";
inline constexpr const char* ALAssetsGroupPropertyURL = "ALAssetsGroupPropertyURL";
inline constexpr const char* ALAssetPropertyType = "ALAssetPropertyType";
inline constexpr const char* ALAssetPropertyAssetURL = "ALAssetPropertyAssetURL";

class ALAssetRepresentation : public Object {
public:
    std::shared_ptr<UIImage> fullScreenImage() const;      // longest side at most 1334 pixels
    std::shared_ptr<UIImage> fullResolutionImage() const;
    long long size() const;                                 // bytes of the stored file
    std::string filename() const;
    std::string url() const;
    int width = 0, height = 0;

    struct Data;
    std::shared_ptr<const Data> data;
};

class ALAsset : public Object {
public:
    std::string type() const;                 // ALAssetPropertyType
    std::string assetURL() const;             // ALAssetPropertyAssetURL
    Date date() const;                        // ALAssetPropertyDate
    double duration() const;                  // ALAssetPropertyDuration (videos)
    std::shared_ptr<UIImage> thumbnail() const;               // square, 150 pixels; nothing when absent
    std::shared_ptr<UIImage> aspectRatioThumbnail() const;
    std::shared_ptr<ALAssetRepresentation> defaultRepresentation() const;
    // ALAssetPropertyType or ALAssetPropertyAssetURL as text; empty for other names.
    std::string valueForProperty(const std::string& property) const;

    std::shared_ptr<const ALAssetRepresentation::Data> data;
};

class ALAssetsGroup : public Object {
public:
    std::string name() const;               // ALAssetsGroupPropertyName
    ALAssetsGroupType type() const;         // ALAssetsGroupPropertyType
    std::string url() const;                // ALAssetsGroupPropertyURL
    // The name, the type (decimal) or the URL as text; empty for other names.
    std::string valueForProperty(const std::string& property) const;
    void setAssetsFilter(ALAssetsFilter filter) { filter_ = filter; }
    long numberOfAssets() const;            // under the filter
    std::shared_ptr<UIImage> posterImage() const;
    // Calls the block for each asset under the filter in order, then once with nothing; the
    // block may stop early by setting `stop`.
    void enumerateAssetsUsingBlock(const std::function<void(std::shared_ptr<ALAsset>, long index, bool& stop)>& block) const;
    std::vector<std::shared_ptr<ALAsset>> assets() const;

    std::string id;
private:
    ALAssetsFilter filter_ = ALAssetsFilter::allAssets;
};

class ALAssetsLibrary : public Object {
public:
    using GroupBlock = std::function<void(std::shared_ptr<ALAssetsGroup> group, bool& stop)>;
    using FailureBlock = std::function<void(const NSError& error)>;
    using WriteCompletion = std::function<void(const std::string& assetURL, const std::optional<NSError>& error)>;

    static ALAuthorizationStatus authorizationStatus();

    // Asks for access when undecided; then reports each album of the types, in the library's
    // order, and finally nothing. Without access the failure block runs instead.
    void enumerateGroupsWithTypes(unsigned types, GroupBlock block, FailureBlock failure);
    void groupForURL(const std::string& url, std::function<void(std::shared_ptr<ALAssetsGroup>)> result,
                     FailureBlock failure);
    void assetForURL(const std::string& url, std::function<void(std::shared_ptr<ALAsset>)> result, FailureBlock failure);
    // Saves into the camera roll; the completion (main queue) has the new asset's URL.
    void writeImageToSavedPhotosAlbum(const std::shared_ptr<UIImage>& image, WriteCompletion completion);
    void writeImageDataToSavedPhotosAlbum(const Bytes& data, WriteCompletion completion);
    void writeVideoAtPathToSavedPhotosAlbum(const std::string& path, WriteCompletion completion);
    bool videoAtPathIsCompatibleWithSavedPhotosAlbum(const std::string& path) const;
};

namespace PhotoLibraryTestHandle {
void reset();   // a library with an empty camera roll, permission not decided
// The camera roll holds the phone's sample pictures (as it does at start) in place of its
// items, the newest a day old.
void restoreSamplePhotos();
void setAuthorizationStatus(ALAuthorizationStatus status);
void setAccessAnswer(bool granted);   // the user's answer when asked (default: granted)
// Adds an album; answers its id.
std::string addAlbum(const std::string& name, ALAssetsGroupType type);
std::string cameraRoll();
// Adds a photo of the given pixel size (filled with a colour made from `seed`), or a video.
std::string addPhoto(const std::string& albumId, int width, int height, Date date, unsigned seed = 0);
std::string addVideo(const std::string& albumId, const std::string& path, double duration, Date date);
long savedCount();
}  // namespace PhotoLibraryTestHandle
