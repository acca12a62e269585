#pragma once
// The call kit's media layer: audio input and output, cameras and video renders. Renders are
// keyed by the view they draw into (an opaque handle). Its notices go to the default
// notification centre on the main queue.
#include "platform/graphics/CGImage.h"

#include <string>
#include <vector>

inline constexpr const char* ZmfAudioOutputDidStart = "ZmfAudioOutputDidStart";
inline constexpr const char* ZmfAudioInterrupted = "ZmfAudioInterrupted";
inline constexpr const char* ZmfAudioDidResume = "ZmfAudioDidResume";
inline constexpr const char* ZmfAudioErrorOccurred = "ZmfAudioErrorOccurred";
// Posted when a running render first has a source to draw; "Window" carries the render view
// (its address as a number, ZmfWindowOf).
inline constexpr const char* ZmfVideoRenderDidStarte = "ZmfVideoRenderDidStarte";
inline constexpr const char* ZmfWindow = "Window";

int Zmf_AudioInitialize();
int Zmf_VideoInitialize();
int Zmf_AudioSessionSetMode(int mode);
// Rate and channels 0 take the device's own; `aec` asks the device for its echo cancelling (the
// "VoiceIO" unit does it, the kit cancels echo itself otherwise) and `agc` for gain control.
int Zmf_AudioInputStart(const std::string& inputId, int sampleRate, int channels, bool aec, bool agc);
int Zmf_AudioInputStopAll();
int Zmf_AudioOutputStart(const std::string& outputId, int sampleRate, int channels);
int Zmf_AudioOutputStopAll();
// The device's cameras, by the ids the capture operations take.
inline constexpr const char* ZmfVideoCaptureFront = "Front Camera";
inline constexpr const char* ZmfVideoCaptureBack = "Back Camera";
// What the capture delivers by default.
struct MdmCaptureParms {
    int width = 0, height = 0, frameRate = 0;
};
int MdmGetCaptureParms(MdmCaptureParms* parms);
int Zmf_VideoCaptureStart(const std::string& captureId, int width, int height, int frameRate);
int Zmf_VideoCaptureStopAll();
// How a render draws into its view (Zmf_VideoRenderStart): the view draws its sources itself.
// Any other kind is refused.
inline constexpr int ZmfRenderView = 1;
// How a source fills its part of the view (Zmf_VideoRenderAdd), the picture's shape kept either
// way: FullScreen covers the part and cuts what overflows; Auto does so while the picture and
// the part are both upright or both lying, and otherwise shows the whole picture with bars.
inline constexpr int ZmfRenderFullScreen = 0;
inline constexpr int ZmfRenderAuto = 1;
int Zmf_VideoRenderAdd(const void* view, const std::string& renderId, int zorder, int mode);
int Zmf_VideoRenderRemoveAll(const void* view);
int Zmf_VideoRenderStart(const void* view, int mode);
int Zmf_VideoRenderStop(const void* view);
int Zmf_VideoRenderFreeze(const void* view, bool freeze);
int Zmf_VideoRenderEffect(const void* view, const std::string& renderId, int effect, const std::string& text);
int Zmf_VideoRenderMatch(const void* view, const std::string& renderId);
int Zmf_VideoRenderRotate(const void* view, int angle);
int Zmf_VideoRenderReplace(const void* view, const std::string& oldRenderId, const std::string& newRenderId);

// A call's remote video: the far end's pictures arrive under the call's render id, and a render
// drawing that source shows the latest.
void Zmf_VideoSourcePutFrame(const std::string& source, CGImageRef frame);
CGImageRef Zmf_VideoSourceFrame(const std::string& source);   // null before the first picture
int Zmf_VideoSourceFrameCount(const std::string& source);
void Zmf_VideoSourceRemove(const std::string& source);

// What the media layer is doing (tests and diagnostics).
// The next `count` audio input starts fail (a device taken by another application).
void Zmf_FailNextAudioStarts(int count);
bool Zmf_AudioInputRunning();
// The running audio input's start, as it was asked for (empty device when none runs).
struct ZmfAudioInputStart {
    std::string device;
    int sampleRate = 0, channels = 0;
    bool aec = false, agc = false;
};
ZmfAudioInputStart Zmf_AudioInputStarted();
bool Zmf_AudioOutputRunning();
std::vector<std::string> Zmf_VideoCapturesRunning();
std::vector<std::string> Zmf_VideoRenderSources(const void* view);
// The fill mode a source was added with (ZmfRenderFullScreen when the view does not draw it).
int Zmf_VideoRenderSourceMode(const void* view, const std::string& renderId);
// The kind the view's render was started with; 0 when it is not running.
int Zmf_VideoRenderModeOf(const void* view);
bool Zmf_VideoRenderIsRunning(const void* view);
bool Zmf_VideoRenderIsFrozen(const void* view);
int Zmf_VideoRenderEffectOf(const void* view);   // the last effect set, 0 for none
int Zmf_VideoRenderAngle(const void* view);
int Zmf_AudioSessionMode();
// How a render view travels in the notices' information.
inline unsigned long long ZmfWindowOf(const void* view) { return reinterpret_cast<unsigned long long>(view); }
