#include "src/net/QMImageUploadUtils.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/filestore/QNUploadManager.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMUploadFile.h"
#include "src/net/api/QMNetEndpoints.h"

#include <cmath>

QMImageUploadUtils::QMImageUploadUtils(const std::string&)
    : diskManager_(std::make_shared<QMDiskCacheManager>(kCacheFolder)) {}

std::shared_ptr<UIImage> QMImageUploadUtils::compressedImage(const std::shared_ptr<UIImage>& image, double maxWidth) {
    if (!image) return nullptr;
    double max = maxWidth == 0 ? kDefaultMaxWidth : maxWidth;
    CGSize size = image->size();
    double w = size.width;
    double h = size.height;
    if (w > h && w > max) {
        size = CGSize{max, h * max / w};
    } else if (w <= h && h > max) {
        size = CGSize{w * max / h, max};
    }
    return scaleToSize(image, size);
}

std::shared_ptr<UIImage> QMImageUploadUtils::scaleToSize(const std::shared_ptr<UIImage>& image, CGSize size) {
    if (!image) return nullptr;
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    image->drawInRect(CGRect{CGPoint{0, 0}, size});
    auto scaled = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return scaled;
}

std::string QMImageUploadUtils::dateString() {
    Date now = Clock::now();
    std::string day = NSDateFormatter::format(now, "yyyy-MM-dd");
    long long seconds = static_cast<long long>(std::trunc(now));
    return day + "_" + std::to_string(seconds) + "_" + QMLoginUser::userID().value_or("");
}

void QMImageUploadUtils::uploadImageToQiNiuWithInstallData(Started started, Uploading, Finished uploadSuccess,
                                                           Finished uploadFailed) {
    auto fail = [uploadFailed] {
        if (uploadFailed) uploadFailed("", Json());
    };
    if (auto token = QMLoginUser::uploadPicToken()) {
        uploadWithToken(*token, std::move(started), std::move(uploadSuccess), std::move(uploadFailed));
        return;
    }
    // The uploader stays alive until the token arrives and the upload is under way.
    auto keepAliveUntilReply = self<QMImageUploadUtils>();
    QMNetEndpoints::memberData.send(QMNoParams{},
                    [keepAliveUntilReply, started, uploadSuccess, uploadFailed, fail](const QMReply<QMRawData>& reply) {
                        const Json& token = jsonAt(reply.json(), "upload_pictoken");
                        if (!reply.ok() || isNull(token)) {
                            fail();
                            return;
                        }
                        QMLoginUser::setUploadPicToken(token);
                        keepAliveUntilReply->uploadWithToken(stringValue(token), started, uploadSuccess, uploadFailed);
                    });
}

void QMImageUploadUtils::uploadWithToken(const std::string& token, Started started, Finished uploadSuccess,
                                         Finished uploadFailed) {
    std::optional<Bytes> jpeg;
    if (toUploadImage_) jpeg = UIImageJPEGRepresentation(toUploadImage_, kJPEGQuality);
    auto path = jpeg ? diskManager_->writeFileToCacheDirWithdata(jpeg, uploadFileName_) : std::nullopt;
    if (!path) {
        if (uploadFailed) uploadFailed("", Json());
        return;
    }
    // Views asking for this key show the picture at once, before the upload ends.
    ImageCache::sharedImageCache()->storeImage(toUploadImage_, *jpeg, uploadFileName_);
    if (started) started();

    // The uploader stays alive until the file store answers, to delete its cached file.
    auto keepAliveUntilReply = self<QMImageUploadUtils>();
    std::string cachedFile = *path;
    QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
        cachedFile, uploadFileName_, token, nullptr,
        [keepAliveUntilReply, cachedFile, uploadSuccess, uploadFailed](std::shared_ptr<QNResponseInfo> info,
                                                                        const std::string& key, const Json& resp) {
            if (info && info->isOK()) {
                keepAliveUntilReply->diskManager_->deleteFile(cachedFile);
                Json reply = resp;
                RunLoop::main().post([uploadSuccess, key, reply] {
                    if (uploadSuccess) uploadSuccess(key, reply);
                });
                return;
            }
            if (uploadFailed) uploadFailed(key, resp);
        });
}
