#pragma once
// The file recorder: records what AudioDevice captures, as time passes on the clock, into a
// file whose format comes from the settings dictionary and whose container comes from the
// file name (".caf", ".wav", ".aif"/".aiff" for linear PCM; ".m4a"/".mp4" and ".aac" for AAC).
// Metering gives average and peak power per channel in decibels (0 is full scale).
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>
#include <vector>

// Keys of the settings dictionaries (numbers and booleans).
inline constexpr const char* AVFormatIDKey = "AVFormatIDKey";
inline constexpr const char* AVSampleRateKey = "AVSampleRateKey";
inline constexpr const char* AVNumberOfChannelsKey = "AVNumberOfChannelsKey";
inline constexpr const char* AVLinearPCMBitDepthKey = "AVLinearPCMBitDepthKey";
inline constexpr const char* AVLinearPCMIsBigEndianKey = "AVLinearPCMIsBigEndianKey";
inline constexpr const char* AVLinearPCMIsFloatKey = "AVLinearPCMIsFloatKey";
inline constexpr const char* AVLinearPCMIsNonInterleaved = "AVLinearPCMIsNonInterleaved";
inline constexpr const char* AVEncoderAudioQualityKey = "AVEncoderAudioQualityKey";
inline constexpr const char* AVEncoderBitRateKey = "AVEncoderBitRateKey";
enum AVAudioQuality : long { AVAudioQualityMin = 0, AVAudioQualityLow = 0x20, AVAudioQualityMedium = 0x40, AVAudioQualityHigh = 0x60, AVAudioQualityMax = 0x7F };

class AVAudioRecorder;

class AVAudioRecorderDelegate {
public:
    virtual ~AVAudioRecorderDelegate() = default;
    virtual void audioRecorderDidFinishRecording(AVAudioRecorder& recorder, bool successfully) {}
    virtual void audioRecorderEncodeErrorDidOccur(AVAudioRecorder& recorder, const NSError& error) {}
};

class AVAudioRecorder : public Object {
public:
    // nullptr, with the error, when the settings or the file name cannot be recorded.
    static std::shared_ptr<AVAudioRecorder> recorderWithURL(const std::string& url, const Json& settings, NSError* outError = nullptr);
    ~AVAudioRecorder() override;

    // Creates the file (replacing an existing one).
    bool prepareToRecord();
    bool record();
    bool recordForDuration(double seconds);
    void pause();
    // Finishes the file and tells the delegate.
    void stop();
    bool deleteRecording();
    bool isRecording() const { return recording_; }
    double currentTime();                       // seconds recorded in this take
    const std::string& url() const { return url_; }
    const Json& settings() const;

    bool meteringEnabled = false;
    void updateMeters();
    float averagePowerForChannel(unsigned long channel) const;
    float peakPowerForChannel(unsigned long channel) const;

    std::weak_ptr<AVAudioRecorderDelegate> delegate;

    struct Impl;
    AVAudioRecorder(std::string url, std::unique_ptr<Impl> impl);

private:
    void pull();
    void finish(bool ok);
    std::string url_;
    std::unique_ptr<Impl> impl_;
    bool recording_ = false;
};
