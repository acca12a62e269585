#include "src/net/QMUploadFile.h"

#include "platform/core/Json.h"
#include "platform/sdk/filestore/QNUploadManager.h"
#include "src/net/QMNetworkSettings.h"

std::shared_ptr<QMUploadFile> QMUploadFile::sharedInstance() {
    static const std::shared_ptr<QMUploadFile> instance = std::make_shared<QMUploadFile>();
    return instance;
}

QMUploadFile::QMUploadFile() {
    QNConfiguration configuration = QNConfiguration::defaultConfiguration();
    std::string host = QMNetworkSettings::fileStoreUploadHost();
    if (!host.empty()) configuration.upHost = host;
    uploadManager_ = std::make_shared<QNUploadManager>(configuration);
}

void QMUploadFile::uploadFileToQiNiuForPath(const std::string& filePath, const std::string& key,
                                            const std::string& uploadToken, UploadPercent uploadPercent,
                                            ResponseBlock responseBlock) {
    // A changed upload host setting takes effect for the next upload; transfers under way
    // keep the manager they started on.
    std::string host = QMNetworkSettings::fileStoreUploadHost();
    if (!host.empty() && host != uploadManager_->configuration().upHost) {
        QNConfiguration configuration = uploadManager_->configuration();
        configuration.upHost = host;
        retired_.push_back(uploadManager_);   // destroying it would abort its transfers
        uploadManager_ = std::make_shared<QNUploadManager>(configuration);
    }
    auto option = std::make_shared<QNUploadOption>([uploadPercent](const std::string& k, float percent) {
        if (uploadPercent) uploadPercent(k, percent);
    });
    uploadManager_->putFile(
        filePath, key, uploadToken,
        [responseBlock](std::shared_ptr<QNResponseInfo> info, const std::string& k, const Json& resp) {
            if (responseBlock) responseBlock(std::move(info), k, resp);
        },
        option);
}
