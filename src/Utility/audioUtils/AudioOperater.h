#pragma once
// Sample-level work on the studio's audio files. Every operation reads and writes only the
// working format: CAF files of linear PCM at 44,100 Hz, 2 channels, 16-bit signed
// little-endian packed samples (one packet = one stereo frame). Anything else is refused
// with 'typ?'.
//
// Statuses: 0 success; 'dta?' a two-file mix without both paths; 'typ?' an input not in the
// working format; 'pck?' a block write that stored fewer packets than asked; 'op??' a
// many-file mix with bad lists; any other value is the failing audio-file call's own status.
#include "platform/media/CoreAudioTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr OSStatus kAudioOperaterMissingPathError = 0x6474613f;   // 'dta?'
inline constexpr OSStatus kAudioOperaterFormatError = 0x7479703f;        // 'typ?'
inline constexpr OSStatus kAudioOperaterShortWriteError = 0x70636b3f;    // 'pck?'
inline constexpr OSStatus kAudioOperaterBadListsError = 0x6f703f3f;      // 'op??'

// A path slot of a mix list: a file path, or the null marker (no take for that sentence).
using AudioOperaterPath = std::optional<std::string>;

class AudioOperater {
public:
    using Progress = std::function<void(float)>;

    // Writes base + second (delayed by `offset` units of 1024 frames) to `mixfile`. The second
    // file enters at the first 256-frame round whose output position is past offset * 1024;
    // the output is as long as the longer of the two. Progress (on the calling thread) is the
    // output position over the byte size of the last many-file mix's base, times 4.
    static OSStatus mix(const AudioOperaterPath& file1, const AudioOperaterPath& file2, SInt32 offset,
                        const std::string& mixfile, const Progress& subProgress);

    // Mixes every take onto the base (`files[0]`) at its time (`times[i]` seconds belongs to
    // `files[i]`; `times[0]` is unused) into `mixfile`. The result is exactly what mixing the
    // takes one after another with `mix` would give (same entry frames, clipping after each
    // take in order, same length), but every file is read once and the output written once.
    // A failing input stops the mix before the output is created and its status is returned.
    // Progress, on the calling thread, is what the take-by-take mix reports: (k - 1)/n + p/n
    // while take k of n is mixed, p being that step's `mix` progress.
    static OSStatus mixFiles(const std::vector<AudioOperaterPath>& files, const std::vector<float>& times,
                             const std::string& mixfile, const Progress& block);

    // Writes the frames between the two times (each rounded down to a multiple of 256 frames)
    // to `outFileName`; an end at or before the start gives a file without frames.
    static OSStatus trimFile(const std::string& path, float timeFrom, float to, const std::string& outFileName);
    // Trims `path` in place through "trim.caf" in the Documents folder; on failure the input
    // stays as it was.
    static OSStatus trimFile(const std::string& path, float timeFrom, float to);

    // A quieter copy (3 % of the level, whatever `downPercent` says) in
    // "backMusicDownVolum.caf" in the Documents folder, followed by up to 256 silent frames.
    static OSStatus VolumeDown(const std::string& path, float downPercent);

    // Fills the working format for `numChannels` channels.
    static void _setDefaultAudioFormatFlags(AudioStreamBasicDescription* format, UInt32 numChannels);

    // The base size (bytes) that `mix` divides its progress by; set by each many-file mix.
    static long baseSizeForProgress();
};
