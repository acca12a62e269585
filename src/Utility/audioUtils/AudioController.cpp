#include "src/Utility/audioUtils/AudioController.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/media/AVAudioSession.h"

#include <cmath>
#include <mutex>

namespace {
constexpr double kMonitorSampleRate = 44100.0;

// The one unit that renders: filled when the unit is set up.
struct RenderContext {
    AudioUnit unit = nullptr;
    BufferManager* bufferManager = nullptr;
    DCRejectionFilter* filter = nullptr;
    std::atomic<bool>* chainIsBeingReconstructed = nullptr;
    std::atomic<bool>* muteAudio = nullptr;
};
RenderContext gMonitorContext;

OSStatus monitorRender(void* refCon, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* timeStamp, UInt32,
                       UInt32 frames, AudioBufferList* ioData) {
    auto* context = static_cast<RenderContext*>(refCon);
    if (context->chainIsBeingReconstructed && context->chainIsBeingReconstructed->load()) return noErr;
    const OSStatus status = AudioUnitRender(context->unit, flags, timeStamp, 1, frames, ioData);
    if (ioData->mNumberBuffers > 0 && ioData->mBuffers[0].mData) {
        auto* samples = static_cast<float*>(ioData->mBuffers[0].mData);
        DCRejectionFilterProcess(*context->filter, samples, frames);
        if (context->bufferManager && context->bufferManager->displayMode == 0)
            context->bufferManager->copyAudioDataToDrawBuffer(samples, frames);
    }
    if (context->muteAudio && context->muteAudio->load()) {
        for (UInt32 i = 0; i < ioData->mNumberBuffers; ++i)
            if (ioData->mBuffers[i].mData) std::fill_n(static_cast<char*>(ioData->mBuffers[i].mData), ioData->mBuffers[i].mDataByteSize, 0);
    }
    return status;
}

AudioStreamBasicDescription monitorFormat() {
    AudioStreamBasicDescription f;
    f.mSampleRate = kMonitorSampleRate;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = 41;   // float, packed, non-interleaved
    f.mBytesPerPacket = 4;
    f.mFramesPerPacket = 1;
    f.mBytesPerFrame = 4;
    f.mChannelsPerFrame = 1;
    f.mBitsPerChannel = 32;
    return f;
}

std::mutex& monitorInstanceMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<QMAudioController>& monitorInstance() {
    static std::shared_ptr<QMAudioController> instance;
    return instance;
}
}  // namespace

void DCRejectionFilterProcess(DCRejectionFilter& filter, float* samples, UInt32 count) {
    for (UInt32 i = 0; i < count; ++i) {
        const float x = samples[i];
        const float y = x - filter.x1 + 0.975f * filter.y1;
        filter.x1 = x;
        filter.y1 = y;
        samples[i] = y;
    }
}

FFTHelper FFTHelperCreate(UInt32 maxFrames) {
    FFTHelper helper;
    helper.log2n = UInt32(std::ceil(std::log2(double(std::max<UInt32>(maxFrames, 2)))));
    helper.realp.assign(maxFrames / 2, 0);
    helper.imagp.assign(maxFrames / 2, 0);
    const std::size_t n = std::size_t(1) << helper.log2n;
    helper.cosTable.resize(n / 2);
    helper.sinTable.resize(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) {
        const double angle = -2.0 * M_PI * double(k) / double(n);
        helper.cosTable[k] = float(std::cos(angle));
        helper.sinTable[k] = float(std::sin(angle));
    }
    helper.normalizationFactor = 1.0f / float(2 * maxFrames);
    return helper;
}

BufferManager::BufferManager(UInt32 maxFramesPerSlice)
    : drawBuffers_(kNumDrawBuffers, std::vector<float>(maxFramesPerSlice, 0.0f)), fftInput_(maxFramesPerSlice, 0.0f),
      fft_(FFTHelperCreate(maxFramesPerSlice)) {}

void BufferManager::copyAudioDataToDrawBuffer(const float* data, UInt32 frames) {
    auto& newest = drawBuffers_[0];
    for (UInt32 i = 0; i < frames; ++i) {
        if (drawIndex_ + i >= kDrawLength || drawIndex_ + i >= newest.size()) {
            // Full: the older buffers move one place and writing starts again at 0.
            for (int b = kNumDrawBuffers - 1; b > 0; --b) std::swap(drawBuffers_[std::size_t(b)], drawBuffers_[std::size_t(b - 1)]);
            drawIndex_ = 0;
            frames -= i;
            data += i;
            i = 0;
        }
        drawBuffers_[0][drawIndex_ + i] = data[i];
    }
    drawIndex_ += frames;
}

// --- the unit ---

AudioController::AudioController() { setupAudioChain(); }

AudioController::~AudioController() {
    if (rioUnit_) {
        AudioOutputUnitStop(rioUnit_);
        AudioComponentInstanceDispose(rioUnit_);
    }
    if (gMonitorContext.unit == rioUnit_) gMonitorContext = RenderContext{};
}

void AudioController::setupAudioChain() {
    setupAudioSession();
    setupIOUnit();
}

void AudioController::setupAudioSession() {
    auto session = AVAudioSession::sharedInstance();
    const char* step = nullptr;
    if (!session->setCategory(AVAudioSessionCategoryPlayAndRecord)) step = "couldn't set session's audio category";
    else if (!session->setPreferredIOBufferDuration(0.005)) step = "couldn't set session's I/O buffer duration";
    else if (!session->setPreferredSampleRate(kMonitorSampleRate)) step = "couldn't set session's preferred sample rate";
    if (!step) {
        observers_.clear();
        auto& center = NSNotificationCenter::defaultCenter();
        auto bind = [this](void (AudioController::*handler)(const NSNotification&)) {
            return [this, handler](const NSNotification& n) { (this->*handler)(n); };
        };
        observers_.push_back(center.addObserver(AVAudioSessionInterruptionNotification, bind(&AudioController::handleInterruption)));
        observers_.push_back(center.addObserver(AVAudioSessionRouteChangeNotification, bind(&AudioController::handleRouteChange)));
        observers_.push_back(center.addObserver(AVAudioSessionMediaServicesWereResetNotification, bind(&AudioController::handleMediaServerReset)));
        if (!session->setActive(true)) step = "couldn't set session active";
    }
    if (step) Log::error("Error returned from setupAudioSession: %d: %s", -1, step);
}

void AudioController::setupIOUnit() {
    const char* step = nullptr;
    OSStatus status = noErr;
    auto fail = [&](OSStatus s, const char* text) {
        if (s != noErr && !step) {
            status = s;
            step = text;
        }
        return s != noErr;
    };
    AudioComponentDescription desc;
    desc.componentType = kAudioUnitType_Output;
    desc.componentSubType = kAudioUnitSubType_RemoteIO;
    desc.componentManufacturer = kAudioUnitManufacturer_Apple;
    AudioComponent component = AudioComponentFindNext(nullptr, &desc);
    do {
        if (fail(component ? AudioComponentInstanceNew(component, &rioUnit_) : kAudioUnitErr_InvalidParameter,
                 "couldn't create a new instance of AURemoteIO")) break;
        UInt32 one = 1;
        if (fail(AudioUnitSetProperty(rioUnit_, kAudioOutputUnitProperty_EnableIO, kAudioUnitScope_Input, 1, &one, sizeof one),
                 "could not enable input on AURemoteIO")) break;
        if (fail(AudioUnitSetProperty(rioUnit_, kAudioOutputUnitProperty_EnableIO, kAudioUnitScope_Output, 0, &one, sizeof one),
                 "could not enable output on AURemoteIO")) break;
        const AudioStreamBasicDescription format = monitorFormat();
        if (fail(AudioUnitSetProperty(rioUnit_, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 1, &format, sizeof format),
                 "couldn't set the input client format on AURemoteIO")) break;
        if (fail(AudioUnitSetProperty(rioUnit_, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, &format, sizeof format),
                 "couldn't set the output client format on AURemoteIO")) break;
        UInt32 maxFrames = 4096, size = sizeof maxFrames;
        if (fail(AudioUnitSetProperty(rioUnit_, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &maxFrames, size),
                 "couldn't set max frames per slice on AURemoteIO")) break;
        if (fail(AudioUnitGetProperty(rioUnit_, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &maxFrames, &size),
                 "couldn't get max frames per slice on AURemoteIO")) break;
        bufferManager_ = std::make_unique<BufferManager>(maxFrames);
        dcRejectionFilter_ = std::make_unique<DCRejectionFilter>();
        gMonitorContext.unit = rioUnit_;
        gMonitorContext.bufferManager = bufferManager_.get();
        gMonitorContext.filter = dcRejectionFilter_.get();
        gMonitorContext.chainIsBeingReconstructed = &audioChainIsBeingReconstructed;
        gMonitorContext.muteAudio = &muteAudio;
        AURenderCallbackStruct callback{monitorRender, &gMonitorContext};
        if (fail(AudioUnitSetProperty(rioUnit_, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &callback, sizeof callback),
                 "couldn't set render callback on AURemoteIO")) break;
        fail(AudioUnitInitialize(rioUnit_), "couldn't initialize AURemoteIO instance");
    } while (false);
    if (step) Log::error("Error returned from setupIOUnit: %d: %s", int(status), step);
}

OSStatus AudioController::startIOUnit() {
    const OSStatus status = rioUnit_ ? AudioOutputUnitStart(rioUnit_) : kAudioUnitErr_Uninitialized;
    if (status != noErr) Log::error("couldn't start AURemoteIO: %d", int(status));
    return status;
}

OSStatus AudioController::stopIOUnit() {
    const OSStatus status = rioUnit_ ? AudioOutputUnitStop(rioUnit_) : kAudioUnitErr_Uninitialized;
    if (status != noErr) Log::error("couldn't stop AURemoteIO: %d", int(status));
    return status;
}

double AudioController::sessionSampleRate() const { return AVAudioSession::sharedInstance()->sampleRate(); }

void AudioController::playButtonPressedSound() {}

void AudioController::handleInterruption(const NSNotification& notification) {
    const auto type = integerValue(jsonAt(notification.userInfo(), AVAudioSessionInterruptionTypeKey));
    Log::info("Session interrupted > --- %s ---\n", type == long(AVAudioSessionInterruptionType::Began) ? "Begin Interruption" : "End Interruption");
    if (type == long(AVAudioSessionInterruptionType::Began)) {
        stopIOUnit();
    } else if (type == long(AVAudioSessionInterruptionType::Ended)) {
        if (!AVAudioSession::sharedInstance()->setActive(true)) Log::error("AVAudioSession set active failed with error: %@", "activation");
        startIOUnit();
    }
}

void AudioController::handleRouteChange(const NSNotification& notification) {
    const auto reason = integerValue(jsonAt(notification.userInfo(), AVAudioSessionRouteChangeReasonKey));
    static const char* const kReasons[] = {"     ReasonUnknown", "     NewDeviceAvailable", "     OldDeviceUnavailable",
                                           "     CategoryChange", "     Override", "     ReasonUnknown", "     WakeFromSleep",
                                           "     NoSuitableRouteForCategory"};
    Log::info("Route change:");
    Log::info("%s", reason >= 0 && reason < 8 ? kReasons[reason] : "     ReasonUnknown");
    if (reason == 3) Log::info(" New Category: %@", AVAudioSession::sharedInstance()->category());
    Log::info("Previous route:\n%@", previousRouteText(notification));
}

std::string AudioController::previousRouteText(const NSNotification& notification) {
    const auto it = notification.objects.find(AVAudioSessionRouteChangePreviousRouteKey);
    const auto route = it == notification.objects.end() ? nullptr : std::dynamic_pointer_cast<AVAudioSessionRouteDescription>(it->second);
    return route ? route->description() : std::string();
}

void AudioController::disposeChain() {
    if (rioUnit_) {
        AudioOutputUnitStop(rioUnit_);
        AudioComponentInstanceDispose(rioUnit_);
        rioUnit_ = nullptr;
    }
    gMonitorContext = RenderContext{};
    bufferManager_.reset();
    dcRejectionFilter_.reset();
    audioPlayer_.reset();
}

void AudioController::handleMediaServerReset(const NSNotification&) {
    Log::info("Media server has reset");
    audioChainIsBeingReconstructed = true;
    disposeChain();
    setupAudioChain();
    startIOUnit();
    audioChainIsBeingReconstructed = false;
}

// --- the single instance ---

QMAudioController::QMAudioController() : audioController(std::make_shared<AudioController>()) {}

std::shared_ptr<QMAudioController> QMAudioController::sharedInstance() {
    std::lock_guard lock(monitorInstanceMutex());
    auto& instance = monitorInstance();
    if (!instance) instance = std::make_shared<QMAudioController>();
    return instance;
}

void QMAudioController::resetForTests() {
    std::shared_ptr<QMAudioController> old;
    {
        std::lock_guard lock(monitorInstanceMutex());
        old = std::move(monitorInstance());
    }
    if (old && old->audioController) old->audioController->stopIOUnit();
}

void QMAudioController::startIOUnit() { audioController->startIOUnit(); }
void QMAudioController::stopIOUnit() { audioController->stopIOUnit(); }
