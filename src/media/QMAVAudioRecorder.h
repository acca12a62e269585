#pragma once
// Records one take of a sentence from the microphone and plays a take back. Takes are
// written in the studio's working audio format (linear PCM, 44.1 kHz, 2 channels, 16-bit
// signed little-endian), so the mixer accepts them as they are. Main thread only.
#include "platform/core/Object.h"

#include <memory>
#include <string>

class AVAudioPlayer;
class AVAudioPlayerDelegate;
class AVAudioRecorder;
class AVAudioRecorderDelegate;

class QMAVAudioRecorder : public Object {
public:
    std::shared_ptr<AVAudioRecorder> recorder;
    std::shared_ptr<AVAudioPlayer> player;

    // A fresh recorder (and file) for the URL; left empty when it cannot be made.
    void prepareToRecorder(const std::weak_ptr<AVAudioRecorderDelegate>& delegate, const std::string& outPutUrl);
    // Starts recording in the play-and-record session; does nothing while already recording.
    void beginRecorder();
    void stopRecorder();
    void updateMeters();
    float avaragePowerForChannelForIndex(long index) const;
    float peakPowerForChannelForIndex(long index) const;

    void prepareToPlayer(const std::weak_ptr<AVAudioPlayerDelegate>& delegate, const std::string& url);
    void beginPlayer();
    void pausePlayer();
    // Stops and drops the player: nothing plays again until the next prepareToPlayer.
    void stopPlayer();
};
