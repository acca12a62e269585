#include "platform/sdk/callkit/Zmf.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/callkit/ZmfView.h"

#include <map>
#include <mutex>
#include <set>

namespace {

struct Render {
    std::vector<std::string> sources;
    std::map<std::string, int> fill;   // the fill mode of each source
    int kind = 0;                      // what the render was started as
    bool running = false;
    bool frozen = false;
    bool announced = false;   // the did-start notice went out for this start
    int angle = 0;
    int effect = 0;
};

struct Media {
    std::mutex mutex;
    bool audioReady = false, videoReady = false;
    int sessionMode = 0;
    std::string input, output;
    ZmfAudioInputStart inputStart;
    std::set<std::string> captures;
    std::map<const void*, Render> renders;
    int failAudioStarts = 0;   // the next audio input starts that fail (test handle)
    struct Source {
        CGImageRef frame;
        int count = 0;
    };
    std::map<std::string, Source> sources;   // remote video by render id
};

Media& media() {
    static Media m;
    return m;
}

void notice(const char* name) {
    std::string n = name;
    RunLoop::main().post([n] { NSNotificationCenter::defaultCenter().post(n); });
}

// Called with the media lock held: a running render with something to draw says so once.
void announceRender(const void* view, Render& r) {
    if (!r.running || r.sources.empty() || r.announced) return;
    r.announced = true;
    const auto window = ZmfWindowOf(view);
    RunLoop::main().post([window] {
        NSNotificationCenter::defaultCenter().post(ZmfVideoRenderDidStarte, nullptr, Json{{ZmfWindow, window}});
    });
}

}  // namespace

int Zmf_AudioInitialize() {
    std::lock_guard lock(media().mutex);
    media().audioReady = true;
    return 0;
}

int Zmf_VideoInitialize() {
    std::lock_guard lock(media().mutex);
    media().videoReady = true;
    return 0;
}

int Zmf_AudioSessionSetMode(int mode) {
    std::lock_guard lock(media().mutex);
    media().sessionMode = mode;
    return 0;
}

int Zmf_AudioInputStart(const std::string& inputId, int sampleRate, int channels, bool aec, bool agc) {
    // 0 asks for the device's own rate and channel count.
    if (sampleRate < 0 || channels < 0) return -1;
    std::lock_guard lock(media().mutex);
    if (!media().audioReady || media().failAudioStarts > 0) {
        if (media().failAudioStarts > 0) --media().failAudioStarts;
        return -1;
    }
    media().input = inputId.empty() ? "default" : inputId;
    media().inputStart = ZmfAudioInputStart{media().input, sampleRate, channels, aec, agc};
    return 0;
}

int Zmf_AudioInputStopAll() {
    std::lock_guard lock(media().mutex);
    media().input.clear();
    media().inputStart = {};
    return 0;
}

int Zmf_AudioOutputStart(const std::string& outputId, int sampleRate, int channels) {
    if (sampleRate < 0 || channels < 0) return -1;
    {
        std::lock_guard lock(media().mutex);
        if (!media().audioReady) return -1;
        media().output = outputId.empty() ? "default" : outputId;
    }
    notice(ZmfAudioOutputDidStart);
    return 0;
}

int Zmf_AudioOutputStopAll() {
    std::lock_guard lock(media().mutex);
    media().output.clear();
    return 0;
}

int Zmf_VideoCaptureStart(const std::string& captureId, int width, int height, int frameRate) {
    if (captureId.empty() || width <= 0 || height <= 0 || frameRate <= 0) return -1;
    std::lock_guard lock(media().mutex);
    if (!media().videoReady) return -1;
    media().captures.insert(captureId);
    return 0;
}

int Zmf_VideoCaptureStopAll() {
    std::lock_guard lock(media().mutex);
    media().captures.clear();
    return 0;
}

int Zmf_VideoRenderAdd(const void* view, const std::string& renderId, int, int mode) {
    if (!view || renderId.empty() || (mode != ZmfRenderFullScreen && mode != ZmfRenderAuto)) return -1;
    std::lock_guard lock(media().mutex);
    auto& r = media().renders[view];
    r.sources.push_back(renderId);
    r.fill[renderId] = mode;
    announceRender(view, r);
    return 0;
}

int Zmf_VideoRenderRemoveAll(const void* view) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    if (it == media().renders.end()) return -1;
    it->second.sources.clear();
    it->second.fill.clear();
    it->second.announced = false;
    return 0;
}

int Zmf_VideoRenderStart(const void* view, int mode) {
    if (!view || mode != ZmfRenderView) return -1;
    std::lock_guard lock(media().mutex);
    auto& r = media().renders[view];
    r.running = true;
    r.kind = mode;
    announceRender(view, r);
    return 0;
}

int Zmf_VideoRenderStop(const void* view) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    if (it == media().renders.end()) return -1;
    media().renders.erase(it);
    return 0;
}

int Zmf_VideoRenderFreeze(const void* view, bool freeze) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    if (it == media().renders.end()) return -1;
    it->second.frozen = freeze;
    return 0;
}

int Zmf_VideoRenderEffect(const void* view, const std::string& renderId, int effect, const std::string&) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    if (it == media().renders.end()) return -1;
    const auto& s = it->second.sources;
    if (std::find(s.begin(), s.end(), renderId) == s.end()) return -1;
    it->second.effect = effect;
    return 0;
}

int Zmf_VideoRenderMatch(const void* view, const std::string& renderId) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    if (it == media().renders.end()) return -1;
    const auto& s = it->second.sources;
    return std::find(s.begin(), s.end(), renderId) == s.end() ? -1 : 0;
}

int Zmf_VideoRenderRotate(const void* view, int angle) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    if (it == media().renders.end()) return -1;
    it->second.angle = angle;
    return 0;
}

int Zmf_VideoRenderReplace(const void* view, const std::string& oldRenderId, const std::string& newRenderId) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    if (it == media().renders.end() || newRenderId.empty()) return -1;
    auto& r = it->second;
    for (auto& s : r.sources)
        if (s == oldRenderId) {
            s = newRenderId;
            const int mode = r.fill[oldRenderId];
            r.fill.erase(oldRenderId);
            r.fill[newRenderId] = mode;
            return 0;
        }
    return -1;
}

bool Zmf_AudioInputRunning() {
    std::lock_guard lock(media().mutex);
    return !media().input.empty();
}

ZmfAudioInputStart Zmf_AudioInputStarted() {
    std::lock_guard lock(media().mutex);
    return media().inputStart;
}

bool Zmf_AudioOutputRunning() {
    std::lock_guard lock(media().mutex);
    return !media().output.empty();
}

std::vector<std::string> Zmf_VideoCapturesRunning() {
    std::lock_guard lock(media().mutex);
    return {media().captures.begin(), media().captures.end()};
}

std::vector<std::string> Zmf_VideoRenderSources(const void* view) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    return it == media().renders.end() ? std::vector<std::string>{} : it->second.sources;
}

int Zmf_VideoRenderSourceMode(const void* view, const std::string& renderId) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    if (it == media().renders.end()) return ZmfRenderFullScreen;
    auto mode = it->second.fill.find(renderId);
    return mode == it->second.fill.end() ? ZmfRenderFullScreen : mode->second;
}

int Zmf_VideoRenderModeOf(const void* view) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    return it == media().renders.end() || !it->second.running ? 0 : it->second.kind;
}

bool Zmf_VideoRenderIsRunning(const void* view) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    return it != media().renders.end() && it->second.running;
}

bool Zmf_VideoRenderIsFrozen(const void* view) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    return it != media().renders.end() && it->second.frozen;
}

int Zmf_VideoRenderEffectOf(const void* view) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    return it == media().renders.end() ? 0 : it->second.effect;
}

int Zmf_VideoRenderAngle(const void* view) {
    std::lock_guard lock(media().mutex);
    auto it = media().renders.find(view);
    return it == media().renders.end() ? 0 : it->second.angle;
}

int Zmf_AudioSessionMode() {
    std::lock_guard lock(media().mutex);
    return media().sessionMode;
}

void Zmf_FailNextAudioStarts(int count) {
    std::lock_guard lock(media().mutex);
    media().failAudioStarts = count;
}

int MdmGetCaptureParms(MdmCaptureParms* parms) {
    if (!parms) return -1;
    *parms = MdmCaptureParms{1280, 720, 30};
    return 0;
}

void Zmf_VideoSourcePutFrame(const std::string& source, CGImageRef frame) {
    if (source.empty() || !frame) return;
    {
        std::lock_guard lock(media().mutex);
        auto& s = media().sources[source];
        s.frame = std::move(frame);
        ++s.count;
    }
    RunLoop::main().post([source] { ZmfView::videoFrameArrived(source); });
}

CGImageRef Zmf_VideoSourceFrame(const std::string& source) {
    std::lock_guard lock(media().mutex);
    auto it = media().sources.find(source);
    return it == media().sources.end() ? CGImageRef() : it->second.frame;
}

int Zmf_VideoSourceFrameCount(const std::string& source) {
    std::lock_guard lock(media().mutex);
    auto it = media().sources.find(source);
    return it == media().sources.end() ? 0 : it->second.count;
}

void Zmf_VideoSourceRemove(const std::string& source) {
    std::lock_guard lock(media().mutex);
    media().sources.erase(source);
}
