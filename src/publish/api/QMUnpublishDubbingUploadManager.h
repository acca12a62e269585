#pragma once
// Publishes a composed dubbing that was kept on the device (a drafts-table row with finished
// 1): checks that the video on disk is the one composed, uploads the video and its AAC to the
// cloud file store with the user's upload tokens, posts the work ("show_add") and deletes the
// row once posted, telling one delegate (the unpublished dubbings page) about progress and
// the outcome. Also the file clean-up of a course's recording folder after publishing.
// One instance for the process; everything runs on the main thread.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMLBSService;
class QMMyDubbingService;
class QMMyUnpublishedDubbingModel;
class QMUploadData;
class QNResponseInfo;

class QMUnpublishDubbingUploadManagerDelegate {
public:
    using Model = std::shared_ptr<QMMyUnpublishedDubbingModel>;
    virtual ~QMUnpublishDubbingUploadManagerDelegate() = default;
    // Fraction (0 to 1) of the video or the AAC sent so far.
    virtual void uploadPercentChangedWithModel(const Model& model, double percent, bool isVideo, bool isOnlyVideo) {
        (void)model, (void)percent, (void)isVideo, (void)isOnlyVideo;
    }
    // Posted; the row is deleted.
    virtual void uploadSuccessWithModel(const Model& model) { (void)model; }
    // The cloud store did not take the upload; nothing was posted.
    virtual void uploadQiNiuFailureWithModel(const Model& model, const std::string& msg) { (void)model, (void)msg; }
    // The post failed; row and files are kept.
    virtual void uploadFailureWithModel(const Model& model, const std::optional<std::string>& msg) { (void)model, (void)msg; }
};

class QMUnpublishDubbingUploadManager : public Object {
public:
    using Model = std::shared_ptr<QMMyUnpublishedDubbingModel>;

    static std::shared_ptr<QMUnpublishDubbingUploadManager> sharedInstace();
    // Drops the instance (tests).
    static void resetForTests();

    QMUnpublishDubbingUploadManager();

    std::shared_ptr<QMUnpublishDubbingUploadManagerDelegate> uploadDelegate() const { return uploadDelegate_.lock(); }
    void setUploadDelegate(const std::shared_ptr<QMUnpublishDubbingUploadManagerDelegate>& delegate) { uploadDelegate_ = delegate; }

    std::optional<std::string> longitude;
    std::optional<std::string> latitude;
    void setLatitude(const std::string& value) { latitude = value; }
    void setLongitude(const std::string& value) { longitude = value; }
    long long areaCode = 0;
    std::shared_ptr<QMLBSService> lbsService;
    std::shared_ptr<QMMyDubbingService> dubbingService;
    std::optional<std::string> videoJson;
    std::optional<std::string> audioJson;
    bool audioUplaodOver = true;
    bool videoUploadOver = true;

    // Publishes the record; every outcome is an alert or a delegate message.
    void addUpload(const Model& model);

    // The store keys of a composed file uploaded on a date (device zone): "yyyy-MM-dd/" and the
    // file name with "mergeVideo" replaced by "id"; the audio key ends in ".aac".
    static std::string videoKeyFor(const std::string& finishedFileName, Date date);
    static std::string audioKeyFor(const std::string& videoKey);

    // --- file clean-up ---
    void deleteMp4Files(const Model& model);
    void deleteAllFilesExceptMp4(const Model& model);
    void deleteAllDocsExceptOtherMp4(const std::string& folder, const Model& model);
    void deleteUnpublishedDubbingFileWithModels(const std::vector<Model>& models);
    void deleteCacheFiles(const Model& model);

    // One file's end of a two-file upload; the second of the two to end posts the work.
    void twoFileResponse(const Model& model, const std::shared_ptr<QMUploadData>& pair, bool isVideo,
                         const std::shared_ptr<QNResponseInfo>& info, const Json& resp);
    void videoOnlyResponse(const Model& model, const std::shared_ptr<QNResponseInfo>& info, const Json& resp);
    void uploadDubbingInfo(const std::optional<std::string>& fileInfo, const std::optional<std::string>& audio,
                           const Model& model);

private:
    void startLocating();
    void storeFailure(const Model& model, const std::shared_ptr<QNResponseInfo>& info);
    std::weak_ptr<QMUnpublishDubbingUploadManagerDelegate> uploadDelegate_;
};
