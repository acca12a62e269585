#include "src/im/api/QMAudioPlayer.h"

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/device/UIDeviceProximity.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/HTTPClient.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/foundation/store/QMDiskFolder.h"
#include "src/net/QMLoginUser.h"

#include <filesystem>
#include <mutex>

namespace {
std::mutex audioPlayerMutex;
std::shared_ptr<QMAudioPlayer> audioPlayerInstance;

void audioPlayerPostFinished() {
    RunLoop::main().post([] { NSNotificationCenter::defaultCenter().post(QMVoiceMessageDidPlayFinishedNotification); });
}
}  // namespace

std::shared_ptr<QMAudioPlayer> QMAudioPlayer::sharedInstance() {
    std::lock_guard<std::mutex> lock(audioPlayerMutex);
    if (!audioPlayerInstance) {
        audioPlayerInstance = std::make_shared<QMAudioPlayer>();
        NSNotificationCenter::defaultCenter().addObserver(
            audioPlayerInstance, UIDeviceProximityStateDidChangeNotification,
            [player = audioPlayerInstance.get()](const NSNotification&) { player->sensorStateChange(); });
    }
    return audioPlayerInstance;
}

void QMAudioPlayer::resetForTests() {
    std::shared_ptr<QMAudioPlayer> old;
    {
        std::lock_guard<std::mutex> lock(audioPlayerMutex);
        old = std::move(audioPlayerInstance);
    }
    if (old) {
        for (const auto& task : old->downloads_) task->cancel();
        old->downloads_.clear();
        old->stopPlayRecordAudio();
        if (old->timer_) old->timer_->invalidate();
    }
}

QMAudioPlayer::QMAudioPlayer() : diskCacheManager(std::make_shared<QMDiskCacheManager>("chatCacheDir")) {}

QMAudioPlayer::~QMAudioPlayer() {
    if (timer_) timer_->invalidate();
}

void QMAudioPlayer::preparePlayer(const std::shared_ptr<AVAudioPlayer>& player, const NSError& error) {
    // The previous clip is dropped without a finish report.
    if (soundPlayer) soundPlayer->stop();
    soundPlayer = player;
    if (!player) Log::warn("sound error:%@", error.localizedDescription);
    auto session = AVAudioSession::sharedInstance();
    session->setCategory(AVAudioSessionCategoryPlayback);
    session->overrideOutputAudioPort(AVAudioSessionPortOverride::Speaker);
    session->setActive(true);
    if (!soundPlayer) return;
    soundPlayer->prepareToPlay();
    soundPlayer->setCurrentTime(0);
    soundPlayer->delegate = weakAs<AVAudioPlayerDelegate>();
}

void QMAudioPlayer::resetSoundPlayerWithData(const Bytes& data) {
    NSError error;
    auto player = AVAudioPlayer::playerWithData(data, &error);
    preparePlayer(player, error);
}

void QMAudioPlayer::resetSoundPlayerWithURL(const std::string& path) {
    NSError error;
    auto player = AVAudioPlayer::playerWithContentsOfURL(path, &error);
    preparePlayer(player, error);
}

bool QMAudioPlayer::startPlayRecordAudio() {
    if (!soundPlayer || !soundPlayer->play()) return false;
    if (timer_) timer_->invalidate();
    timer_ = NSTimer::scheduledTimer(1.0, true, guarded(this, [](QMAudioPlayer& player, NSTimer&) { player.updateRecordProgress(); }));
    timer_->fire();
    return true;
}

void QMAudioPlayer::updateRecordProgress() {
    if (!soundPlayer || !recordPlayProgressBlock) return;
    const double duration = soundPlayer->duration();
    if (duration <= 0) return;
    const double p = soundPlayer->currentTime() / duration;
    if (p >= 0 && p <= 1) recordPlayProgressBlock(float(p));
}

void QMAudioPlayer::playRecordAudioWithData(const Bytes& data) {
    if (data.empty()) return;
    resetSoundPlayerWithData(data);
    if (startPlayRecordAudio()) return;
    resetLastAudioCellStopPlaying();
    if (recordPlayCompletedBlock) recordPlayCompletedBlock(false);
    audioPlayerPostFinished();
}

void QMAudioPlayer::playRecordAudioWithURLPath(const std::string& path) {
    resetSoundPlayerWithURL(path);
    if (!startPlayRecordAudio()) resetLastAudioCellStopPlaying();
}

void QMAudioPlayer::setRecordAudioWithFileName(const std::string& fileName) {
    audioFileName = fileName;
    // The name comes from a message: it must stay a plain file name inside the cache folder.
    if (!QMDiskFolder::isPlainFileName(fileName)) {
        Log::warn("voice file name refused: %@", fileName);
        downloadFailed();
        return;
    }
    if (auto cached = diskCacheManager->filePathAtCacheForFileName(fileName)) {
        playRecordAudioWithURLPath(*cached);
        return;
    }
    downloadRecordFile(fileName);
}

void QMAudioPlayer::downloadRecordFile(const std::string& fileName) {
    // The name comes from a message: it must stay a plain file name inside the cache folder.
    if (!QMDiskFolder::isPlainFileName(fileName)) {
        Log::warn("voice file name refused: %@", fileName);
        downloadFailed();
        return;
    }
    const std::string url = format("%@%@", QMLoginUser::messageLogURL().value_or(""), fileName);
    const std::string destination = (std::filesystem::path(diskCacheManager->cacheDirectory) / fileName).string();
    std::shared_ptr<HTTPTask> task;
    task = HTTPClient::shared().downloadTask(
        HTTPRequest::GET(url), DownloadDestination{destination, {}}, {},
        guarded(this, [](QMAudioPlayer& player, const HTTPResponse& response, const std::optional<NSError>& error) {
            std::erase_if(player.downloads_, [](const auto& t) { return t->state() == HTTPTask::State::Completed; });
            // A reply outside 200-299 fails too, and the cache keeps nothing of it.
            if (error) {
                player.downloadFailed();
                return;
            }
            const std::string stored = response.downloadedPath;
            if (player.audioFileName == std::filesystem::path(stored).filename().string()) player.playRecordAudioWithURLPath(stored);
        }));
    downloads_.push_back(task);
}

void QMAudioPlayer::downloadFailed() {
    resetLastAudioCellStopPlaying();
    if (recordPlayCompletedBlock) recordPlayCompletedBlock(true);
}

void QMAudioPlayer::sensorStateChange() {
    auto session = AVAudioSession::sharedInstance();
    if (UIDeviceProximity::proximityState()) {
        session->setCategory(AVAudioSessionCategoryPlayAndRecord);
        return;
    }
    session->setCategory(AVAudioSessionCategoryPlayback);
    if (!isPlaying()) UIDeviceProximity::setProximityMonitoringEnabled(false);
}

void QMAudioPlayer::pauseRecordAudio() {
    if (soundPlayer) soundPlayer->pause();
    setTimerFire(false);
}

void QMAudioPlayer::stopPlayRecordAudio() {
    if (soundPlayer) soundPlayer->stop();
    setTimerFire(false);
}

void QMAudioPlayer::setTimerFire(bool fire) {
    if (!timer_ || !timer_->isValid()) return;
    if (fire) {
        timer_->setFireDate(Clock::now());
        if (soundPlayer) soundPlayer->play();
    } else {
        timer_->setFireDate(NSTimer::distantFuture());
    }
}

bool QMAudioPlayer::isPlaying() const { return soundPlayer && soundPlayer->isPlaying(); }

void QMAudioPlayer::resetLastAudioCellStopPlaying() {
    stopPlayRecordAudio();
    if (auto cell = lastPlayCell_.lock()) cell->resetVoicePlayStatus();
    if (auto cell = lastPlayCe_.lock()) cell->resetVoicePlayStatus();
}

void QMAudioPlayer::endOfClip(bool completed, bool notify) {
    if (timer_) timer_->invalidate();
    resetLastAudioCellStopPlaying();
    if (recordPlayCompletedBlock) recordPlayCompletedBlock(completed);
    if (notify) audioPlayerPostFinished();
}

void QMAudioPlayer::audioPlayerDidFinishPlaying(AVAudioPlayer& player, bool) {
    if (&player != soundPlayer.get()) return;   // a replaced clip's report
    endOfClip(true, true);
}

void QMAudioPlayer::audioPlayerDecodeErrorDidOccur(AVAudioPlayer&, const NSError&) { endOfClip(false, true); }
