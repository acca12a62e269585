#pragma once
// The headset monitor: the RemoteIO unit plays the microphone straight back into the headset
// with a 5 ms buffer, after removing the input's DC offset, so a learner hears his own voice
// over the sentence's background while he records. QMAudioController is the app's single
// instance; the sentence cell starts the unit when a take starts with a headset plugged in
// and stops it when the take ends.
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Object.h"
#include "platform/media/AudioUnit.h"

#include <atomic>
#include <memory>
#include <vector>

class AVAudioPlayer;

// y = x - x1 + 0.975 y1, sample by sample: a constant input decays to zero.
struct DCRejectionFilter {
    float y1 = 0;
    float x1 = 0;
};
void DCRejectionFilterProcess(DCRejectionFilter& filter, float* samples, UInt32 count);

// The radix-2 tables of a waveform display's FFT (set up, never run).
struct FFTHelper {
    UInt32 log2n = 0;
    std::vector<float> realp, imagp;   // split-complex buffers of max frames / 2
    std::vector<float> cosTable, sinTable;
    float normalizationFactor = 0;     // 1 / (2 x max frames)
};
FFTHelper FFTHelperCreate(UInt32 maxFrames);

// Display buffers kept for a waveform view that no screen shows.
class BufferManager {
public:
    static constexpr int kNumDrawBuffers = 12;
    static constexpr UInt32 kDrawLength = 1024;
    explicit BufferManager(UInt32 maxFramesPerSlice);
    // Appends a filtered slice to the newest draw buffer; a full buffer shifts the older ones.
    void copyAudioDataToDrawBuffer(const float* data, UInt32 frames);
    unsigned displayMode = 0;
    const std::vector<float>& drawBuffer(int index) const { return drawBuffers_[std::size_t(index)]; }

private:
    std::vector<std::vector<float>> drawBuffers_;
    UInt32 drawIndex_ = 0;
    std::vector<float> fftInput_;
    std::atomic<int> hasNewFFTData_{0};
    std::atomic<int> needsNewFFTData_{1};
    FFTHelper fft_;
};

class AudioController : public Object {
public:
    AudioController();
    ~AudioController() override;
    OSStatus startIOUnit();
    OSStatus stopIOUnit();
    double sessionSampleRate() const;
    BufferManager* getBufferManagerInstance() const { return bufferManager_.get(); }
    // Does nothing: the player it would play is never made.
    void playButtonPressedSound();

    void handleInterruption(const NSNotification& notification);
    void handleRouteChange(const NSNotification& notification);
    // The route a route-change notice left, as its log lines show it (empty when it has none).
    static std::string previousRouteText(const NSNotification& notification);
    void handleMediaServerReset(const NSNotification& notification);

    AudioUnit rioUnit() const { return rioUnit_; }
    // Read by the render thread.
    std::atomic<bool> audioChainIsBeingReconstructed{false};
    std::atomic<bool> muteAudio{false};

private:
    void setupAudioChain();
    void setupAudioSession();
    void setupIOUnit();
    void disposeChain();
    AudioUnit rioUnit_ = nullptr;
    std::unique_ptr<BufferManager> bufferManager_;
    std::unique_ptr<DCRejectionFilter> dcRejectionFilter_;
    std::shared_ptr<AVAudioPlayer> audioPlayer_;
    std::vector<NSNotificationToken> observers_;
};

class QMAudioController : public Object {
public:
    static std::shared_ptr<QMAudioController> sharedInstance();
    // Drops the single instance and its unit (tests; the app keeps it for the whole process).
    static void resetForTests();
    QMAudioController();
    std::shared_ptr<AudioController> audioController;
    void startIOUnit();
    void stopIOUnit();
};
