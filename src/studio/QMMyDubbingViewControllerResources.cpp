// The course's resources on the recording screen: the subtitles, the background track (fetched
// into Documents/courseSourceDirTemp, moved into Documents/courseSourceDir, converted to CAF)
// and one background slice per sentence in the recording folder.
#include "src/studio/QMMyDubbingViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIButton.h"
#include "src/Utility/audioUtils/AudioOperater.h"
#include "src/Utility/audioUtils/BJIConverter.h"
#include "src/foundation/categories/NSString+plus.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"
#include "src/studio/api/QMParseSrtString.h"
#include "src/studio/api/QMRecodModel.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

struct ResourcesSlice {
    std::string index;
    float begin = 0;
    float end = 0;
};

}  // namespace

void QMMyDubbingViewController::createDir(const std::string& path) {
    bool isDir = false;
    auto fm = NSFileManager::defaultManager();
    if (!fm->fileExistsAtPath(path, &isDir)) {
        fm->createDirectoryAtPath(path, false);
    } else if (!isDir) {
        Log::info("Cannot proceed!");
    }
}

void QMMyDubbingViewController::loadSrtFileToString() {
    std::optional<std::string> address;
    if (session.dubbingModel && !session.dubbingModel->enSubtitleSrtUrl.empty()) {
        address = session.dubbingModel->enSubtitleSrtUrl;
    } else {
        showHUDHintWithText("无字幕资源，请重试");
    }
    QMParseSrtString::getSrtString(address, guarded(this, [](auto& screen, const std::vector<SrtBlock>& rows) {
        screen.subtileArray = rows;
        screen.buildSentenceModels(rows);
        screen.session.draft->totalSentencesCount = (long long)rows.size();
        if (!screen.mixURL.empty()) screen.qmDiskCacheManager->deleteFile(screen.mixURL);
        screen.prePareDubingCourse();
    }));
}

void QMMyDubbingViewController::prePareDubingCourse() {
    const std::string documents = Sandbox::documentsPath();
    createDir(documents + "/courseSourceDirTemp");
    createDir(documents + "/courseSourceDir");
    const std::string courseId = session.dubbingModel ? session.dubbingModel->couserDubbingId : std::string();
    audioNameFilePath = QMDubbingFiles::backgroundMp3(courseId).value_or("");
    cafAudioNameFilePath = QMDubbingFiles::backgroundCaf(courseId).value_or("");
    videoNameFilePath = QMDubbingFiles::clipCopy(courseId).value_or("");
    const std::string downloadTarget =
        audioNameFilePath.empty() ? std::string() : format("%@/%@", documents + "/courseSourceDirTemp", format("%@.mp3", courseId));

    const std::string background = session.dubbingModel ? format("%@", session.dubbingModel->audio) : std::string();
    if (NSString_plus::isKindOfURL(background) && !downloadTarget.empty()) {
        auto strong = self<QMMyDubbingViewController>();
        downloadSrtFileFrom(background, downloadTarget, [](const std::string&, float) {},
                            [strong, downloadTarget](std::shared_ptr<const Json>) {
                                strong->moveFileAtPath(downloadTarget, strong->audioNameFilePath);
                                strong->convertBackgroundAutoToCafFile();
                            });
    } else {
        showHUDHintWithText("无背景音乐！");
    }
    prepearVidioPlayback(videoNameFilePath);
    if (!qmDiskCacheManager->documentsDirectory.empty()) {
        destVideoFilePath = format("%@/%@", qmDiskCacheManager->documentsDirectory,
                                   QMDubbingModel::mergeVideoNameFor(long(Clock::now()), QMLoginUser::userID().value_or("")));
    }
}

void QMMyDubbingViewController::downloadSrtFileFrom(const std::string& url, const std::string& desPath,
                                                    std::function<void(const std::string&, float)> progressBlock,
                                                    std::function<void(std::shared_ptr<const Json>)> completionBlock) {
    auto strong = self<QMMyDubbingViewController>();
    auto progress = [progressBlock](const std::string& text, float value) {
        if (progressBlock) progressBlock(text, value);
    };
    // The client's download task: the body replaces the destination only when the transfer
    // succeeded, and an error reply (404, 500 ...) is a failed download, never an MP3.
    HTTPClient::shared().downloadTask(
        HTTPRequest::GET(url), DownloadDestination{desPath, {}},
        [progress](std::int64_t done, std::int64_t total) {
            progress("下载...", total == 0 ? 0.0f : float(done) / float(total));
        },
        [strong, progress, desPath, completionBlock](const HTTPResponse&, const std::optional<NSError>& error) {
            if (error) {
                Log::warn(format("background download failed: %@", error->localizedDescription));
                progress("下载失败", 0);
                strong->networkErrorBackToLastVC();
                return;
            }
            struct stat info {};
            if (::stat(desPath.c_str(), &info) != 0) progress("下载失败", 0);
            else progress("下载成功", 1.0f);
            if (completionBlock) completionBlock(nullptr);
        });
}

bool QMMyDubbingViewController::moveFileAtPath(const std::string& from, const std::string& to) {
    // The fresh download replaces an older copy at the target in one step.
    std::error_code error;
    if (!from.empty() && !to.empty() && std::filesystem::is_regular_file(from, error)) {
        std::filesystem::rename(from, to, error);
        if (!error) {
            Log::info(format("文件复制成功: %@", to));
            return true;
        }
    }
    Log::info(format("文件复制失败: %@", to));
    return false;
}

void QMMyDubbingViewController::convertBackgroundAutoToCafFile() {
    auto strong = self<QMMyDubbingViewController>();
    dispatch_after(1.0, dispatch_get_main_queue(), [strong] {
        if (strong->audioNameFilePath.empty() || !NSFileManager::defaultManager()->fileExistsAtPath(strong->audioNameFilePath)) return;
        std::vector<ResourcesSlice> slices;
        const std::string folder = strong->qmDiskCacheManager->documentsDirectory;
        for (const auto& record : strong->dataSource) {
            slices.push_back({record->index, record->beginSeconds(), record->endSeconds()});
        }
        const std::string mp3 = strong->audioNameFilePath;
        const std::string caf = strong->cafAudioNameFilePath;
        // The screen stays alive until the work is done and is let go on the main queue.
        auto keep = std::make_shared<std::shared_ptr<QMMyDubbingViewController>>(strong);
        dispatch_async(dispatch_get_global_queue(DispatchPriority::High), [keep, mp3, caf, folder, slices] {
            if (!BJIConverter::convertFile(mp3, caf)) {
                Log::info("转换音频失败");
            } else {
                Log::info("转换音频成功");
                for (const auto& slice : slices) {
                    // Cue numbers come from the subtitle file: one that would leave the folder is skipped.
                    if (folder.empty() || slice.index.empty() || slice.index.find('/') != std::string::npos ||
                        slice.index == "." || slice.index == "..") {
                        continue;
                    }
                    AudioOperater::trimFile(caf, slice.begin, slice.end, format("%@/temp%@.caf", folder, slice.index));
                }
            }
            dispatch_async(dispatch_get_main_queue(), [keep] { keep->reset(); });
        });
    });
}

void QMMyDubbingViewController::prepearVidioPlayback(const std::string&) {
    if (!videoImageView || !backButton) return;
    view()->insertSubviewBelow(videoImageView, backButton);
}
