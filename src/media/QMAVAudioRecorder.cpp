#include "src/media/QMAVAudioRecorder.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/media/AVAudioPlayer.h"
#include "platform/media/AVAudioRecorder.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/CoreAudioTypes.h"

void QMAVAudioRecorder::prepareToRecorder(const std::weak_ptr<AVAudioRecorderDelegate>& delegate,
                                          const std::string& outPutUrl) {
    const Json settings = {
        {AVFormatIDKey, kAudioFormatLinearPCM},
        {AVSampleRateKey, 44100.0},
        {AVNumberOfChannelsKey, 2},
        // The mixer reads only 16-bit signed little-endian interleaved samples.
        {AVLinearPCMBitDepthKey, 16},
        {AVLinearPCMIsBigEndianKey, false},
        {AVLinearPCMIsFloatKey, false},
        {AVLinearPCMIsNonInterleaved, false},
    };
    NSError error;
    recorder = AVAudioRecorder::recorderWithURL(outPutUrl, settings, &error);
    if (!recorder) {
        Log::error("take recorder cannot record to %@: %@", outPutUrl, error.localizedDescription);
        return;
    }
    recorder->delegate = delegate;
    recorder->meteringEnabled = true;
    recorder->prepareToRecord();
}

void QMAVAudioRecorder::beginRecorder() {
    if (!recorder || recorder->isRecording()) return;
    auto session = AVAudioSession::sharedInstance();
    session->setCategory(AVAudioSessionCategoryPlayAndRecord);
    session->setActive(true);
    recorder->record();
}

void QMAVAudioRecorder::stopRecorder() {
    if (recorder) recorder->stop();
}

void QMAVAudioRecorder::updateMeters() {
    if (recorder) recorder->updateMeters();
}

float QMAVAudioRecorder::avaragePowerForChannelForIndex(long index) const {
    return recorder ? recorder->averagePowerForChannel(static_cast<unsigned long>(index)) : -160.f;
}

float QMAVAudioRecorder::peakPowerForChannelForIndex(long index) const {
    return recorder ? recorder->peakPowerForChannel(static_cast<unsigned long>(index)) : -160.f;
}

void QMAVAudioRecorder::prepareToPlayer(const std::weak_ptr<AVAudioPlayerDelegate>& delegate, const std::string& url) {
    NSError error;
    player = AVAudioPlayer::playerWithContentsOfURL(url, &error);
    if (!player) {
        Log::error("take player cannot open %@: %@", url, error.localizedDescription);
        return;
    }
    player->delegate = delegate;
}

void QMAVAudioRecorder::beginPlayer() {
    if (player) player->play();
}

void QMAVAudioRecorder::pausePlayer() {
    if (player) player->pause();
}

void QMAVAudioRecorder::stopPlayer() {
    if (player) player->stop();
    player.reset();
}
