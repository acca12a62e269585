#pragma once
// Uploads to the cloud file store: a thin single instance over the store client's upload
// manager, shared by every upload of the app. The caller chooses the file, the key (the
// object's name in the store) and the upload token; progress and the result are passed back
// unchanged, on the main queue. What the result means (URLs, retry after a token refresh)
// belongs to the callers.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QNResponseInfo;
class QNUploadManager;

class QMUploadFile : public Object {
public:
    using UploadPercent = std::function<void(const std::string& key, float percent)>;
    using ResponseBlock =
        std::function<void(std::shared_ptr<QNResponseInfo> info, const std::string& key, const Json& resp)>;

    static std::shared_ptr<QMUploadFile> sharedInstance();

    // Made with the store client's default configuration; the upload host comes from the
    // network settings ("fileStoreUploadHost") when they name one.
    QMUploadFile();
    std::shared_ptr<QNUploadManager> uploadManager() const { return uploadManager_; }

    void uploadFileToQiNiuForPath(const std::string& filePath, const std::string& key, const std::string& uploadToken,
                                  UploadPercent uploadPercent, ResponseBlock responseBlock);

private:
    std::shared_ptr<QNUploadManager> uploadManager_;
    std::vector<std::shared_ptr<QNUploadManager>> retired_;
};
