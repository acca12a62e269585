#include "platform/sdk/speech/EspeakVoice.h"

#include "platform/media/AudioFile.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>

namespace EspeakVoice {
namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

// Samples of the synthesis under way (the callback runs inside espeak_Synth, on the caller's
// thread, while the lock is held).
std::vector<std::int16_t>* g_sink = nullptr;

int collect(short* samples, int count, espeak_EVENT*) {
    if (g_sink && samples && count > 0) g_sink->insert(g_sink->end(), samples, samples + count);
    return 0;
}

// Initialises espeak-ng once; its output rate, or 0 when it cannot start. Lock held.
int outputRate() {
    static int rate = [] {
        int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0) return 0;
        espeak_SetSynthCallback(&collect);
        return r;
    }();
    return rate;
}

// Band-limited resampling to 16 kHz (a windowed sinc, cut off below the new Nyquist rate).
std::vector<std::int16_t> to16k(const std::vector<std::int16_t>& in, int rate) {
    if (rate == 16000 || in.empty()) return in;
    const double step = double(rate) / 16000.0;
    const double cutoff = std::min(1.0, 16000.0 / double(rate)) * 0.45;   // of the input rate
    constexpr int kHalf = 12;
    const std::size_t outCount = static_cast<std::size_t>(double(in.size()) / step);
    std::vector<std::int16_t> out(outCount);
    for (std::size_t n = 0; n < outCount; ++n) {
        const double t = double(n) * step;
        const long centre = static_cast<long>(std::floor(t));
        double acc = 0, norm = 0;
        for (long k = centre - kHalf + 1; k <= centre + kHalf; ++k) {
            const double x = t - double(k);
            const double arg = 2.0 * cutoff * x;
            const double sinc = std::abs(arg) < 1e-9 ? 1.0 : std::sin(M_PI * arg) / (M_PI * arg);
            const double window = 0.5 + 0.5 * std::cos(M_PI * x / double(kHalf));
            const double w = sinc * window;
            norm += w;
            if (k >= 0 && k < static_cast<long>(in.size())) acc += w * double(in[static_cast<std::size_t>(k)]);
        }
        const double v = norm != 0 ? acc / norm : 0;
        out[n] = static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
    }
    return out;
}

// espeak-ng's US English phoneme names (stress marks removed) in the recogniser's phone set.
const std::map<std::string, std::vector<std::string>>& phoneTable() {
    static const std::map<std::string, std::vector<std::string>> table = {
        {"a", {"AE"}},        {"a#", {"AH"}},       {"aa", {"AA"}},       {"aI", {"AY"}},
        {"aI3", {"AY", "ER"}}, {"aI@", {"AY", "ER"}}, {"aU", {"AW"}},      {"aU@", {"AW", "ER"}},
        {"A", {"AA"}},        {"A:", {"AA"}},       {"A@", {"AA", "R"}},  {"A@r", {"AA", "R"}},
        {"0", {"AA"}},        {"02", {"AA"}},       {"@", {"AH"}},        {"@2", {"AH"}},
        {"@5", {"AH"}},       {"@L", {"AH", "L"}},  {"@r", {"ER"}},       {"3", {"ER"}},
        {"3:", {"ER"}},       {"3:r", {"ER"}},      {"E", {"EH"}},        {"e", {"EH"}},
        {"e@", {"EH", "R"}},  {"eI", {"EY"}},       {"I", {"IH"}},        {"I#", {"IH"}},
        {"I2", {"IH"}},       {"i", {"IY"}},        {"i:", {"IY"}},       {"i@", {"IY", "R"}},
        {"i@3", {"IY", "R"}}, {"O", {"AO"}},        {"O:", {"AO"}},       {"O2", {"AO"}},
        {"O@", {"AO", "R"}},  {"o@", {"AO", "R"}},  {"oU", {"OW"}},       {"OI", {"OY"}},
        {"U", {"UH"}},        {"U@", {"UH", "R"}},  {"u:", {"UW"}},       {"V", {"AH"}},
        {"p", {"P"}},         {"b", {"B"}},         {"t", {"T"}},         {"t#", {"T"}},
        {"d", {"D"}},         {"d#", {"D"}},        {"k", {"K"}},         {"g", {"G"}},
        {"f", {"F"}},         {"v", {"V"}},         {"T", {"TH"}},        {"D", {"DH"}},
        {"s", {"S"}},         {"z", {"Z"}},         {"S", {"SH"}},        {"Z", {"ZH"}},
        {"h", {"HH"}},        {"C", {"HH"}},        {"x", {"K"}},         {"m", {"M"}},
        {"n", {"N"}},         {"n-", {"N"}},        {"N", {"NG"}},        {"l", {"L"}},
        {"l-", {"L"}},        {"r", {"R"}},         {"r-", {"R"}},        {"w", {"W"}},
        {"j", {"Y"}},         {"tS", {"CH"}},       {"dZ", {"JH"}},       {"?", {}},
    };
    return table;
}

void appendPhones(std::string name, std::vector<std::string>& out) {
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '\'' || c == ',' || c == '%' || c == '='; }),
               name.end());
    if (name.empty()) return;
    const auto& table = phoneTable();
    // The name itself, then without its variant marks ("#", digits, length), then its first
    // letter: some phone of the model always stands for it.
    for (std::string candidate = name; !candidate.empty(); candidate.pop_back()) {
        if (auto it = table.find(candidate); it != table.end()) {
            out.insert(out.end(), it->second.begin(), it->second.end());
            return;
        }
    }
}

}  // namespace

std::vector<std::int16_t> speak(const std::string& text, const std::string& voiceName, int wordsPerMinute, int pitch) {
    std::lock_guard guard(lock());
    const int rate = outputRate();
    if (rate <= 0 || text.empty() || espeak_SetVoiceByName(voiceName.c_str()) != EE_OK) return {};
    espeak_SetParameter(espeakRATE, std::clamp(wordsPerMinute, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
    espeak_SetParameter(espeakPITCH, std::clamp(pitch, 0, 99), 0);
    std::vector<std::int16_t> samples;
    g_sink = &samples;
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    g_sink = nullptr;
    return to16k(samples, rate);
}

std::vector<std::int16_t> speak(const std::string& text, Voice voice, int wordsPerMinute) {
    auto samples = speak(text, voice == Voice::Female ? "en-us+f3" : "en-us", wordsPerMinute);
    return samples.empty() && voice == Voice::Female ? speak(text, "en-us", wordsPerMinute) : samples;
}

std::vector<std::string> phones(const std::string& word) {
    std::lock_guard guard(lock());
    if (outputRate() <= 0 || word.empty()) return {};
    if (espeak_SetVoiceByName("en-us") != EE_OK) return {};
    std::vector<std::string> out;
    const void* cursor = word.c_str();
    // ASCII names, one "_" between phonemes and a space between words.
    const int mode = ('_' << 8);
    while (cursor) {
        const char* text = espeak_TextToPhonemes(&cursor, espeakCHARS_UTF8, mode);
        if (!text) break;
        std::string name;
        for (const char* p = text;; ++p) {
            if (*p == '_' || *p == ' ' || *p == '\0' || *p == '\n') {
                appendPhones(name, out);
                name.clear();
                if (*p == '\0') break;
            } else {
                name += *p;
            }
        }
    }
    return out;
}

bool writeSpokenLine(const std::string& path, const std::string& text, Voice voice, double seconds) {
    int wordsPerMinute = 160;
    auto samples = speak(text, voice, wordsPerMinute);
    const double room = std::max(0.5, seconds * 0.9);
    for (int tries = 0; tries < 3 && double(samples.size()) / 16000.0 > room && wordsPerMinute < 450; ++tries) {
        wordsPerMinute = std::min(450, int(double(wordsPerMinute) * double(samples.size()) / 16000.0 / room) + 10);
        samples = speak(text, voice, wordsPerMinute);
    }
    if (samples.empty()) return false;
    AudioStreamBasicDescription format;
    format.mSampleRate = 16000;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    format.mBytesPerPacket = format.mBytesPerFrame = 2;
    format.mFramesPerPacket = format.mChannelsPerFrame = 1;
    format.mBitsPerChannel = 16;
    AudioFileID file = nullptr;
    if (AudioFileCreateWithURL(path, kAudioFileWAVEType, &format, kAudioFileFlags_EraseFile, &file) != 0 || !file) return false;
    UInt32 packets = UInt32(samples.size());
    const bool wrote = AudioFileWritePackets(file, false, UInt32(samples.size() * 2), nullptr, 0, &packets, samples.data()) == 0;
    AudioFileClose(file);
    return wrote;
}

}  // namespace EspeakVoice
