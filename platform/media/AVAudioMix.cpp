#include "platform/media/AVAudioMix.h"

#include <algorithm>

float AVAudioMixInputParameters::volumeAtTime(const CMTime& time) const {
    float v = 1.0f;
    for (const auto& r : ramps_)
        if (CMTimeCompare(r.at, time) <= 0) v = r.volume;
    return v;
}

std::shared_ptr<AVMutableAudioMixInputParameters> AVMutableAudioMixInputParameters::audioMixInputParametersWithTrack(
    const std::shared_ptr<AVAssetTrack>& track) {
    auto p = std::make_shared<AVMutableAudioMixInputParameters>();
    if (track) p->trackID = track->trackID;
    return p;
}

void AVMutableAudioMixInputParameters::setVolume(float volume, const CMTime& atTime) {
    CMTime at = CMTIME_IS_NUMERIC(atTime) ? atTime : kCMTimeZero;
    ramps_.erase(std::remove_if(ramps_.begin(), ramps_.end(), [&](const Ramp& r) { return CMTimeCompare(r.at, at) == 0; }),
                 ramps_.end());
    ramps_.push_back(Ramp{at, std::clamp(volume, 0.0f, 1.0f)});
    std::sort(ramps_.begin(), ramps_.end(), [](const Ramp& a, const Ramp& b) { return CMTimeCompare(a.at, b.at) < 0; });
}

float AVAudioMix::volumeForTrack(CMPersistentTrackID trackID, const CMTime& time) const {
    for (const auto& p : inputParameters)
        if (p && p->trackID == trackID) return p->volumeAtTime(time);
    return 1.0f;
}
