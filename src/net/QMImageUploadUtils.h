#pragma once
// Prepares a picture and sends it to the cloud file store with the user's picture upload
// token: scaled down by the caller (compressedImage), encoded as JPEG at quality 0.4, kept in
// the Caches folder "chatCacheDir" and in the shared image cache under the file name, then
// uploaded with the file name as its key. The picture token is fetched ("user_member_data")
// when the user store has none. One instance per picture.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/graphics/Geometry.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMDiskCacheManager;
class UIImage;

class QMImageUploadUtils : public Object {
public:
    static constexpr double kDefaultMaxWidth = 750;
    static constexpr double kJPEGQuality = 0.4;
    static constexpr const char* kCacheFolder = "chatCacheDir";

    using Started = std::function<void()>;
    using Uploading = std::function<void(float)>;   // accepted, never called
    // (key, the store's reply); on a failure to start: ("", null)
    using Finished = std::function<void(const std::string& key, const Json& reply)>;


    explicit QMImageUploadUtils(const std::string& cachePath = {});

    static std::shared_ptr<UIImage> compressedImage(const std::shared_ptr<UIImage>& image, double maxWidth);
    static std::shared_ptr<UIImage> scaleToSize(const std::shared_ptr<UIImage>& image, CGSize size);
    // "<yyyy-MM-dd in the device zone>_<whole seconds since 1970>_<user id>".
    static std::string dateString();

    void setToUploadImage(std::shared_ptr<UIImage> image) { toUploadImage_ = std::move(image); }
    std::shared_ptr<UIImage> toUploadImage() const { return toUploadImage_; }
    void setUploadFileName(const std::string& name) { uploadFileName_ = name; }
    const std::string& uploadFileName() const { return uploadFileName_; }
    // The Caches sub-folder "chatCacheDir" the pictures wait in until they are uploaded.
    const std::shared_ptr<QMDiskCacheManager>& diskManager() const { return diskManager_; }

    void uploadImageToQiNiuWithInstallData(Started started, Uploading uploading, Finished uploadSuccess,
                                           Finished uploadFailed);

private:
    void uploadWithToken(const std::string& token, Started started, Finished uploadSuccess, Finished uploadFailed);

    std::shared_ptr<UIImage> toUploadImage_;
    std::string uploadFileName_;
    std::shared_ptr<QMDiskCacheManager> diskManager_;
};
