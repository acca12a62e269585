#include "src/studio/recording/QMMyDubbingComposer.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/NSTimer.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAudioSession.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/Utility/audioUtils/AudioConvert.h"
#include "src/Utility/audioUtils/AudioCreateFiles.h"
#include "src/Utility/audioUtils/AudioOperater.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/foundation/utils/NSFileManager+plus.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/media/QMVideoEditProcess.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/LeafProgressView.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"
#include "src/studio/api/QMRecodModel.h"
#include "src/studio/recording/VideoCompositeProgress.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

void composerAlert(const std::string& title, const std::string& message, const std::string& button) {
    std::make_shared<UIAlertView>(title, message, nullptr, button)->show();
}

std::string composerFileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Whether a ".caf" of the recording folder is a take: the mix and the background slices
// ("temp<index>.caf") and anything "merge" are not.
bool composerIsTake(const std::string& name) {
    return name != "Mix.caf" && name.find("merge") == std::string::npos && name.find("temp") == std::string::npos;
}

}  // namespace

QMMyDubbingComposer::QMMyDubbingComposer(std::weak_ptr<QMCommonViewController> screen) : screen_(std::move(screen)) {}

QMMyDubbingComposer::~QMMyDubbingComposer() {
    if (timer) timer->invalidate();
    if (progressViewLeaf) progressViewLeaf->removeFromSuperview();
}

void QMMyDubbingComposer::prepareComposing(const QMDubbingSession& session, std::vector<std::shared_ptr<QMRecodModel>> records,
                                           std::vector<std::map<std::string, std::string>> subtitles,
                                           std::optional<std::string> background, std::optional<std::string> clipCopy) {
    this->session = session;
    this->records = std::move(records);
    subtileArray = std::move(subtitles);
    cafAudioNameFilePath = std::move(background);
    videoNameFilePath = std::move(clipCopy);
}

std::string QMMyDubbingComposer::recordingFolder() const {
    if (!session.dubbingModel) return "";
    return QMDubbingFiles::recordingFolder(session.dubbingModel->couserDubbingId).value_or("");
}

void QMMyDubbingComposer::addPulishInfo() {
    if (session.draft) session.draft->setFinishedSentences(finishArray);
}

void QMMyDubbingComposer::pausePlayerIfAny() const {
    if (pausePlayer) pausePlayer();
}

std::shared_ptr<UIButton> QMMyDubbingComposer::createCompositeButton(CGPoint point) {
    (void)point;
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake((QMUtils::GetScreeWidth() - 190) / 2.0, 50, 190, 44));
    button->setTitle(std::string("预览配音"), UIControlStateNormal);
    UIButton_QMGreenButton::applyGreenBackgroundColor(button);
    button->titleLabel()->setFont(QMStyleSheet::currentStyleSheet()->fontOfBoldH1);
    button->layer().cornerRadius = 22;
    button->addTarget(self<QMMyDubbingComposer>(), &QMMyDubbingComposer::compositeButtonTaped, UIControlEventTouchUpInside);
    compositeButton = button;
    return button;
}

void QMMyDubbingComposer::compositeButtonTaped() {
    // Below 230 MiB free (or when the space cannot be read) nothing starts.
    const long long freeMiB = static_cast<long long>(std::floor(float(QMCommonTool::freeSpace()) / 1024.0f / 1024.0f));
    if (freeMiB - 220 <= 9) {
        composerAlert("磁盘快满啦!", "请去设置中管理你的磁盘空间!", "确定");
        return;
    }
    getRecordAudioInfo();
    addPulishInfo();
    const std::uint64_t sentences = subtileArray.size();
    if (session.dubbingModel && session.dubbingModel->isAlbum && recordedSoundCount < sentences) {
        stopComposition();
        composerAlert("提示", "这是专辑课程，您需要完成所有的句子哟！", "确定");
        return;
    }
    if (recordedSoundCount == 0) {
        stopComposition();
        composerAlert("提示", "您是否还没有录音？或者请在：设置-隐私-麦克风 里面把英语Tovimo的麦克风权限打开", "确定");
        return;
    }
    if (recordedSoundCount < sentences && session.isGroupTask()) {
        composerAlert("提示", "这是小组任务,您需要完成所有的句子哟！", "确定");
        return;
    }
    meregeVideoForNoAlum();
}

void QMMyDubbingComposer::getRecordAudioInfo() {
    const std::string folder = recordingFolder();
    auto fm = NSFileManager::defaultManager();
    std::vector<std::string> takes;
    if (!folder.empty()) {
        for (const auto& path : NSFileManager_plus::listFilesByType(*fm, ".caf", folder))
            if (composerIsTake(composerFileName(path))) takes.push_back(path);
    }
    recordAudioInfoArray.clear();
    fileArray.clear();
    timeArray.clear();
    finishArray.clear();

    // Slot i of fileArray and timeArray belongs to the i-th subtitle sentence.
    fileArray.assign(subtileArray.size() + 1, std::nullopt);
    timeArray.push_back(0.0f);
    for (const auto& entry : subtileArray) {
        auto begin = entry.find("beginTime");
        // An entry without a begin time leaves the lists of different lengths: the mix refuses them.
        if (begin != entry.end()) timeArray.push_back(std::strtof(begin->second.c_str(), nullptr));
    }

    for (const auto& path : takes) {
        TakeRecord take;
        std::string name = composerFileName(path);
        take["index"] = name.substr(0, name.size() - 4);
        take["path"] = path;
        take["size"] = NSFileManager_plus::getFileSizeAtPath(*fm, path);
        for (const auto& entry : subtileArray) {
            auto index = entry.find("index");
            auto begin = entry.find("beginTime");
            if (index != entry.end() && index->second == take["index"] && begin != entry.end()) {
                take["beginTime"] = begin->second;
                break;
            }
        }
        recordAudioInfoArray.push_back(take);
    }

    // The background track; 60 s of silence stand in for a missing or empty one.
    std::string background = Sandbox::cachesPath() + "/backMusic.caf";
    if (cafAudioNameFilePath) {
        background = *cafAudioNameFilePath;
        if (!fm->fileExistsAtPath(background) || NSFileManager_plus::getFileSizeAtPath(*fm, background) == "0")
            AudioCreateFiles::createBlankAudioFileAudioDuration(60, background);
    }
    fileArray[0] = background;

    // A take fills the slot of the sentence whose index text is its file name, so subtitles
    // numbered from 0 or with gaps mix each take at its own sentence's time.
    for (const auto& take : recordAudioInfoArray) {
        const long size = std::atol(take.at("size").c_str());
        if (static_cast<int>(size) < 10241) continue;   // too short to be a take
        const std::string& index = take.at("index");
        std::size_t slot = 0;
        for (std::size_t i = 0; i < subtileArray.size(); ++i) {
            auto it = subtileArray[i].find("index");
            if (it != subtileArray[i].end() && it->second == index) {
                slot = i + 1;
                break;
            }
        }
        if (slot == 0) continue;   // no sentence of that index
        fileArray[slot] = take.at("path");
        finishArray.push_back(index);
    }
    recordedSoundCount = recordAudioInfoArray.size();
}

void QMMyDubbingComposer::meregeVideoForNoAlum() {
    MobClick::event("coursedetail_previewcompose");
    if (isComposeVideoing) return;
    isComposeVideoing = true;
    AudioConvert::sharedInstance()->prograss = 0;
    audioJointProgressRate = 0;
    auto fm = NSFileManager::defaultManager();
    const std::string folder = recordingFolder();
    if (!folder.empty()) {
        fm->removeItemAtPath(folder + "/Mix.caf");
        fm->removeItemAtPath(folder + "/myoutPutAACAudio.aac");
    }
    mixURL = folder + "/Mix.caf";
    if (timer) timer->invalidate();
    timer = NSTimer::scheduledTimer(0.1, true, guarded(this, [](QMMyDubbingComposer& composer, NSTimer&) {
        composer.videoCompositionProgress();
    }));
    pausePlayerIfAny();

    dispatch_after(0.5, dispatch_get_main_queue(), guarded(this, [](QMMyDubbingComposer& composer) {
        composer.getRecordAudioInfo();
        composer.addPulishInfo();
        const auto& model = composer.session.dubbingModel;
        if (model && model->isAlbum && composer.recordedSoundCount < composer.subtileArray.size()) {
            composer.stopComposition();
            composerAlert("提示", "这是专辑课程,您需要完成所有的句子哟！", "确定");
            return;
        }
        auto screen = composer.screen_.lock();
        if (composer.timeArray.size() < 2) {
            composer.stopComposition();
            if (screen) screen->showHUDErrorMessage("还没配音哦，点击话筒试试吧");
            return;
        }
        if (composer.progressViewLeaf) composer.progressViewLeaf->removeFromSuperview();
        composer.progressViewLeaf = LeafProgressView::create();
        markView(*composer.progressViewLeaf, QMComposingIds::progress);
        composer.progressViewLeaf->setProgress(0);
        composer.progressViewLeaf->setAlpha(1);
        if (screen) {
            composer.progressViewLeaf->setCenter(CGPointMake(QMUtils::GetScreeWidth() * 0.5, 40));
            screen->view()->addSubview(composer.progressViewLeaf);
            screen->view()->bringSubviewToFront(composer.progressViewLeaf);
        }
        // The mixer works on copies, so a rebuild of the take table cannot change them under it.
        auto files = composer.fileArray;
        auto times = composer.timeArray;
        auto mix = composer.mixURL;
        std::weak_ptr<QMMyDubbingComposer> weak = composer.self<QMMyDubbingComposer>();
        dispatch_async(dispatch_get_global_queue(DispatchPriority::High), [weak, files, times, mix] {
            const OSStatus status = AudioOperater::mixFiles(files, times, mix, [weak](float progress) {
                if (auto c = weak.lock()) c->audioJointProgressRate = progress;
            });
            dispatch_async(dispatch_get_main_queue(), [weak, status] {
                auto c = weak.lock();
                if (!c) return;
                if (status != 0) {
                    Log::error("mixing the takes failed: %@", AudioConvert::statusText(status));
                    c->failWithAlert("配音合成失败", "", "确定");
                    return;
                }
                c->convertCafToAAcAndComposeVideo();
            });
        });
    }));
}

void QMMyDubbingComposer::convertCafToAAcAndComposeVideo() {
    const auto t = [](const std::string& text) { return QMLocalization::textOrKey(text); };
    if (!QMAACAudioConverter::AACConverterAvailable()) {
        failWithAlert(t("Converting audio"), t("Couldn't convert audio: Not supported on this device"), t("OK"));
        return;
    }
    auto session = AVAudioSession::sharedInstance();
    NSError error;
    if (!session->setCategory(AVAudioSessionCategoryPlayback, &error)) {
        failWithAlert(t("Converting audio"), format(t("Couldn't setup audio category: %@"), error.localizedDescription), t("OK"));
        return;
    }
    if (!session->setActive(true, &error)) {
        failWithAlert(t("Converting audio"), format(t("Couldn't activate audio category: %@"), error.localizedDescription), t("OK"));
        return;
    }
    dispatch_async(dispatch_get_main_queue(), guarded(this, [](QMMyDubbingComposer& composer) {
        AVAudioSession::sharedInstance()->setCategory(AVAudioSessionCategoryAudioProcessing);
        StatusHUD::dismiss();
        const std::string folder = composer.recordingFolder();
        composer.audioConverter = std::make_shared<QMAACAudioConverter>(
            composer.self<QMMyDubbingComposer>(), composer.mixURL, folder + "/myoutPutAACAudio.aac");
        composer.audioConverter->start();
    }));
}

void QMMyDubbingComposer::AACAudioConverterDidMakeProgress(QMAACAudioConverter& converter, float progress) {
    (void)converter;
    AudioConvert::sharedInstance()->prograss = progress;
}

void QMMyDubbingComposer::AACAudioConverterDidFinishConversion(QMAACAudioConverter& converter) {
    (void)converter;
    AudioConvert::sharedInstance()->prograss = 1;
    VideoCompositeProgress::sharedInstance()->titleLabel->setText("3.正在合成视频...");
    composeVideoFinal();
}

void QMMyDubbingComposer::AACAudioConverterDidFailWithError(QMAACAudioConverter& converter, const NSError& error) {
    (void)converter;
    const auto t = [](const std::string& text) { return QMLocalization::textOrKey(text); };
    failWithAlert(t("Converting audio"), format(t("Couldn't convert audio: %@"), error.localizedDescription), t("OK"));
}

void QMMyDubbingComposer::composeVideoFinal() {
    const std::string folder = recordingFolder();
    const std::string userId = QMLoginUser::userID().value_or(QMLoginUser::kGuestUserID);
    const std::string name = QMDubbingModel::mergeVideoNameFor(static_cast<long>(Clock::now()), userId);
    const std::string videoPath = folder + "/" + name;
    const std::string sharedAac = folder + "/myoutPutAACAudio.aac";
    if (const auto& model = session.dubbingModel) {
        model->mergeVideoName = name;
        model->mergeAacAudioFile = sharedAac;
        model->mergeVideoSavePath = videoPath;
    }
    dubbingAVsset = playerClip ? playerClip() : nullptr;
    auto done = guarded(this, [videoPath, sharedAac, name](QMMyDubbingComposer& composer, bool success) {
        if (composer.compositeButton) composer.compositeButton->setEnabled(true);
        StatusHUD::dismiss();
        VideoCompositeProgress::sharedInstance()->dismiss();
        if (composer.progressViewLeaf) {
            composer.progressViewLeaf->setAlpha(0);
            composer.progressViewLeaf->removeFromSuperview();
        }
        composer.isComposeVideoing = false;
        if (composer.timer) composer.timer->invalidate();
        if (!success) {
            StatusHUD::showErrorWithStatus("视频合成失败！");
            return;
        }
        // Each work keeps an AAC of its own beside its video, so a later composition of the
        // course cannot overwrite or delete the audio of a work that is still to be published.
        std::string aac = sharedAac;
        const std::string ownAac = videoPath.substr(0, videoPath.size() - 4) + ".aac";
        auto fm = NSFileManager::defaultManager();
        fm->removeItemAtPath(ownAac);
        if (fm->moveItemAtPath(sharedAac, ownAac)) aac = ownAac;
        if (composer.session.dubbingModel) composer.session.dubbingModel->mergeAacAudioFile = aac;
        dispatch_async(dispatch_get_main_queue(), guarded(&composer, [videoPath, aac, name](QMMyDubbingComposer& c) {
            StatusHUD::dismiss();
            c.deleteTempDirCafFile();
            auto files = NSFileManager::defaultManager();
            if (c.videoNameFilePath && files->fileExistsAtPath(*c.videoNameFilePath))
                files->removeItemAtPath(*c.videoNameFilePath);
            c.pausePlayerIfAny();
            c.recordComposedWork(c.session, videoPath, aac, name);
        }));
    });
    // Without a clip to compose (the player is not ready) the composition fails at once.
    if (!dubbingAVsset) {
        Log::error("composing: the player has no clip");
        done(false);
        return;
    }
    QMVideoEditProcess::sharedInstance()->mergeVideoAssetAndAudiofileToMixVideofile(dubbingAVsset, sharedAac, videoPath, done);
}

void QMMyDubbingComposer::recordComposedWork(const QMDubbingSession& session, const std::string& videoPath, const std::string& aac,
                                             const std::string& name) {
    const std::string md5 = BVUtil::getFileMD5WithPath(videoPath).value_or("");
    const auto& model = session.dubbingModel;
    if (model) QMRecodModel::gatherScores(*model, records);
    std::string identifier = "-1";
    if (session.draft) {
        auto& record = *session.draft;
        record.finished = true;
        record.createTime = Clock::now();
        record.md5Number = md5;
        record.aacAutoFile = aac;
        record.finishedFileName = name;
        if (model) {
            record.totalScore = model->totalScore;
            record.accuracyScore = model->accuracyScore;
            record.integrityScore = model->integrityScore;
            record.fluencyScore = model->fluencyScore;
        }
        identifier = record.toDBModelAndSave();
    }
    if (identifier == "-1") {
        if (auto screen = screen_.lock()) screen->showHUDHintWithText("保存失败");
    }
    if (model) model->dataBaseID = identifier;
    if (composed) composed(session);
}

void QMMyDubbingComposer::deleteTempDirCafFile() {
    QMDiskDocumentsManager files;
    auto fm = NSFileManager::defaultManager();
    for (const auto& path : NSFileManager_plus::listFilesByType(*fm, ".caf", Sandbox::tmpPath())) files.deleteFile(path);
}

void QMMyDubbingComposer::videoCompositionProgress() {
    const float value = std::min(1.0f, (audioJointProgressRate.load() * 100 + AudioConvert::sharedInstance()->prograss.load() * 200) / 300);
    if (progressViewLeaf) progressViewLeaf->setProgress(value);
}

void QMMyDubbingComposer::stopComposition() {
    if (timer) timer->invalidate();
    StatusHUD::dismiss();
    if (progressViewLeaf) progressViewLeaf->removeFromSuperview();
    isComposeVideoing = false;
}

void QMMyDubbingComposer::failWithAlert(const std::string& title, const std::string& message, const std::string& button) {
    stopComposition();
    composerAlert(title, message, button);
}
