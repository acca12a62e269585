#include "src/publish/api/QMDubbingPublisher.h"
#include "platform/store/NSFileManager.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/foundation/utils/NSFileManager+plus.h"
#include "platform/core/JsonText.h"

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/filestore/QNUploadManager.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/model/QMHotGroupModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/net/QMUploadFile.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/publish/api/QMUnpublishDubbingUploadManager.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"
#include "src/studio/api/QMMyUnpublishedDubbingModel.h"
#include "src/works/api/QMWorksEndpoints.h"

#include <filesystem>

namespace {

bool publisherHasText(const std::optional<std::string>& text) { return text && !text->empty(); }

// The store's reply as the pretty-printed JSON text that goes into the post, or nothing when
// the store gave no JSON object.
std::optional<std::string> publisherReplyText(const Json& response) {
    if (!response.is_object()) return std::nullopt;
    try {
        return jsonText(response, 2);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

constexpr double kPublisherProgressEnd = 0.00001;

}  // namespace

QMDubbingPublisher::QMDubbingPublisher() = default;
QMDubbingPublisher::~QMDubbingPublisher() = default;

void QMDubbingPublisher::setDelegate(const std::shared_ptr<QMDubbingPublisherDelegate>& delegate) { delegate_ = delegate; }

void QMDubbingPublisher::preparePublishing(const QMDubbingSession& session, std::optional<std::string> longitude,
                                           std::optional<std::string> latitude) {
    this->session = session;
    this->longitude = std::move(longitude);
    this->latitude = std::move(latitude);
}

void QMDubbingPublisher::shareUplaod() {
    MobClick::event("click_publish_and_share");
    if (Reachability::sharedManager()->networkReachabilityStatus() == NetworkReachabilityStatus::NotReachable) {
        if (auto d = delegate()) d->publisherShowHint("发布失败,请检查网络");
        return;
    }
    if (upLoading) return;
    uploadOrShareLink();
}

void QMDubbingPublisher::uploadOrShareLink() {
    auto d = delegate();
    if (!QMLoginManager::sharedManager().hasLogin()) {
        if (d) d->publisherNeedsLogin();
        return;
    }
    if (upLoaded) {
        if (d) d->publisherRebuildShareContent();
        return;
    }
    upLoadToQiniu();
}

void QMDubbingPublisher::upLoadToQiniu() {
    auto d = delegate();
    if (!d || !session.dubbingModel) return;

    // The file must be the one composing hashed; an unreadable file is refused too.
    const auto md5 = BVUtil::getFileMD5WithPath(session.dubbingModel->mergeVideoSavePath);
    const auto composedMd5 = session.draft ? session.draft->md5Number : std::nullopt;
    if (!md5 || !composedMd5 || *md5 != *composedMd5) {
        d->publisherShowAlert("错误", "上传的文件不对");
        d->publisherStopProgress();
        return;
    }
    if (!publisherHasText(QMLoginUser::authToken())) {
        d->publisherShowAlert("错误", "对不起，请重新登录，来解决这个问题。");
        return;
    }

    const std::string videoKey = QMUnpublishDubbingUploadManager::videoKeyFor(session.dubbingModel->mergeVideoName, Clock::now());
    const std::string audioKey = QMUnpublishDubbingUploadManager::audioKeyFor(videoKey);

    d->publisherStartUploadProgress();
    upLoading = true;
    // A new attempt: whatever an earlier one still has under way no longer counts.
    const long attempt = ++attempt_;
    videoRate = 0;
    audioRate = 0;

    auto weak = weak_from_this();
    auto progress = [weak, attempt](int type, bool isOnly) {
        return [weak, attempt, type, isOnly](const std::string&, float percent) {
            auto self = std::static_pointer_cast<QMDubbingPublisher>(weak.lock());
            if (self && self->attempt_ == attempt && self->upLoading) self->updateProgressRate(percent, type, isOnly);
        };
    };
    auto completion = [weak, attempt](int type, bool twoFiles) {
        return [weak, attempt, type, twoFiles](std::shared_ptr<QNResponseInfo> info, const std::string& key, const Json& resp) {
            auto self = std::static_pointer_cast<QMDubbingPublisher>(weak.lock());
            if (!self) return;
            if (self->attempt_ != attempt || !self->upLoading) {
                ++self->droppedReplies_;
                return;
            }
            if (twoFiles) self->uploadVideoAndAudioStauts(info, key, type, resp);
            else self->uploadVideoStauts(info, key, type, resp);
        };
    };

    auto upload = QMUploadFile::sharedInstance();
    const auto videoToken = QMLoginUser::uploadVideoToken();
    if (publisherHasText(videoToken)) {
        videoJson.reset();
        audioJson.reset();
        upload->uploadFileToQiNiuForPath(session.dubbingModel->mergeVideoSavePath, videoKey, *videoToken, progress(0, false),
                                         completion(1, true));
        upload->uploadFileToQiNiuForPath(session.dubbingModel->mergeAacAudioFile, audioKey, QMLoginUser::uploadToken().value_or(""),
                                         progress(1, false), completion(0, true));
        return;
    }
    upload->uploadFileToQiNiuForPath(session.dubbingModel->mergeVideoSavePath, videoKey, QMLoginUser::uploadToken().value_or(""),
                                     progress(0, true), completion(1, false));
}

void QMDubbingPublisher::updateProgressRate(double progress, int type, bool isOnly) {
    auto d = delegate();
    if (!d) return;
    if (isOnly) {
        d->publisherUploadProgress(progress);
        if (1 - progress <= kPublisherProgressEnd) d->publisherStopProgress();
        return;
    }
    (type == 0 ? videoRate : audioRate) = progress;
    d->publisherUploadProgress((videoRate + audioRate) / 2);
    if (2 - (videoRate + audioRate) <= kPublisherProgressEnd) d->publisherStopProgress();
}

void QMDubbingPublisher::uploadVideoStauts(const std::shared_ptr<QNResponseInfo>& info, const std::string& key, int type,
                                           const Json& response) {
    storeCompletion(info, key, type, response, false);
}

void QMDubbingPublisher::uploadVideoAndAudioStauts(const std::shared_ptr<QNResponseInfo>& info, const std::string& key,
                                                   int type, const Json& response) {
    storeCompletion(info, key, type, response, true);
}

void QMDubbingPublisher::storeCompletion(const std::shared_ptr<QNResponseInfo>& info, const std::string& key, int type,
                                         const Json& response, bool twoFiles) {
    if (info && info->statusCode == 401) {
        failAttempt();
        // The user publishes again himself once the token is new; a refresh that cannot start
        // (no refresh token, or one already running) leaves only logging in again.
        auto refresh = QMRefreshTokenService::shareService();
        const auto refreshToken = QMLoginUser::refreshToken();
        std::weak_ptr<QMDubbingPublisherDelegate> weakDelegate = delegate_;
        auto hint = [weakDelegate](const char* text) {
            return [weakDelegate, text] {
                if (auto d = weakDelegate.lock()) d->publisherShowHint(text);
            };
        };
        if (!refreshToken || refresh->refreshing()) {
            hint("重新登录获取新的认证token")();
            return;
        }
        refresh->changeAcessTokenWithRefreshToken(refreshToken, hint("请再次上传试试"), hint("重新登录获取新的认证token"));
        return;
    }
    if (auto text = publisherReplyText(response)) {
        (type == 1 ? videoJson : audioJson) = *text;
        if (twoFiles) uploadVideoAndAudioInfoToServer(videoJson, audioJson);
        else uploadVideoInfoToServer(videoJson, audioJson);
        return;
    }
    const int status = info ? info->statusCode : 0;
    const std::string reqId = info ? info->reqId : std::string();
    const std::string failure = twoFiles ? format("上传失败，请检查网络重试 Qiniu statusCode = %d reqID = %@ key = %@", status,
                                             reqId, key)
                                      : format("上传失败，请检查网络重试 Qiniu statusCode = %d reqID = %@", status, reqId);
    if (auto d = delegate()) d->publisherShowAlert("提示", failure);
    failAttempt();
}

void QMDubbingPublisher::failAttempt() {
    // The attempt is over: its other upload's completion and progress are ignored from now on.
    ++attempt_;
    upLoading = false;
    if (auto d = delegate()) d->publisherStopProgress();
}

void QMDubbingPublisher::uploadVideoInfoToServer(const std::optional<std::string>& video,
                                                 const std::optional<std::string>& audio) {
    if (!publisherHasText(video)) return;
    postWork(video, audio, false);
}

void QMDubbingPublisher::uploadVideoAndAudioInfoToServer(const std::optional<std::string>& video,
                                                         const std::optional<std::string>& audio) {
    if (!publisherHasText(video) || !publisherHasText(audio)) return;
    postWork(video, audio, true);
}

void QMDubbingPublisher::postWork(const std::optional<std::string>& video, const std::optional<std::string>& audio,
                                  bool twoFiles) {
    auto d = delegate();
    if (!d || !session.dubbingModel) return;
    d->publisherStopProgress();
    d->publisherStartBusy();

    const auto& dubbing = *session.dubbingModel;
    QMWorksEndpoints::ShowAddParams params{.courseId = dubbing.couserDubbingId, .fileInfo = *video};
    if (twoFiles) params.audio = *audio;
    if (!dubbing.albumId.empty()) params.albumId = dubbing.albumId;
    if (const auto& group = session.group) {
        params.groupId = group->groupId;
        params.taskId = group->taskID;
    }
    params.longitude = longitude;
    params.latitude = latitude;
    if (twoFiles) {
        const bool boxSelected = d->publisherScoreBoxSelected();
        params.score = format("%lld,%lld,%lld,%lld,%lld", (long long)dubbing.totalScore, (long long)dubbing.accuracyScore,
                                 (long long)dubbing.fluencyScore, (long long)dubbing.integrityScore, boxSelected ? 1LL : 0LL);
    } else {
        params.score = format("%lld,%lld,%lld,%lld", (long long)dubbing.totalScore, (long long)dubbing.accuracyScore,
                                 (long long)dubbing.fluencyScore, (long long)dubbing.integrityScore);
    }
    if (session.isContestEntry()) params.contestId = session.contestId;

    // Once the work is on the server its files and rows go, even if the screen has gone
    // meanwhile; only the screen's own feedback is skipped then.
    auto self = this->self<QMDubbingPublisher>();
    const long attempt = attempt_;
    QMWorksEndpoints::showAdd.send(
        params,
        [self, attempt](const QMReply<QMShowUploadModel>& reply) {
            if (self->attempt_ != attempt) return;
            self->upLoading = false;
            auto d = self->delegate();
            if (d) d->publisherStopProgress();
            if (!reply.ok()) {
                if (d) d->publisherShowAlert("错误", reply.msg.value_or(""));
                return;
            }
            self->uploadModel = reply.model;
            if (!self->uploadModel) self->uploadModel = std::make_shared<QMShowUploadModel>();
            self->cleanUpAfterPost();
            self->upLoaded = true;
            if (auto d = self->delegate()) d->publisherDidPublish(self->uploadModel);
        },
        [self, attempt](const QMNetReply&) {
            if (self->attempt_ != attempt) return;
            self->upLoading = false;
            if (auto d = self->delegate()) {
                d->publisherStopProgress();
                d->publisherShowHint("请求失败");
            }
        });
}

void QMDubbingPublisher::cleanUpAfterPost() {
    const auto& dubbing = *session.dubbingModel;
    auto record = std::make_shared<QMMyUnpublishedDubbingModel>();
    record->courseId = dubbing.couserDubbingId;
    record->finishedFileName = dubbing.mergeVideoName;
    record->aacAudioFile = dubbing.mergeAacAudioFile;   // the work's own AAC goes with its video
    QMUnpublishDubbingUploadManager::sharedInstace()->deleteUnpublishedDubbingFileWithModels({record});
    if (!dubbing.dataBaseID.empty()) QMMyDubbingDatabaseManager::removeMyUnpublishedDubbingModelWithId(dubbing.dataBaseID);
    QMMyDubbingDatabaseManager::removeMyDraftDubbingModelWithCourseId(dubbing.couserDubbingId);
    deleteTempCafFile(dubbing.couserDubbingId);
}

void QMDubbingPublisher::deleteTempCafFile(const std::string& courseId) {
    const auto folder = QMDubbingFiles::recordingFolder(courseId);
    if (!folder) return;
    // The takes are deleted through the file store, like every other file of the recording.
    QMDiskDocumentsManager files;
    auto fm = NSFileManager::defaultManager();
    for (const auto& path : NSFileManager_plus::listFilesByType(*fm, ".caf", *folder)) files.deleteFile(path);
}
