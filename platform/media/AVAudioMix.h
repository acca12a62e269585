#pragma once
// Audio mixes: per-track volume for playback (and for exports that mix).
#include "platform/core/Object.h"
#include "platform/media/AVAsset.h"
#include "platform/media/CoreMedia.h"

#include <memory>
#include <vector>

class AVAudioMixInputParameters : public Object {
public:
    CMPersistentTrackID trackID = kCMPersistentTrackID_Invalid;
    // The volume in effect at `time` (1 when nothing was set).
    float volumeAtTime(const CMTime& time) const;

protected:
    struct Ramp {
        CMTime at;
        float volume;
    };
    std::vector<Ramp> ramps_;
};

class AVMutableAudioMixInputParameters : public AVAudioMixInputParameters {
public:
    static std::shared_ptr<AVMutableAudioMixInputParameters> audioMixInputParametersWithTrack(
        const std::shared_ptr<AVAssetTrack>& track);
    void setVolume(float volume, const CMTime& atTime);
};

class AVAudioMix : public Object {
public:
    std::vector<std::shared_ptr<AVAudioMixInputParameters>> inputParameters;
    // The volume the mix gives `trackID` at `time` (1 when the mix does not name the track).
    float volumeForTrack(CMPersistentTrackID trackID, const CMTime& time) const;
};

class AVMutableAudioMix : public AVAudioMix {
public:
    static std::shared_ptr<AVMutableAudioMix> audioMix() { return std::make_shared<AVMutableAudioMix>(); }
};
