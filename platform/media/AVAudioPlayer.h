#pragma once
// The file player: plays a whole audio file or its bytes to AudioDevice as time passes on the
// main run loop's clock, with loops, volume, metering and the delegate's finish and
// decode-error calls on the main thread. Opening reads the file through once to learn its
// length (and where a damaged file stops decoding) without keeping its sound; the sound is
// decoded again, a second at a time, as it plays.
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>
#include <vector>

class AVAudioPlayer;
struct OpaqueExtAudioFile;

class AVAudioPlayerDelegate {
public:
    virtual ~AVAudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(AVAudioPlayer& player, bool successfully) {}
    virtual void audioPlayerDecodeErrorDidOccur(AVAudioPlayer& player, const NSError& error) {}
    virtual void audioPlayerBeginInterruption(AVAudioPlayer& player) {}
    virtual void audioPlayerEndInterruption(AVAudioPlayer& player, unsigned long options) {}
};

class AVAudioPlayer : public Object {
public:
    // nullptr, with the error, when the file is missing or holds no audio that decodes.
    static std::shared_ptr<AVAudioPlayer> playerWithContentsOfURL(const std::string& url, NSError* outError = nullptr);
    static std::shared_ptr<AVAudioPlayer> playerWithData(const Bytes& data, NSError* outError = nullptr);
    ~AVAudioPlayer() override;

    bool prepareToPlay() { return true; }
    bool play();
    void pause();
    // Stops and keeps the position (a later play resumes there, as the platform does).
    void stop();
    bool isPlaying() const { return playing_; }
    double duration() const;
    double currentTime() const;
    void setCurrentTime(double seconds);
    long numberOfLoops = 0;                  // -1 loops until stopped
    float volume() const { return volume_; }
    void setVolume(float v);
    unsigned long numberOfChannels() const { return channels_; }
    const std::string& url() const { return url_; }

    bool meteringEnabled = false;
    void updateMeters();
    float averagePowerForChannel(unsigned long channel) const;
    float peakPowerForChannel(unsigned long channel) const;

    std::weak_ptr<AVAudioPlayerDelegate> delegate;

    // Plays `frames` frames from `reader` (client format: interleaved float), which it takes;
    // `ownedFile`, when given, is removed when the player ends.
    AVAudioPlayer(std::string url, OpaqueExtAudioFile* reader, long frames, unsigned channels, double rate,
                  long decodeErrorFrame, std::string ownedFile = {});
    // Used by the factories: pauses on audio-session interruptions and tells the delegate.
    void watchInterruptions();

private:
    double position() const;      // seconds into the file, loops folded in
    double elapsedTotal() const;  // seconds played since play(), loops included
    void pushPlayed();
    // `count` frames from frame `start` (within the file) into `out`; silence where the file
    // gives none.
    void readFrames(long start, long count, float* out);
    void schedule();
    void reachedEnd();
    NSNotificationToken interruptionToken_;
    std::string url_;
    OpaqueExtAudioFile* reader_ = nullptr;
    long readerAt_ = -1;          // the frame the reader reads next (-1: unknown)
    long frames_ = 0;
    std::string ownedFile_;
    unsigned channels_ = 2;
    double rate_ = 44100;
    long decodeErrorFrame_ = -1;  // where the decoder gave up, or -1
    bool playing_ = false;
    float volume_ = 1;
    double startPosition_ = 0;    // file seconds at play()
    double startClock_ = 0;
    double pushedTotal_ = 0;      // seconds of this run already written to the device
    float average_ = -160, peak_ = -160;
};
