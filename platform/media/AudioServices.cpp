#include "platform/media/AudioServices.h"

#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"

#include <map>
#include <mutex>

namespace {
struct Completion {
    AudioServicesSystemSoundCompletionProc proc = nullptr;
    void* clientData = nullptr;
};
struct State {
    std::mutex mutex;
    SystemSoundID next = 4096;  // ids of created sounds start after the built-in ones
    std::map<SystemSoundID, double> lengths;
    std::map<SystemSoundID, Completion> completions;
    std::vector<SystemSoundID> played;
};
State& state() {
    static auto* s = new State();
    return *s;
}
}  // namespace

OSStatus AudioServicesCreateSystemSoundID(const std::string& url, SystemSoundID* outSystemSoundID) {
    if (!outSystemSoundID) return kAudio_ParamError;
    auto asset = AVURLAsset::URLAssetWithURL(url);
    if (!asset->load()) return kAudioFileUnsupportedFileTypeError;
    double length = CMTimeGetSeconds(asset->duration());
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    *outSystemSoundID = s.next++;
    s.lengths[*outSystemSoundID] = length > 0 ? length : 0;
    return noErr;
}

OSStatus AudioServicesDisposeSystemSoundID(SystemSoundID id) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lengths.erase(id);
    s.completions.erase(id);
    return noErr;
}

void AudioServicesPlaySystemSound(SystemSoundID id) {
    State& s = state();
    double length = 0.4;  // built-in sounds and the vibration are short
    Completion c;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.played.push_back(id);
        if (auto it = s.lengths.find(id); it != s.lengths.end()) length = it->second;
        if (auto it = s.completions.find(id); it != s.completions.end()) c = it->second;
    }
    if (c.proc) RunLoop::main().postAfter(length, [id, c] { c.proc(id, c.clientData); });
}

void AudioServicesPlayAlertSound(SystemSoundID id) { AudioServicesPlaySystemSound(id); }

OSStatus AudioServicesAddSystemSoundCompletion(SystemSoundID id, void*, void*, AudioServicesSystemSoundCompletionProc proc,
                                               void* clientData) {
    if (!proc) return kAudio_ParamError;
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.completions[id] = Completion{proc, clientData};
    return noErr;
}

void AudioServicesRemoveSystemSoundCompletion(SystemSoundID id) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.completions.erase(id);
}

std::vector<SystemSoundID> AudioServicesPlayedSoundsForTests() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.played;
}

void AudioServicesResetForTests() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.played.clear();
    s.completions.clear();
    s.lengths.clear();
}
