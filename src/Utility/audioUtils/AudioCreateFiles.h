#pragma once
// Writes silent or sine-tone files of a given number of seconds in the working format
// (CAF, 44,100 Hz, 2 channels, 16-bit). Files hold whole 256-frame blocks: the smallest
// number of blocks whose frame count exceeds the duration (60 s gives 2,646,016 frames).
#include "platform/media/CoreAudioTypes.h"

#include <string>

class AudioCreateFiles {
public:
    static OSStatus createBlankAudioFileAudioDuration(SInt32 seconds, const std::string& path);
    // A sine of `frequency` Hz at about 92 % of full scale. The phase continues from the
    // previous tone file of the process. A frequency that leaves no whole sample per half
    // period (0, negative, above 88,200 Hz) is refused with kAudio_ParamError.
    static OSStatus createBlankAudioFileAudioDuration(SInt32 seconds, const std::string& path, SInt32 frequency);

    static void _setDefaultAudioFormatFlags(AudioStreamBasicDescription* format, UInt32 numChannels);
};
