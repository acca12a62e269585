#pragma once
// The audio session: category, options and mode, activation, preferred rate and buffer,
// record permission, output volume, the current route and its inputs, and the notices the
// system sends (interruptions, route changes, media-services resets), which tests inject.
// Also the older C-style session functions some code still calls.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/media/CoreAudioTypes.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using AVAudioSessionCategory = std::string;
using AVAudioSessionMode = std::string;
using AVAudioSessionPort = std::string;

inline const AVAudioSessionCategory AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
inline const AVAudioSessionCategory AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
inline const AVAudioSessionCategory AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
inline const AVAudioSessionCategory AVAudioSessionCategoryRecord = "AVAudioSessionCategoryRecord";
inline const AVAudioSessionCategory AVAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";
inline const AVAudioSessionCategory AVAudioSessionCategoryAudioProcessing = "AVAudioSessionCategoryAudioProcessing";
inline const AVAudioSessionCategory AVAudioSessionCategoryMultiRoute = "AVAudioSessionCategoryMultiRoute";

inline const AVAudioSessionMode AVAudioSessionModeDefault = "AVAudioSessionModeDefault";
inline const AVAudioSessionMode AVAudioSessionModeVoiceChat = "AVAudioSessionModeVoiceChat";
inline const AVAudioSessionMode AVAudioSessionModeVideoChat = "AVAudioSessionModeVideoChat";
inline const AVAudioSessionMode AVAudioSessionModeMeasurement = "AVAudioSessionModeMeasurement";
inline const AVAudioSessionMode AVAudioSessionModeMoviePlayback = "AVAudioSessionModeMoviePlayback";

inline const AVAudioSessionPort AVAudioSessionPortHeadphones = "Headphones";
inline const AVAudioSessionPort AVAudioSessionPortHeadsetMic = "MicrophoneWired";
inline const AVAudioSessionPort AVAudioSessionPortBuiltInMic = "MicrophoneBuiltIn";
inline const AVAudioSessionPort AVAudioSessionPortBuiltInSpeaker = "Speaker";
inline const AVAudioSessionPort AVAudioSessionPortBuiltInReceiver = "Receiver";
inline const AVAudioSessionPort AVAudioSessionPortBluetoothHFP = "BluetoothHFP";
inline const AVAudioSessionPort AVAudioSessionPortBluetoothA2DP = "BluetoothA2DPOutput";

enum AVAudioSessionCategoryOptions : unsigned long {
    AVAudioSessionCategoryOptionMixWithOthers = 0x1,
    AVAudioSessionCategoryOptionDuckOthers = 0x2,
    AVAudioSessionCategoryOptionAllowBluetooth = 0x4,
    AVAudioSessionCategoryOptionDefaultToSpeaker = 0x8,
};
enum AVAudioSessionSetActiveOptions : unsigned long {
    AVAudioSessionSetActiveOptionNotifyOthersOnDeactivation = 1,
};
enum class AVAudioSessionPortOverride : unsigned long { None = 0, Speaker = 0x73706b72 /* 'spkr' */ };
enum class AVAudioSessionRecordPermission : unsigned long {
    Undetermined = 0x756e6474,  // 'undt'
    Denied = 0x64656e79,        // 'deny'
    Granted = 0x67726e74,       // 'grnt'
};
enum class AVAudioSessionInterruptionType : unsigned long { Ended = 0, Began = 1 };
enum AVAudioSessionInterruptionOptions : unsigned long { AVAudioSessionInterruptionOptionShouldResume = 1 };
enum class AVAudioSessionRouteChangeReason : unsigned long {
    Unknown = 0,
    NewDeviceAvailable = 1,
    OldDeviceUnavailable = 2,
    CategoryChange = 3,
    Override = 4,
    WakeFromSleep = 6,
    NoSuitableRouteForCategory = 7,
    RouteConfigurationChange = 8,
};

// Notification names and the keys of their user information.
inline constexpr const char* AVAudioSessionInterruptionNotification = "AVAudioSessionInterruptionNotification";
inline constexpr const char* AVAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";
inline constexpr const char* AVAudioSessionMediaServicesWereLostNotification = "AVAudioSessionMediaServicesWereLostNotification";
inline constexpr const char* AVAudioSessionMediaServicesWereResetNotification = "AVAudioSessionMediaServicesWereResetNotification";
inline constexpr const char* AVAudioSessionInterruptionTypeKey = "AVAudioSessionInterruptionTypeKey";
inline constexpr const char* AVAudioSessionInterruptionOptionKey = "AVAudioSessionInterruptionOptionKey";
inline constexpr const char* AVAudioSessionRouteChangeReasonKey = "AVAudioSessionRouteChangeReasonKey";
// The previous route travels as a live object in NSNotification::objects under this key.
inline constexpr const char* AVAudioSessionRouteChangePreviousRouteKey = "AVAudioSessionRouteChangePreviousRouteKey";

class AVAudioSessionPortDescription : public Object {
public:
    AVAudioSessionPortDescription(AVAudioSessionPort type, std::string name) : portType(std::move(type)), portName(std::move(name)), UID(portType) {}
    AVAudioSessionPort portType;
    std::string portName;
    std::string UID;
};

class AVAudioSessionRouteDescription : public Object {
public:
    std::vector<std::shared_ptr<AVAudioSessionPortDescription>> inputs;
    std::vector<std::shared_ptr<AVAudioSessionPortDescription>> outputs;
    // "input: ..., output: ..." for logs.
    std::string description() const;
};

class AVAudioSession : public Object {
public:
    static std::shared_ptr<AVAudioSession> sharedInstance();

    bool setCategory(const AVAudioSessionCategory& category, NSError* outError = nullptr);
    bool setCategory(const AVAudioSessionCategory& category, unsigned long options, NSError* outError = nullptr);
    bool setCategory(const AVAudioSessionCategory& category, const AVAudioSessionMode& mode, unsigned long options,
                     NSError* outError = nullptr);
    AVAudioSessionCategory category() const;
    unsigned long categoryOptions() const;
    bool setMode(const AVAudioSessionMode& mode, NSError* outError = nullptr);
    AVAudioSessionMode mode() const;

    bool setActive(bool active, NSError* outError = nullptr);
    bool setActive(bool active, unsigned long options, NSError* outError = nullptr);
    bool isActive() const;
    bool isOtherAudioPlaying() const;

    bool setPreferredSampleRate(double rate, NSError* outError = nullptr);
    double preferredSampleRate() const;
    bool setPreferredIOBufferDuration(double seconds, NSError* outError = nullptr);
    double preferredIOBufferDuration() const;
    double sampleRate() const;         // what the hardware runs at
    double IOBufferDuration() const;
    long inputNumberOfChannels() const { return 1; }
    long outputNumberOfChannels() const { return 2; }

    AVAudioSessionRecordPermission recordPermission() const;
    // The answer comes on the main queue; an undetermined permission asks the user once
    // (tests decide the answer with setRecordPermissionAnswerForTests).
    void requestRecordPermission(std::function<void(bool granted)> response);

    float outputVolume() const;
    std::shared_ptr<AVAudioSessionRouteDescription> currentRoute() const;
    std::vector<std::shared_ptr<AVAudioSessionPortDescription>> availableInputs() const;
    bool overrideOutputAudioPort(AVAudioSessionPortOverride portOverride, NSError* outError = nullptr);
    bool setPreferredInput(const std::shared_ptr<AVAudioSessionPortDescription>& input, NSError* outError = nullptr);

    // ---- tests: the system's side ----
    void resetForTests();
    void setRecordPermissionForTests(AVAudioSessionRecordPermission permission);
    void setRecordPermissionAnswerForTests(bool grant);
    // Sets the volume and tells "outputVolume" observers (block called with the new value).
    void setOutputVolumeForTests(float volume);
    [[nodiscard]] std::shared_ptr<void> observeOutputVolume(std::function<void(float)> block);
    // Plugs or unplugs a wired headset or a Bluetooth device, posting the route change.
    void setHeadphonesPluggedForTests(bool plugged);
    void setBluetoothConnectedForTests(bool connected);
    // A phone call or an alarm: posts the interruption notice (deactivating on begin).
    void injectInterruption(AVAudioSessionInterruptionType type, bool shouldResume = true);
    void injectMediaServicesReset();
    // Makes activation fail (another app holds the audio), as a phone call does.
    void setActivationFailsForTests(bool fails);

private:
    std::shared_ptr<AVAudioSessionRouteDescription> routeLocked() const;
    void postRouteChange(AVAudioSessionRouteChangeReason reason, std::shared_ptr<AVAudioSessionRouteDescription> previous);
    mutable std::mutex mutex_;
    AVAudioSessionCategory category_ = AVAudioSessionCategorySoloAmbient;
    AVAudioSessionMode mode_ = AVAudioSessionModeDefault;
    unsigned long options_ = 0;
    bool active_ = false;
    double preferredRate_ = 0, preferredBuffer_ = 0;
    AVAudioSessionRecordPermission permission_ = AVAudioSessionRecordPermission::Undetermined;
    bool permissionAnswer_ = true;
    float volume_ = 0.5f;
    bool headphones_ = false, bluetooth_ = false;
    AVAudioSessionPortOverride override_ = AVAudioSessionPortOverride::None;
    bool activationFails_ = false;
    struct VolumeObserver {
        std::function<void(float)> block;
    };
    std::vector<std::weak_ptr<VolumeObserver>> volumeObservers_;
};

// ---- the older C session interface ----
using AudioSessionPropertyID = UInt32;
inline constexpr AudioSessionPropertyID kAudioSessionProperty_AudioCategory = FourCC("acat");
inline constexpr AudioSessionPropertyID kAudioSessionProperty_OverrideAudioRoute = FourCC("ovrd");
inline constexpr AudioSessionPropertyID kAudioSessionProperty_AudioRouteChange = FourCC("roch");
inline constexpr AudioSessionPropertyID kAudioSessionProperty_CurrentHardwareOutputVolume = FourCC("chov");
inline constexpr AudioSessionPropertyID kAudioSessionProperty_OverrideCategoryDefaultToSpeaker = FourCC("cspk");
inline constexpr UInt32 kAudioSessionCategory_AmbientSound = FourCC("ambi");
inline constexpr UInt32 kAudioSessionCategory_SoloAmbientSound = FourCC("solo");
inline constexpr UInt32 kAudioSessionCategory_MediaPlayback = FourCC("medi");
inline constexpr UInt32 kAudioSessionCategory_RecordAudio = FourCC("reca");
inline constexpr UInt32 kAudioSessionCategory_PlayAndRecord = FourCC("plar");
inline constexpr UInt32 kAudioSessionOverrideAudioRoute_None = 0;
inline constexpr UInt32 kAudioSessionOverrideAudioRoute_Speaker = FourCC("spkr");
inline constexpr OSStatus kAudioSessionUnsupportedPropertyError = static_cast<OSStatus>(FourCC("pty?"));
// The route-change listener receives a pointer to this as its data.
struct AudioSessionRouteChangeInfo {
    UInt32 reason = 0;              // "OutputDeviceDidChange_Reason"
    std::string oldRoute;           // "OutputDeviceDidChange_OldRoute", e.g. "Headphone"
};
using AudioSessionPropertyListener = void (*)(void* clientData, AudioSessionPropertyID id, UInt32 dataSize, const void* data);

OSStatus AudioSessionSetProperty(AudioSessionPropertyID id, UInt32 dataSize, const void* data);
OSStatus AudioSessionGetProperty(AudioSessionPropertyID id, UInt32* ioDataSize, void* outData);
OSStatus AudioSessionSetActive(Boolean active);
OSStatus AudioSessionAddPropertyListener(AudioSessionPropertyID id, AudioSessionPropertyListener proc, void* clientData);
OSStatus AudioSessionRemovePropertyListenerWithUserData(AudioSessionPropertyID id, AudioSessionPropertyListener proc,
                                                        void* clientData);
