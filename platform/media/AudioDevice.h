#pragma once
// Where sound comes from and goes to. This machine has no sound hardware: capture gives
// silence and playback is dropped, unless a test feeds capture from a tone or a file and asks
// to keep what was played. Capture is a signal over time: a reader asks for frames at its
// own rate and position, so recorders, queues and the duplex unit all hear the same sound.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class AudioDevice {
public:
    static AudioDevice& shared();

    // ---- capture (the microphone) ----
    void setCaptureSilence();
    // A sine of `frequency` Hz at `amplitude` (0...1 of full scale).
    void setCaptureTone(double frequency, double amplitude = 0.5);
    // The file's sound (any format the audio file services read), mixed to mono; it loops
    // when `loop`, else silence follows its end. False when the file cannot be read.
    bool setCaptureFromFile(const std::string& path, bool loop = false);
    // With the microphone refused (record permission denied) capture is silence.
    void setCaptureAllowed(bool allowed);
    // Mono samples of capture from frame `startFrame` at `sampleRate`, in -1...1.
    void readCapture(float* out, std::size_t frames, double sampleRate, std::uint64_t startFrame) const;

    // ---- playback (the speaker or headset) ----
    // Keeps played sound (mono mix at 44.1 kHz) when on; off by default (dropped).
    void setKeepPlayback(bool keep);
    // Interleaved float frames at `sampleRate` with `channels` channels, in -1...1.
    void writePlayback(const float* interleaved, std::size_t frames, int channels, double sampleRate);
    std::vector<float> playedSamples() const;   // kept sound, mono at 44.1 kHz
    double playedSeconds() const;               // everything written, kept or not

    bool hasHardware() const { return false; }
    void resetForTests();

private:
    AudioDevice() = default;
    enum class Source { Silence, Tone, Samples };
    mutable std::mutex mutex_;
    Source source_ = Source::Silence;
    double frequency_ = 0, amplitude_ = 0;
    std::vector<float> samples_;  // mono at 44.1 kHz
    bool loop_ = false;
    bool allowed_ = true;
    bool keep_ = false;
    std::vector<float> played_;
    double playedSeconds_ = 0;
};
