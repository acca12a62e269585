#include "platform/media/AVAudioRecorder.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioFile.h"
#include "platform/media/ExtAudioFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

struct AVAudioRecorder::Impl {
    Json settings;
    AudioFileTypeID fileType = 0;
    AudioStreamBasicDescription fileFormat;
    AudioStreamBasicDescription client;  // 16-bit interleaved at the file's rate and channels
    ExtAudioFileRef file = nullptr;
    bool prepared = false;
    double segmentStart = 0;       // clock uptime when recording (re)started
    std::uint64_t segmentFrames = 0;
    std::uint64_t captureFrame = 0;  // position in the capture signal
    std::uint64_t framesWritten = 0;
    // Meters: sums since the last update, and the values shown.
    double sumSquares = 0, peak = 0;
    std::uint64_t meterFrames = 0;
    float average = -160, peakDb = -160;
    std::uint64_t stopTask = 0;
};

namespace {

std::string lowerExtension(const std::string& path) {
    auto dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

double num(const Json& s, const char* key, double fallback) {
    auto it = s.find(key);
    if (it == s.end()) return fallback;
    if (it->is_number()) return it->get<double>();
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    return fallback;
}

float meterDb(double linear) { return linear <= 1e-8 ? -160.0f : std::max(-160.0f, float(20.0 * std::log10(linear))); }

}  // namespace

std::shared_ptr<AVAudioRecorder> AVAudioRecorder::recorderWithURL(const std::string& url, const Json& settings, NSError* outError) {
    auto fail = [&](const std::string& text) -> std::shared_ptr<AVAudioRecorder> {
        if (outError) *outError = NSError("NSOSStatusErrorDomain", kAudioFileUnsupportedDataFormatError, text);
        return nullptr;
    };
    auto impl = std::make_unique<Impl>();
    impl->settings = settings.is_object() ? settings : Json::object();
    const Json& s = impl->settings;
    auto format = UInt32(num(s, AVFormatIDKey, kAudioFormatLinearPCM));
    double rate = num(s, AVSampleRateKey, 44100);
    auto channels = UInt32(num(s, AVNumberOfChannelsKey, 2));
    if (rate < 8000 || rate > 192000 || channels < 1 || channels > 2) return fail("unsupported sample rate or channel count");
    std::string path = AudioFilePathFromURL(url);
    std::string ext = lowerExtension(path);
    AudioStreamBasicDescription f;
    f.mSampleRate = rate;
    f.mChannelsPerFrame = channels;
    if (format == kAudioFormatLinearPCM) {
        auto bits = UInt32(num(s, AVLinearPCMBitDepthKey, 16));
        bool isFloat = num(s, AVLinearPCMIsFloatKey, 0) != 0;
        bool big = num(s, AVLinearPCMIsBigEndianKey, 0) != 0;
        if (ext == "caf") impl->fileType = kAudioFileCAFType;
        else if (ext == "wav") impl->fileType = kAudioFileWAVEType;
        else if (ext == "aif" || ext == "aiff") {
            impl->fileType = kAudioFileAIFFType;
            big = true;  // AIFF holds big-endian samples
        } else return fail("linear PCM records into .caf, .wav or .aiff files");
        f.mFormatID = kAudioFormatLinearPCM;
        f.mBitsPerChannel = bits;
        f.mFormatFlags = kAudioFormatFlagIsPacked | (isFloat ? kAudioFormatFlagIsFloat : kAudioFormatFlagIsSignedInteger) |
                         (big ? kAudioFormatFlagIsBigEndian : 0);
        f.mFramesPerPacket = 1;
        f.mBytesPerFrame = f.mBytesPerPacket = bits / 8 * channels;
    } else if (format == kAudioFormatMPEG4AAC) {
        if (ext == "m4a" || ext == "mp4") impl->fileType = kAudioFileM4AType;
        else if (ext == "aac") impl->fileType = kAudioFileAAC_ADTSType;
        else return fail("AAC records into .m4a, .mp4 or .aac files");
        f.mFormatID = kAudioFormatMPEG4AAC;
        f.mFramesPerPacket = 1024;
    } else {
        return fail("unsupported recording format " + FourCCString(format));
    }
    impl->fileFormat = f;
    impl->client.mFormatID = kAudioFormatLinearPCM;
    impl->client.mSampleRate = rate;
    impl->client.mChannelsPerFrame = channels;
    impl->client.mBitsPerChannel = 16;
    impl->client.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    impl->client.mFramesPerPacket = 1;
    impl->client.mBytesPerFrame = impl->client.mBytesPerPacket = 2 * channels;
    return std::make_shared<AVAudioRecorder>(path, std::move(impl));
}

AVAudioRecorder::AVAudioRecorder(std::string url, std::unique_ptr<Impl> impl) : url_(std::move(url)), impl_(std::move(impl)) {}

AVAudioRecorder::~AVAudioRecorder() {
    RunLoop::main().cancelAll(this);
    if (impl_->file) ExtAudioFileDispose(impl_->file);
}

const Json& AVAudioRecorder::settings() const { return impl_->settings; }

bool AVAudioRecorder::prepareToRecord() {
    if (impl_->prepared) return true;
    ExtAudioFileRef f = nullptr;
    if (ExtAudioFileCreateWithURL(url_, impl_->fileType, &impl_->fileFormat, nullptr, kAudioFileFlags_EraseFile, &f) != noErr) return false;
    if (ExtAudioFileSetProperty(f, kExtAudioFileProperty_ClientDataFormat, sizeof impl_->client, &impl_->client) != noErr) {
        ExtAudioFileDispose(f);
        return false;
    }
    impl_->file = f;
    impl_->prepared = true;
    impl_->framesWritten = 0;
    impl_->captureFrame = 0;
    return true;
}

bool AVAudioRecorder::record() {
    if (recording_) return true;
    if (!prepareToRecord()) return false;
    recording_ = true;
    impl_->segmentStart = Clock::uptime();
    impl_->segmentFrames = 0;
    return true;
}

bool AVAudioRecorder::recordForDuration(double seconds) {
    if (!record()) return false;
    std::weak_ptr<AVAudioRecorder> weak = std::static_pointer_cast<AVAudioRecorder>(shared_from_this());
    RunLoop::main().postAfter(seconds, [weak] {
        if (auto r = weak.lock()) r->stop();
    }, this);
    return true;
}

// Writes what was captured since the last call (the clock decides how much).
void AVAudioRecorder::pull() {
    if (!recording_ || !impl_->file) return;
    Impl& m = *impl_;
    double rate = m.fileFormat.mSampleRate;
    auto due = std::uint64_t(std::floor((Clock::uptime() - m.segmentStart) * rate + 1e-6));
    if (due <= m.segmentFrames) return;
    std::uint64_t n = due - m.segmentFrames;
    UInt32 ch = m.client.mChannelsPerFrame;
    std::vector<float> mono(4096);
    std::vector<SInt16> pcm(4096 * ch);
    while (n > 0) {
        auto chunk = UInt32(std::min<std::uint64_t>(n, 4096));
        AudioDevice::shared().readCapture(mono.data(), chunk, rate, m.captureFrame);
        for (UInt32 i = 0; i < chunk; ++i) {
            float v = std::clamp(mono[i], -1.0f, 1.0f);
            m.sumSquares += double(v) * v;
            m.peak = std::max(m.peak, double(std::fabs(v)));
            auto q = SInt16(std::lround(v * 32767.0f));
            for (UInt32 c = 0; c < ch; ++c) pcm[i * ch + c] = q;
        }
        m.meterFrames += chunk;
        AudioBufferList abl;
        abl.mBuffers[0] = AudioBuffer{ch, chunk * 2 * ch, pcm.data()};
        if (OSStatus s = ExtAudioFileWrite(m.file, chunk, &abl); s != noErr) {
            recording_ = false;
            if (auto d = delegate.lock()) d->audioRecorderEncodeErrorDidOccur(*this, NSError("NSOSStatusErrorDomain", s, "encode error"));
            return;
        }
        m.captureFrame += chunk;
        m.segmentFrames += chunk;
        m.framesWritten += chunk;
        n -= chunk;
    }
}

void AVAudioRecorder::pause() {
    pull();
    recording_ = false;
}

void AVAudioRecorder::stop() {
    RunLoop::main().cancelAll(this);
    bool wasActive = impl_->file != nullptr;
    pull();
    recording_ = false;
    if (!wasActive) return;
    OSStatus s = ExtAudioFileDispose(impl_->file);
    impl_->file = nullptr;
    impl_->prepared = false;
    finish(s == noErr);
}

void AVAudioRecorder::finish(bool ok) {
    if (auto d = delegate.lock()) d->audioRecorderDidFinishRecording(*this, ok);
}

bool AVAudioRecorder::deleteRecording() {
    if (recording_) return false;
    if (impl_->file) {
        ExtAudioFileDispose(impl_->file);
        impl_->file = nullptr;
        impl_->prepared = false;
    }
    return std::remove(url_.c_str()) == 0;
}

double AVAudioRecorder::currentTime() {
    if (!recording_) return 0;
    pull();
    return double(impl_->framesWritten) / impl_->fileFormat.mSampleRate;
}

void AVAudioRecorder::updateMeters() {
    if (!meteringEnabled) return;
    pull();
    Impl& m = *impl_;
    if (m.meterFrames == 0) return;
    m.average = meterDb(std::sqrt(m.sumSquares / double(m.meterFrames)));
    m.peakDb = meterDb(m.peak);
    m.sumSquares = m.peak = 0;
    m.meterFrames = 0;
}

float AVAudioRecorder::averagePowerForChannel(unsigned long channel) const {
    if (!meteringEnabled || channel >= impl_->fileFormat.mChannelsPerFrame) return -160;
    return impl_->average;
}

float AVAudioRecorder::peakPowerForChannel(unsigned long channel) const {
    if (!meteringEnabled || channel >= impl_->fileFormat.mChannelsPerFrame) return -160;
    return impl_->peakDb;
}
