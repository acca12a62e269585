// The speech scorer measured over many readings that espeak-ng makes here: native voices and
// their variants at several speeds and pitches, English read by other languages' voices (as a
// learner with that accent reads it), native readings under noise, another sentence, and the
// sentence with one word swapped. Prints one line per take (tab-separated: kind, voice,
// sentence, overall, integrity, accuracy, fluency, words said of all, the word scores), then the
// means per kind and per voice.
//
//   bench_scorer_calibration [--part K --parts N] [--kinds native,accented,noisy,wrong,swapped]
//   bench_scorer_calibration --say VOICE TEXT [REFERENCE [SNR]]   (one take, word by word and phone by phone,
//                                                                  with white noise at SNR dB when given;
//                                                                  VOICE "raw:en-us" adds no quiet around)
//
// The sentences here are not the tests' sentences: a scale tuned on these is checked there on
// others. Several processes may share the work (--part 0..N-1 of --parts N).
#include "platform/sdk/speech/EspeakVoice.h"
#include "platform/sdk/speech/PronunciationScorer.h"
#include "tests/platform/sdk/SpeechNoise.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Sentence {
    const char* text;
    const char* swapped;   // the same with one word replaced
};

const Sentence kSentences[] = {
    {"Could you tell me the way to the railway station?", "Could you tell me the way to the police station?"},
    {"She has been working in the garden since early morning.", "She has been working in the kitchen since early morning."},
    {"We should leave now or we will miss the last train.", "We should leave now or we will miss the last bus."},
    {"My grandfather planted these apple trees forty years ago.", "My grandfather planted these cherry trees forty years ago."},
    {"I don't think that's a very good idea.", "I don't think that's a very bad idea."},
    {"The children were playing football in the park.", "The children were playing tennis in the park."},
    {"Please remember to turn off the lights before you sleep.", "Please remember to turn off the radio before you sleep."},
    {"He opened the letter and read it twice.", "He opened the window and read it twice."},
    {"It's raining again, so take your umbrella.", "It's snowing again, so take your umbrella."},
    {"Nobody knows where the old captain hid his treasure.", "Nobody knows where the old captain hid his money."},
    {"What time does the museum open on Sundays?", "What time does the library open on Sundays?"},
    {"I'm sorry, I didn't hear what you said.", "I'm sorry, I didn't see what you said."},
    {"The doctor told him to drink more water.", "The doctor told him to drink more coffee."},
    {"Our teacher gave us a lot of homework today.", "Our mother gave us a lot of homework today."},
    {"They built a small wooden bridge across the river.", "They built a small wooden house across the river."},
    {"You can't park your car in front of the hospital.", "You can't park your bike in front of the hospital."},
    {"Let's meet at the restaurant at seven o'clock.", "Let's meet at the cinema at seven o'clock."},
    {"The weather was perfect for a long walk by the sea.", "The weather was perfect for a long swim by the sea."},
    {"I have never seen such a beautiful sunset.", "I have never seen such a beautiful garden."},
    {"Would you like some more tea or a glass of juice?", "Would you like some more milk or a glass of juice?"},
    {"The dog barked loudly when the stranger knocked.", "The cat barked loudly when the stranger knocked."},
    {"Every winter we visit our cousins in the mountains.", "Every summer we visit our cousins in the mountains."},
    {"Turn left at the bakery and walk straight ahead.", "Turn right at the bakery and walk straight ahead."},
    {"She laughed so hard that she started to cry.", "She laughed so hard that she started to cough."},
    {"Thank you for helping me carry these heavy boxes.", "Thank you for helping me carry these heavy bags."},
    {"The meeting has been moved to Thursday afternoon.", "The meeting has been moved to Friday afternoon."},
    {"He always forgets where he puts his keys.", "He always forgets where he puts his glasses."},
    {"If you study hard, you will pass the exam.", "If you study hard, you will pass the test."},
    {"Somebody left the front door wide open last night.", "Somebody left the back door wide open last night."},
    {"I'd rather stay at home and read a good book.", "I'd rather stay at home and watch a good film."},
};
constexpr std::size_t kCount = std::size(kSentences);

struct Voice {
    const char* name;
    int wpm;
    int pitch;
};

// Native readings: the US voice and its variants at several speeds and pitches.
const Voice kNative[] = {{"en-us", 160, 50},    {"en-us+f3", 175, 60}, {"en-us+m3", 140, 40},
                         {"en-us+f2", 195, 70}, {"en-us+m7", 170, 30}, {"en", 165, 50}};
// Learners: English read by other languages' voices.
const Voice kAccented[] = {{"cmn", 150, 50}, {"es", 150, 50}, {"de", 150, 50}, {"fr", 150, 50},
                           {"it", 150, 50},  {"ru", 150, 50}, {"hi", 150, 50}, {"pt", 150, 50},
                           {"ko", 150, 50},  {"vi", 150, 50}, {"tr", 150, 50}, {"pl", 150, 50}};

// Quiet around the voice, as a capture has it.
std::vector<std::int16_t> padded(std::vector<std::int16_t> pcm) {
    std::vector<std::int16_t> out(16000 * 3 / 10, 0);
    out.insert(out.end(), pcm.begin(), pcm.end());
    out.insert(out.end(), 16000 * 3 / 10, 0);
    return out;
}

struct Row {
    std::string kind, voice;
    int overall, integrity, accuracy, fluency;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && !std::strcmp(argv[1], "--say")) {
        const std::string text = argv[3], ref = argc >= 5 ? argv[4] : argv[3];
        // "raw:VOICE": the voice as espeak-ng gives it, without quiet around it.
        const bool raw = std::strncmp(argv[2], "raw:", 4) == 0;
        auto pcm = EspeakVoice::speak(text, raw ? argv[2] + 4 : argv[2]);
        if (!raw) pcm = padded(pcm);
        if (argc >= 6) pcm = withNoise(pcm, std::atof(argv[5]));
        PronunciationScorer::Assessment a;
        std::string error;
        if (!PronunciationScorer::assess(ref, pcm.data(), pcm.size(), a, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("overall %d integrity %d accuracy %d fluency %d pauses %d wpm %d\n", a.overall, a.integrity,
                    a.accuracy, a.fluency, a.pauses, a.wordsPerMinute);
        for (const auto& w : a.words) {
            std::printf("%-12s %3d %s %5.2f-%5.2f ", w.text.c_str(), w.score, w.spoken ? "said" : "----", w.start, w.end);
            for (const auto& p : w.phones) std::printf(" %s:%d", p.phone.c_str(), p.score);
            std::printf("\n");
        }
        return 0;
    }
    if (argc >= 2 && !std::strcmp(argv[1], "--repeat")) {
        // The same take between others: its scores must not move.
        const std::string text = kSentences[0].text;
        const auto take = padded(EspeakVoice::speak(text, "en-us"));
        for (int round = 0; round < 4; ++round) {
            PronunciationScorer::Assessment a;
            std::string error;
            PronunciationScorer::assess(text, take.data(), take.size(), a, error);
            std::printf("round %d: overall %d integrity %d accuracy %d fluency %d first word %d\n", round, a.overall,
                        a.integrity, a.accuracy, a.fluency, a.words.empty() ? -1 : a.words[0].score);
            const auto other = padded(EspeakVoice::speak(kSentences[round + 3].text, "de"));
            PronunciationScorer::assess(kSentences[round + 1].text, other.data(), other.size(), a, error);
        }
        return 0;
    }
    int part = 0, parts = 1;
    std::string kinds = "native,accented,noisy,wrong,swapped";
    std::string voices;   // all when empty
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--part")) part = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--parts")) parts = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--kinds")) kinds = argv[i + 1];
        else if (!std::strcmp(argv[i], "--voices")) voices = argv[i + 1];
    }
    auto wanted = [&](const char* kind) { return ("," + kinds + ",").find(std::string(",") + kind + ",") != std::string::npos; };
    PronunciationScorer::preload();
    std::vector<Row> rows;
    std::size_t job = 0;
    auto score = [&](const char* kind, const std::string& voice, std::size_t index, const std::string& ref,
                     const std::vector<std::int16_t>& pcm) {
        if (!voices.empty() && ("," + voices + ",").find("," + voice + ",") == std::string::npos) return;
        PronunciationScorer::Assessment a;
        std::string error;
        std::fprintf(stderr, "T\t%s\t%s\n", kind, voice.c_str());
        if (!PronunciationScorer::assess(ref, pcm.data(), pcm.size(), a, error)) {
            std::fprintf(stderr, "%s %s %zu: %s\n", kind, voice.c_str(), index, error.c_str());
            return;
        }
        int said = 0;
        std::string words;
        for (const auto& w : a.words) {
            said += w.spoken;
            words += (words.empty() ? "" : ",") + std::to_string(w.score) + (w.spoken ? "" : "x");
        }
        std::printf("%s\t%s\t%zu\t%d\t%d\t%d\t%d\t%d/%zu\t%s\n", kind, voice.c_str(), index, a.overall, a.integrity,
                    a.accuracy, a.fluency, said, a.words.size(), words.c_str());
        std::fflush(stdout);
        rows.push_back(Row{kind, voice, a.overall, a.integrity, a.accuracy, a.fluency});
    };
    auto mine = [&] { return int(job++ % std::size_t(parts)) == part; };
    for (std::size_t s = 0; s < kCount; ++s) {
        const std::string text = kSentences[s].text;
        if (wanted("native"))
            for (const auto& v : kNative)
                if (mine()) score("native", v.name, s, text, padded(EspeakVoice::speak(text, v.name, v.wpm, v.pitch)));
        if (wanted("accented"))
            for (const auto& v : kAccented)
                if (mine()) score("accented", v.name, s, text, padded(EspeakVoice::speak(text, v.name, v.wpm, v.pitch)));
        if (wanted("noisy"))
            for (int k = 0; k < 4; ++k) {
                if (!mine()) continue;
                const Voice& v = kNative[(s + std::size_t(k)) % std::size(kNative)];
                const double snr = k == 2 ? 20 : k == 3 ? 3 : 10;
                const bool pink = k == 1;
                const std::string name = std::string(v.name) + (pink ? " pink " : " white ") + std::to_string(int(snr)) + "dB";
                score("noisy", name, s, text, withNoise(padded(EspeakVoice::speak(text, v.name, v.wpm, v.pitch)), snr, pink, unsigned(s * 7 + k)));
            }
        if (wanted("wrong"))
            for (int k = 0; k < 2; ++k) {
                if (!mine()) continue;
                const Voice& v = kNative[(s + std::size_t(k)) % std::size(kNative)];
                const std::string other = kSentences[(s + 7 + std::size_t(k) * 5) % kCount].text;
                score("wrong", v.name, s, text, padded(EspeakVoice::speak(other, v.name, v.wpm, v.pitch)));
            }
        if (wanted("wrong"))
            for (int k = 0; k < 2; ++k) {
                if (!mine()) continue;
                const Voice& v = kNative[(s + std::size_t(k) + 2) % std::size(kNative)];
                const std::string other = kSentences[(s + 3 + std::size_t(k) * 11) % kCount].text;
                score("wrong", std::string(v.name) + (k ? " pink 10dB" : " white 10dB"), s, text,
                      withNoise(padded(EspeakVoice::speak(other, v.name, v.wpm, v.pitch)), 10, k == 1, unsigned(s * 5 + k)));
            }
        if (wanted("swapped") && mine()) {
            const Voice& v = kNative[s % std::size(kNative)];
            score("swapped", v.name, s, text, padded(EspeakVoice::speak(kSentences[s].swapped, v.name, v.wpm, v.pitch)));
        }
    }
    std::map<std::string, std::vector<const Row*>> groups;
    for (const auto& r : rows) {
        groups["= " + r.kind].push_back(&r);
        groups["- " + r.kind + " " + r.voice].push_back(&r);
    }
    for (const auto& [name, list] : groups) {
        double o = 0, i = 0, a = 0, f = 0;
        for (const Row* r : list) {
            o += r->overall;
            i += r->integrity;
            a += r->accuracy;
            f += r->fluency;
        }
        const double n = double(list.size());
        std::fprintf(stderr, "%-28s n=%3zu overall %5.1f integrity %5.1f accuracy %5.1f fluency %5.1f\n", name.c_str(),
                     list.size(), o / n, i / n, a / n, f / n);
    }
    return 0;
}
