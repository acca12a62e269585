#include "platform/media/AVAudioSession.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AudioDevice.h"

#include <algorithm>

namespace {

bool records(const AVAudioSessionCategory& c) {
    return c == AVAudioSessionCategoryRecord || c == AVAudioSessionCategoryPlayAndRecord || c == AVAudioSessionCategoryMultiRoute;
}

bool knownCategory(const AVAudioSessionCategory& c) {
    return c == AVAudioSessionCategoryAmbient || c == AVAudioSessionCategorySoloAmbient || c == AVAudioSessionCategoryPlayback ||
           c == AVAudioSessionCategoryRecord || c == AVAudioSessionCategoryPlayAndRecord ||
           c == AVAudioSessionCategoryAudioProcessing || c == AVAudioSessionCategoryMultiRoute;
}

NSError sessionError(long code, const std::string& text) { return NSError("NSOSStatusErrorDomain", code, text); }

struct Listener {
    AudioSessionPropertyID id;
    AudioSessionPropertyListener proc;
    void* clientData;
};
std::mutex listenersMutex;
std::vector<Listener>& listeners() {
    static auto* l = new std::vector<Listener>();
    return *l;
}

}  // namespace

std::string AVAudioSessionRouteDescription::description() const {
    std::string s = "input:";
    for (auto& p : inputs) s += " " + p->portType;
    s += ", output:";
    for (auto& p : outputs) s += " " + p->portType;
    return s;
}

std::shared_ptr<AVAudioSession> AVAudioSession::sharedInstance() {
    static auto* session = new std::shared_ptr<AVAudioSession>(std::make_shared<AVAudioSession>());
    return *session;
}

bool AVAudioSession::setCategory(const AVAudioSessionCategory& category, NSError* outError) {
    return setCategory(category, AVAudioSessionModeDefault, 0, outError);
}

bool AVAudioSession::setCategory(const AVAudioSessionCategory& category, unsigned long options, NSError* outError) {
    return setCategory(category, mode(), options, outError);
}

bool AVAudioSession::setCategory(const AVAudioSessionCategory& category, const AVAudioSessionMode& mode, unsigned long options,
                                 NSError* outError) {
    if (!knownCategory(category)) {
        if (outError) *outError = sessionError(-50, "unknown audio session category");
        return false;
    }
    // Mixing and ducking apply to categories that may play alongside other audio only.
    if ((options & (AVAudioSessionCategoryOptionMixWithOthers | AVAudioSessionCategoryOptionDuckOthers)) &&
        category != AVAudioSessionCategoryPlayback && category != AVAudioSessionCategoryPlayAndRecord &&
        category != AVAudioSessionCategoryAmbient && category != AVAudioSessionCategoryMultiRoute) {
        if (outError) *outError = sessionError(-50, "option not allowed for this category");
        return false;
    }
    std::shared_ptr<AVAudioSessionRouteDescription> previous;
    bool changed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        changed = category_ != category;
        previous = routeLocked();
        category_ = category;
        mode_ = mode.empty() ? AVAudioSessionModeDefault : mode;
        options_ = options;
    }
    if (changed) {
        std::weak_ptr<AVAudioSession> weak = std::static_pointer_cast<AVAudioSession>(shared_from_this());
        RunLoop::main().post([weak, previous] {
            if (auto s = weak.lock()) s->postRouteChange(AVAudioSessionRouteChangeReason::CategoryChange, previous);
        });
    }
    return true;
}

AVAudioSessionCategory AVAudioSession::category() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return category_;
}

unsigned long AVAudioSession::categoryOptions() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return options_;
}

bool AVAudioSession::setMode(const AVAudioSessionMode& mode, NSError*) {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = mode;
    return true;
}

AVAudioSessionMode AVAudioSession::mode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mode_;
}

bool AVAudioSession::setActive(bool active, NSError* outError) { return setActive(active, 0, outError); }

bool AVAudioSession::setActive(bool active, unsigned long, NSError* outError) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (active && activationFails_) {
        // '!int': the session cannot start while another app holds the audio.
        if (outError) *outError = sessionError(561015905, "Session activation failed");
        return false;
    }
    active_ = active;
    return true;
}

bool AVAudioSession::isActive() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return active_;
}

bool AVAudioSession::isOtherAudioPlaying() const { return false; }

bool AVAudioSession::setPreferredSampleRate(double rate, NSError* outError) {
    if (rate < 0) {
        if (outError) *outError = sessionError(-50, "bad sample rate");
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    preferredRate_ = rate;
    return true;
}

double AVAudioSession::preferredSampleRate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return preferredRate_;
}

bool AVAudioSession::setPreferredIOBufferDuration(double seconds, NSError* outError) {
    if (seconds < 0) {
        if (outError) *outError = sessionError(-50, "bad buffer duration");
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    preferredBuffer_ = seconds;
    return true;
}

double AVAudioSession::preferredIOBufferDuration() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return preferredBuffer_;
}

double AVAudioSession::sampleRate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The hardware runs at 44.1 or 48 kHz; it takes the preferred one of those.
    return preferredRate_ == 48000 ? 48000 : 44100;
}

double AVAudioSession::IOBufferDuration() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Whole hardware slices of at least 64 frames.
    double rate = preferredRate_ == 48000 ? 48000 : 44100;
    double want = preferredBuffer_ > 0 ? preferredBuffer_ : 0.023;
    double frames = std::max(64.0, std::round(want * rate));
    return frames / rate;
}

AVAudioSessionRecordPermission AVAudioSession::recordPermission() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return permission_;
}

void AVAudioSession::requestRecordPermission(std::function<void(bool)> response) {
    bool granted;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (permission_ == AVAudioSessionRecordPermission::Undetermined)
            permission_ = permissionAnswer_ ? AVAudioSessionRecordPermission::Granted : AVAudioSessionRecordPermission::Denied;
        granted = permission_ == AVAudioSessionRecordPermission::Granted;
    }
    AudioDevice::shared().setCaptureAllowed(granted);
    if (response) RunLoop::main().post([response, granted] { response(granted); });
}

float AVAudioSession::outputVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return volume_;
}

std::shared_ptr<AVAudioSessionRouteDescription> AVAudioSession::routeLocked() const {
    auto r = std::make_shared<AVAudioSessionRouteDescription>();
    bool rec = records(category_);
    bool hfpAllowed = category_ == AVAudioSessionCategoryPlayAndRecord && (options_ & AVAudioSessionCategoryOptionAllowBluetooth);
    if (bluetooth_ && (!rec || hfpAllowed)) {
        r->outputs.push_back(std::make_shared<AVAudioSessionPortDescription>(
            rec ? AVAudioSessionPortBluetoothHFP : AVAudioSessionPortBluetoothA2DP, "Bluetooth"));
    } else if (headphones_ && override_ != AVAudioSessionPortOverride::Speaker) {
        r->outputs.push_back(std::make_shared<AVAudioSessionPortDescription>(AVAudioSessionPortHeadphones, "Headphones"));
    } else if (category_ == AVAudioSessionCategoryPlayAndRecord && !(options_ & AVAudioSessionCategoryOptionDefaultToSpeaker) &&
               override_ != AVAudioSessionPortOverride::Speaker) {
        r->outputs.push_back(std::make_shared<AVAudioSessionPortDescription>(AVAudioSessionPortBuiltInReceiver, "Receiver"));
    } else if (category_ != AVAudioSessionCategoryRecord) {
        r->outputs.push_back(std::make_shared<AVAudioSessionPortDescription>(AVAudioSessionPortBuiltInSpeaker, "Speaker"));
    }
    if (rec) {
        if (bluetooth_ && hfpAllowed)
            r->inputs.push_back(std::make_shared<AVAudioSessionPortDescription>(AVAudioSessionPortBluetoothHFP, "Bluetooth"));
        else if (headphones_)
            r->inputs.push_back(std::make_shared<AVAudioSessionPortDescription>(AVAudioSessionPortHeadsetMic, "Headset Microphone"));
        else
            r->inputs.push_back(std::make_shared<AVAudioSessionPortDescription>(AVAudioSessionPortBuiltInMic, "iPhone Microphone"));
    }
    return r;
}

std::shared_ptr<AVAudioSessionRouteDescription> AVAudioSession::currentRoute() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return routeLocked();
}

std::vector<std::shared_ptr<AVAudioSessionPortDescription>> AVAudioSession::availableInputs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::shared_ptr<AVAudioSessionPortDescription>> in{
        std::make_shared<AVAudioSessionPortDescription>(AVAudioSessionPortBuiltInMic, "iPhone Microphone")};
    if (headphones_) in.push_back(std::make_shared<AVAudioSessionPortDescription>(AVAudioSessionPortHeadsetMic, "Headset Microphone"));
    if (bluetooth_) in.push_back(std::make_shared<AVAudioSessionPortDescription>(AVAudioSessionPortBluetoothHFP, "Bluetooth"));
    return in;
}

bool AVAudioSession::overrideOutputAudioPort(AVAudioSessionPortOverride portOverride, NSError* outError) {
    std::shared_ptr<AVAudioSessionRouteDescription> previous;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (portOverride == AVAudioSessionPortOverride::Speaker && category_ != AVAudioSessionCategoryPlayAndRecord) {
            if (outError) *outError = sessionError(-50, "the speaker override needs the play-and-record category");
            return false;
        }
        if (override_ == portOverride) return true;
        previous = routeLocked();
        override_ = portOverride;
    }
    postRouteChange(AVAudioSessionRouteChangeReason::Override, previous);
    return true;
}

bool AVAudioSession::setPreferredInput(const std::shared_ptr<AVAudioSessionPortDescription>&, NSError*) { return true; }

void AVAudioSession::postRouteChange(AVAudioSessionRouteChangeReason reason, std::shared_ptr<AVAudioSessionRouteDescription> previous) {
    NSNotification n;
    n.name = AVAudioSessionRouteChangeNotification;
    n.object = shared_from_this();
    n.userInfoPtr = std::make_shared<const Json>(Json{{AVAudioSessionRouteChangeReasonKey, static_cast<unsigned long>(reason)}});
    n.objects[AVAudioSessionRouteChangePreviousRouteKey] = previous;
    NSNotificationCenter::defaultCenter().post(n);
    // The older interface hears it too, with the old output's name.
    AudioSessionRouteChangeInfo info;
    info.reason = UInt32(reason);
    if (previous && !previous->outputs.empty()) {
        const auto& t = previous->outputs[0]->portType;
        info.oldRoute = t == AVAudioSessionPortHeadphones ? "Headphone" : t == AVAudioSessionPortBuiltInReceiver ? "Receiver" : t;
    }
    std::vector<Listener> copy;
    {
        std::lock_guard<std::mutex> lock(listenersMutex);
        copy = listeners();
    }
    for (auto& l : copy)
        if (l.id == kAudioSessionProperty_AudioRouteChange && l.proc) l.proc(l.clientData, l.id, sizeof info, &info);
}

void AVAudioSession::resetForTests() {
    AudioDevice::shared().setCaptureAllowed(true);
    std::lock_guard<std::mutex> lock(mutex_);
    category_ = AVAudioSessionCategorySoloAmbient;
    mode_ = AVAudioSessionModeDefault;
    options_ = 0;
    active_ = false;
    preferredRate_ = preferredBuffer_ = 0;
    permission_ = AVAudioSessionRecordPermission::Undetermined;
    permissionAnswer_ = true;
    volume_ = 0.5f;
    headphones_ = bluetooth_ = false;
    override_ = AVAudioSessionPortOverride::None;
    activationFails_ = false;
}

void AVAudioSession::setRecordPermissionForTests(AVAudioSessionRecordPermission permission) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        permission_ = permission;
    }
    // A refused microphone records silence.
    AudioDevice::shared().setCaptureAllowed(permission != AVAudioSessionRecordPermission::Denied);
}

void AVAudioSession::setRecordPermissionAnswerForTests(bool grant) {
    std::lock_guard<std::mutex> lock(mutex_);
    permissionAnswer_ = grant;
}

void AVAudioSession::setOutputVolumeForTests(float volume) {
    std::vector<std::shared_ptr<VolumeObserver>> live;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        for (auto& w : volumeObservers_)
            if (auto o = w.lock()) live.push_back(o);
    }
    for (auto& o : live)
        if (o->block) o->block(volume);
}

std::shared_ptr<void> AVAudioSession::observeOutputVolume(std::function<void(float)> block) {
    auto o = std::make_shared<VolumeObserver>(VolumeObserver{std::move(block)});
    std::lock_guard<std::mutex> lock(mutex_);
    volumeObservers_.erase(std::remove_if(volumeObservers_.begin(), volumeObservers_.end(), [](auto& w) { return w.expired(); }),
                           volumeObservers_.end());
    volumeObservers_.push_back(o);
    return o;
}

void AVAudioSession::setHeadphonesPluggedForTests(bool plugged) {
    std::shared_ptr<AVAudioSessionRouteDescription> previous;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (headphones_ == plugged) return;
        previous = routeLocked();
        headphones_ = plugged;
    }
    postRouteChange(plugged ? AVAudioSessionRouteChangeReason::NewDeviceAvailable : AVAudioSessionRouteChangeReason::OldDeviceUnavailable,
                    previous);
}

void AVAudioSession::setBluetoothConnectedForTests(bool connected) {
    std::shared_ptr<AVAudioSessionRouteDescription> previous;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (bluetooth_ == connected) return;
        previous = routeLocked();
        bluetooth_ = connected;
    }
    postRouteChange(connected ? AVAudioSessionRouteChangeReason::NewDeviceAvailable : AVAudioSessionRouteChangeReason::OldDeviceUnavailable,
                    previous);
}

void AVAudioSession::injectInterruption(AVAudioSessionInterruptionType type, bool shouldResume) {
    if (type == AVAudioSessionInterruptionType::Began) {
        std::lock_guard<std::mutex> lock(mutex_);
        active_ = false;
    }
    Json info{{AVAudioSessionInterruptionTypeKey, static_cast<unsigned long>(type)}};
    if (type == AVAudioSessionInterruptionType::Ended)
        info[AVAudioSessionInterruptionOptionKey] = shouldResume ? 1UL : 0UL;
    NSNotificationCenter::defaultCenter().post(AVAudioSessionInterruptionNotification, shared_from_this(), info);
}

void AVAudioSession::injectMediaServicesReset() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        active_ = false;
    }
    NSNotificationCenter::defaultCenter().post(AVAudioSessionMediaServicesWereLostNotification, shared_from_this());
    NSNotificationCenter::defaultCenter().post(AVAudioSessionMediaServicesWereResetNotification, shared_from_this());
}

void AVAudioSession::setActivationFailsForTests(bool fails) {
    std::lock_guard<std::mutex> lock(mutex_);
    activationFails_ = fails;
}

// ---- the older C interface ----------------------------------------------------------------

OSStatus AudioSessionSetProperty(AudioSessionPropertyID id, UInt32 dataSize, const void* data) {
    if (!data || dataSize < sizeof(UInt32)) return kAudio_ParamError;
    UInt32 v = *static_cast<const UInt32*>(data);
    auto session = AVAudioSession::sharedInstance();
    if (id == kAudioSessionProperty_AudioCategory) {
        AVAudioSessionCategory c = v == kAudioSessionCategory_AmbientSound      ? AVAudioSessionCategoryAmbient
                                   : v == kAudioSessionCategory_SoloAmbientSound ? AVAudioSessionCategorySoloAmbient
                                   : v == kAudioSessionCategory_MediaPlayback    ? AVAudioSessionCategoryPlayback
                                   : v == kAudioSessionCategory_RecordAudio      ? AVAudioSessionCategoryRecord
                                   : v == kAudioSessionCategory_PlayAndRecord    ? AVAudioSessionCategoryPlayAndRecord
                                                                                 : std::string();
        return session->setCategory(c, session->categoryOptions()) ? noErr : kAudio_ParamError;
    }
    if (id == kAudioSessionProperty_OverrideAudioRoute) {
        auto o = v == kAudioSessionOverrideAudioRoute_Speaker ? AVAudioSessionPortOverride::Speaker : AVAudioSessionPortOverride::None;
        // The old interface let any category ask for the speaker; where it cannot apply it is kept quietly.
        session->overrideOutputAudioPort(o);
        return noErr;
    }
    if (id == kAudioSessionProperty_OverrideCategoryDefaultToSpeaker) {
        unsigned long opts = session->categoryOptions();
        opts = v ? (opts | AVAudioSessionCategoryOptionDefaultToSpeaker) : (opts & ~0x8UL);
        session->setCategory(session->category(), opts);
        return noErr;
    }
    return kAudioSessionUnsupportedPropertyError;
}

OSStatus AudioSessionGetProperty(AudioSessionPropertyID id, UInt32* ioDataSize, void* outData) {
    if (!ioDataSize || !outData) return kAudio_ParamError;
    if (id == kAudioSessionProperty_CurrentHardwareOutputVolume && *ioDataSize >= sizeof(Float32)) {
        *static_cast<Float32*>(outData) = AVAudioSession::sharedInstance()->outputVolume();
        *ioDataSize = sizeof(Float32);
        return noErr;
    }
    return kAudioSessionUnsupportedPropertyError;
}

OSStatus AudioSessionSetActive(Boolean active) { return AVAudioSession::sharedInstance()->setActive(active) ? noErr : kAudio_ParamError; }

OSStatus AudioSessionAddPropertyListener(AudioSessionPropertyID id, AudioSessionPropertyListener proc, void* clientData) {
    if (!proc) return kAudio_ParamError;
    std::lock_guard<std::mutex> lock(listenersMutex);
    listeners().push_back(Listener{id, proc, clientData});
    return noErr;
}

OSStatus AudioSessionRemovePropertyListenerWithUserData(AudioSessionPropertyID id, AudioSessionPropertyListener proc, void* clientData) {
    std::lock_guard<std::mutex> lock(listenersMutex);
    auto& l = listeners();
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Listener& x) { return x.id == id && x.proc == proc && x.clientData == clientData; }),
            l.end());
    return noErr;
}
