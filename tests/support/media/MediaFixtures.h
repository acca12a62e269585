#pragma once
// Small media files made by the tests: tones and voice-like signals in WAV, CAF, AIFF, MP3,
// AAC (ADTS) and M4A, and a few seconds of test-pattern H.264 video with AAC audio in MP4.
// Written through FFmpeg's own muxers and encoders, independently of platform/media, so the
// module's readers are checked against files it did not write.
#include "tests/support/TempDir.h"
#include <cstdint>
#include <string>
#include <vector>

namespace media_fixtures {

enum class Signal {
    Tone,        // a sine at `frequency`
    Voice,       // harmonics of `frequency` under a syllable-like envelope
    Silence,
};

struct AudioParams {
    double seconds = 1.0;
    int sampleRate = 44100;
    int channels = 2;
    Signal signal = Signal::Tone;
    double frequency = 440.0;
    double amplitude = 0.5;   // of full scale
};

// Container by name: "wav", "caf", "aiff", "mp3", "adts" (.aac), "ipod" (.m4a). PCM containers
// hold 16-bit signed samples (little-endian, big-endian for AIFF); mp3 uses libmp3lame, adts
// and ipod use FFmpeg's AAC encoder. Throws std::runtime_error when FFmpeg fails.
void writeAudio(const std::string& path, const std::string& container, const AudioParams& params = {});

// The samples writeAudio puts in a 16-bit PCM file, interleaved.
std::vector<std::int16_t> samplesFor(const AudioParams& params);

struct VideoParams {
    double seconds = 2.0;
    int width = 160;
    int height = 120;
    int fps = 25;
    bool withAudio = true;
    AudioParams audio{};
};

// H.264 (libx264, one key frame per second) with AAC audio in MP4. Frame n shows a diagonal
// gradient shifted by n, and its top-left 16x16 block has luma 16 + (n * 8) % 224, so a test
// can tell which frame it sees.
void writeVideo(const std::string& path, const VideoParams& params = {});

// Copies the streams of a media file into another container (stream copy), e.g. "hls" for
// a playlist with MPEG-TS segments beside it (one segment a second).
void remux(const std::string& in, const std::string& out, const std::string& format);

// Expected luma of the marker block of frame n.
int markerLuma(int frameIndex);

// The coded packets of the first audio ("audio") or video ("video") stream of a file, with
// their times in seconds, in file order.
struct PacketInfo {
    std::vector<std::uint8_t> data;
    double pts = 0;
    double dts = 0;
    bool key = false;
};
std::vector<PacketInfo> packetsOf(const std::string& path, const std::string& kind);

// Whether an MPEG-4 file has its index ("moov") before its media ("mdat").
bool indexBeforeMedia(const std::string& path);

// Decoded luma at (x, y) of every frame of the first video stream.
std::vector<int> lumaAt(const std::string& path, int x, int y);

// The tests' one temporary folder (tests/support/TempDir.h).
using TempDir = ::TempDir;

std::vector<std::uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace media_fixtures
