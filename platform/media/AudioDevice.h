#pragma once
// Where sound comes from and goes to. Without sound hardware capture gives silence and
// playback is dropped, unless a test feeds capture from a tone or a file and asks to keep what
// was played. Capture is a signal over time: a reader asks for frames at its own rate and
// position, so recorders, queues and the duplex unit all hear the same sound.
// A desktop host may attach a sound card: played sound then goes to its output too, and
// capture hears its microphone (readers get the newest sound, as they read in real time).
#include <cstdint>
#include <functional>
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
    // The file's sound (any format the audio file services read) from `startSeconds` on,
    // mixed to mono; it loops when `loop`, else silence follows its end. False when the file
    // cannot be read.
    bool setCaptureFromFile(const std::string& path, bool loop = false, double startSeconds = 0);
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

    // ---- a sound card ----
    // Interleaved float frames at a rate with a channel count, for the card's output.
    using Output = std::function<void(const float* interleaved, std::size_t frames, int channels, double sampleRate)>;
    // Played sound goes to `output` as well; capture hears pushCapture's sound from now on
    // (a tone or file set later still takes over, for a scripted take).
    void attachHardware(Output output);
    void detachHardware();
    // The microphone's newest sound, mono at 44.1 kHz (from the card's thread).
    void pushCapture(const float* mono, std::size_t frames);
    bool hasHardware() const;

    void resetForTests();

private:
    AudioDevice() = default;
    enum class Source { Silence, Tone, Samples, Hardware };
    mutable std::mutex mutex_;
    Source source_ = Source::Silence;
    double frequency_ = 0, amplitude_ = 0;
    std::vector<float> samples_;  // mono at 44.1 kHz
    bool loop_ = false;
    bool allowed_ = true;
    bool keep_ = false;
    std::vector<float> played_;
    double playedSeconds_ = 0;
    Output output_;
    std::vector<float> live_;       // the microphone's last seconds, a ring at 44.1 kHz
    std::uint64_t liveTotal_ = 0;   // frames pushed since the card was attached
};
