#include "src/publish/api/QMUnpublishDubbingUploadManager.h"
#include "platform/core/JsonText.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/sdk/filestore/QNUploadManager.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/net/QMUploadFile.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"
#include "src/works/api/QMMyDubbingService.h"

#include <filesystem>

namespace {

std::shared_ptr<QMUnpublishDubbingUploadManager>& uploadManagerInstance() {
    static std::shared_ptr<QMUnpublishDubbingUploadManager> instance;
    return instance;
}

void uploadAlert(const std::string& title, const std::string& message) {
    std::make_shared<UIAlertView>(title, message, nullptr, std::string("取消"))->show();
}

// A plain file name: names from the table never lead out of the recording folder.
bool uploadIsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The record's recording folder, or nothing for a course id that would leave Documents.
std::optional<std::string> uploadFolderOf(const QMMyUnpublishedDubbingModel& model) {
    return QMDubbingFiles::recordingFolder(model.courseId.value_or(""));
}

std::optional<std::string> uploadVideoOf(const QMMyUnpublishedDubbingModel& model) {
    auto folder = uploadFolderOf(model);
    const std::string name = model.finishedFileName.value_or("");
    if (!folder || !uploadIsPlainName(name)) return std::nullopt;
    return *folder + "/" + name;
}

// The reply as pretty-printed JSON text, or nothing when there is none.
std::optional<std::string> uploadReplyText(const Json& resp) {
    if (resp.is_null()) return std::nullopt;
    try {
        return jsonText(resp, 2);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string uploadExtension(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    return ext.empty() ? ext : ext.substr(1);
}

// Every entry below `folder` (sub-folders included) as a path relative to it, deepest first so
// a folder's entries go before the folder.
std::vector<std::string> uploadWalk(const std::string& folder) {
    std::vector<std::string> entries;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(std::filesystem::relative(it->path(), folder, ec).string());
    std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) { return a > b; });
    return entries;
}

void uploadRemove(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// The work's own AAC beside its video ("mergeVideo….aac"), which goes with the video.
void uploadRemoveOwnAac(const QMMyUnpublishedDubbingModel& model) {
    auto video = uploadVideoOf(model);
    if (!video || !model.aacAudioFile) return;
    const std::string own = video->substr(0, video->size() - std::filesystem::path(*video).extension().string().size()) + ".aac";
    if (*model.aacAudioFile == own) uploadRemove(own);
}

}  // namespace

std::shared_ptr<QMUnpublishDubbingUploadManager> QMUnpublishDubbingUploadManager::sharedInstace() {
    auto& instance = uploadManagerInstance();
    if (!instance) {
        instance = std::make_shared<QMUnpublishDubbingUploadManager>();
        instance->startLocating();
    }
    return instance;
}

void QMUnpublishDubbingUploadManager::resetForTests() { uploadManagerInstance().reset(); }

QMUnpublishDubbingUploadManager::QMUnpublishDubbingUploadManager()
    : lbsService(std::make_shared<QMLBSService>()), dubbingService(std::make_shared<QMMyDubbingService>()) {}

void QMUnpublishDubbingUploadManager::startLocating() {
    // One fix when the manager is made; later ones come from the unpublished dubbings page.
    lbsService->latitudeAndLongtitude(guarded(this, [](QMUnpublishDubbingUploadManager& manager, double lat, double lon) {
                                          manager.latitude = format("%f", lat);
                                          manager.longitude = format("%f", lon);
                                      }),
                                      [] {});
}

std::string QMUnpublishDubbingUploadManager::videoKeyFor(const std::string& finishedFileName, Date date) {
    std::string name = finishedFileName;
    for (std::size_t at = name.find("mergeVideo"); at != std::string::npos; at = name.find("mergeVideo", at + 2))
        name.replace(at, 10, "id");
    return NSDateFormatter::format(date, "yyyy-MM-dd") + "/" + name;
}

std::string QMUnpublishDubbingUploadManager::audioKeyFor(const std::string& videoKey) {
    std::string key = videoKey;
    for (std::size_t at = key.find(".mp4"); at != std::string::npos; at = key.find(".mp4", at + 4)) key.replace(at, 4, ".aac");
    return key;
}

void QMUnpublishDubbingUploadManager::addUpload(const Model& model) {
    if (!model) return;
    const std::string videoFile = uploadVideoOf(*model).value_or("");
    const std::string videoKey = videoKeyFor(model->finishedFileName.value_or(""), Clock::now());
    const std::string audioKey = audioKeyFor(videoKey);

    // The file must be the one that was composed (old records carry no MD5).
    const auto md5 = BVUtil::getFileMD5WithPath(videoFile);
    if (model->md5Number && !model->md5Number->empty() && md5 != model->md5Number) {
        uploadAlert("错误", "上传的文件不对");
        return;
    }

    const auto videoToken = QMLoginUser::uploadVideoToken();
    const std::string aac = model->aacAudioFile.value_or("");
    auto fm = NSFileManager::defaultManager();
    auto self = this->self<QMUnpublishDubbingUploadManager>();
    if (videoToken && !videoToken->empty() && !aac.empty() && fm->fileExistsAtPath(aac)) {
        if (!videoUploadOver || !audioUplaodOver) {
            uploadAlert("请稍等", "请等待前面一个上传完毕");
            return;
        }
        videoUploadOver = false;
        audioUplaodOver = false;
        auto pair = std::make_shared<QMUploadData>();
        auto upload = QMUploadFile::sharedInstance();
        auto progress = [self, model](bool isVideo) {
            return [self, model, isVideo](const std::string&, float percent) {
                if (auto d = self->uploadDelegate()) d->uploadPercentChangedWithModel(model, percent, isVideo, false);
            };
        };
        upload->uploadFileToQiNiuForPath(videoFile, videoKey, *videoToken, progress(true),
                                         [self, model, pair](std::shared_ptr<QNResponseInfo> info, const std::string&, const Json& resp) {
                                             self->videoUploadOver = true;
                                             self->twoFileResponse(model, pair, true, info, resp);
                                         });
        upload->uploadFileToQiNiuForPath(aac, audioKey, QMLoginUser::uploadToken().value_or(""), progress(false),
                                         [self, model, pair](std::shared_ptr<QNResponseInfo> info, const std::string&, const Json& resp) {
                                             self->audioUplaodOver = true;
                                             self->twoFileResponse(model, pair, false, info, resp);
                                         });
        return;
    }
    videoJson.reset();
    audioJson.reset();
    QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
        videoFile, videoKey, QMLoginUser::uploadToken().value_or(""),
        [self, model](const std::string&, float percent) {
            if (auto d = self->uploadDelegate()) d->uploadPercentChangedWithModel(model, percent, true, true);
        },
        [self, model](std::shared_ptr<QNResponseInfo> info, const std::string&, const Json& resp) {
            self->videoOnlyResponse(model, info, resp);
        });
}

void QMUnpublishDubbingUploadManager::twoFileResponse(const Model& model, const std::shared_ptr<QMUploadData>& pair,
                                                      bool isVideo, const std::shared_ptr<QNResponseInfo>& info,
                                                      const Json& resp) {
    if (info && info->statusCode == 401) {
        auto refresh = QMRefreshTokenService::shareService();
        auto self = this->self<QMUnpublishDubbingUploadManager>();
        // A refresh already under way answers nobody; the page still hears that this upload
        // ended, so its cell shows the failure and the upload button again.
        if (refresh->refreshing()) {
            if (auto d = uploadDelegate()) d->uploadQiNiuFailureWithModel(model, "请再次上传试试");
            return;
        }
        refresh->changeAcessTokenWithRefreshToken(
            QMLoginUser::refreshToken(),
            [self, model] {
                if (auto d = self->uploadDelegate()) d->uploadQiNiuFailureWithModel(model, "请再次上传试试");
            },
            [self, model] {
                if (auto d = self->uploadDelegate()) d->uploadQiNiuFailureWithModel(model, "重新登录获取新的认证token");
            });
        return;
    }
    auto text = uploadReplyText(resp);
    if (info && info->isOK() && text) {
        (isVideo ? pair->videoJson : pair->audioJson) = *text;
        if (!pair->videoJson.empty() && !pair->audioJson.empty()) uploadDubbingInfo(pair->videoJson, pair->audioJson, model);
        return;
    }
    storeFailure(model, info);
}

void QMUnpublishDubbingUploadManager::videoOnlyResponse(const Model& model, const std::shared_ptr<QNResponseInfo>& info,
                                                        const Json& resp) {
    auto text = uploadReplyText(resp);
    if (info && info->isOK() && text) {
        videoJson = *text;
        if (!videoJson->empty()) uploadDubbingInfo(videoJson, audioJson, model);
        return;
    }
    storeFailure(model, info);
}

void QMUnpublishDubbingUploadManager::storeFailure(const Model& model, const std::shared_ptr<QNResponseInfo>& info) {
    const std::string message = format("上传失败，请检查网络重试 Qiniu statusCode = %d reqID = %@", info ? info->statusCode : 0,
                                       info ? info->reqId : std::string());
    uploadAlert("提示", message);
    // The page hears of the end too, so the cell gets its failure mark and upload button back.
    if (auto d = uploadDelegate()) d->uploadQiNiuFailureWithModel(model, "上传失败，请检查网络重试");
}

void QMUnpublishDubbingUploadManager::uploadDubbingInfo(const std::optional<std::string>& fileInfo,
                                                        const std::optional<std::string>& audio, const Model& model) {
    const QMWorksEndpoints::DraftShowAddParams params{
        .fileInfo = fileInfo,
        .audio = audio,
        .courseId = model->courseId.value_or(""),
        .albumId = model->albumId.value_or(""),
        .groupId = model->groupId.value_or(""),
        .taskId = model->taskId.value_or(""),
        .latitude = latitude,
        .longitude = longitude,
        .areaId = areaCode,
        .score = format("%ld,%ld,%ld,%ld", long(model->totalScore.value_or(0)), long(model->accuracyScore.value_or(0)),
                        long(model->fluencyScore.value_or(0)), long(model->integrityScore.value_or(0)))};
    auto self = this->self<QMUnpublishDubbingUploadManager>();
    dubbingService->uploadDubbingWithParams(
        params,
        [self, model](const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                if (auto d = self->uploadDelegate()) d->uploadFailureWithModel(model, std::nullopt);
                return;
            }
            QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModel(*model);
            if (auto d = self->uploadDelegate()) d->uploadSuccessWithModel(model);
        },
        [self, model](const QMNetReply&) {
            if (auto d = self->uploadDelegate()) d->uploadFailureWithModel(model, std::nullopt);
        });
}

// --- file clean-up ---

void QMUnpublishDubbingUploadManager::deleteMp4Files(const Model& model) {
    if (!model) return;
    auto video = uploadVideoOf(*model);
    if (!video || uploadExtension(*video) != "mp4") return;
    uploadRemoveOwnAac(*model);
    uploadRemove(*video);
}

void QMUnpublishDubbingUploadManager::deleteAllFilesExceptMp4(const Model& model) {
    if (!model) return;
    auto folder = uploadFolderOf(*model);
    if (!folder) return;
    for (const auto& entry : uploadWalk(*folder)) {
        const std::string ext = uploadExtension(entry);
        if (ext != "mp4" && ext != "aac") uploadRemove(*folder + "/" + entry);
    }
}

void QMUnpublishDubbingUploadManager::deleteAllDocsExceptOtherMp4(const std::string& folder, const Model& model) {
    if (!model) return;
    const std::string own = model->finishedFileName.value_or("");
    for (const auto& entry : uploadWalk(folder)) {
        const std::string ext = uploadExtension(entry);
        if ((ext != "mp4" && ext != "aac") || entry == own) uploadRemove(folder + "/" + entry);
    }
    uploadRemoveOwnAac(*model);
}

void QMUnpublishDubbingUploadManager::deleteUnpublishedDubbingFileWithModels(const std::vector<Model>& models) {
    for (const auto& model : models) {
        if (!model) continue;
        if (auto folder = uploadFolderOf(*model)) deleteAllDocsExceptOtherMp4(*folder, model);
        deleteCacheFiles(model);
    }
}

void QMUnpublishDubbingUploadManager::deleteCacheFiles(const Model& model) {
    if (!model) return;
    const std::string course = model->courseId.value_or("");
    if (!uploadIsPlainName(course)) return;
    auto fm = NSFileManager::defaultManager();
    for (const char* ext : {".mp3", ".caf", ".mp4"}) {
        const std::string name = "/courseSourceDir/" + course + ext;
        const std::string inDocuments = Sandbox::documentsPath() + name;
        uploadRemove(fm->fileExistsAtPath(inDocuments) ? inDocuments : Sandbox::cachesPath() + name);
    }
}
