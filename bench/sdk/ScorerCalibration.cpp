// The speech scorer measured over many readings: native voices and their variants at several
// speeds and pitches, English read by other languages' voices (as a learner with that accent
// reads it), native readings under noise, another sentence read by the same voice, the sentence
// with one word swapped, a long line (two sentences) of which only one half is read, and the
// sentence read with pauses between its phrases or halting word by word, and the sentence and
// another read fast (300 words a minute), and, asked for by --kinds hum (not among the kinds run
// by default, so the default tables stay comparable with earlier ones), the sentence and another
// over a room's quiet hum. Prints one line per
// take (tab-separated: kind, voice, sentence, overall, integrity, accuracy, fluency, words said
// of all, the kind's extra figure, the word scores), then the means per kind and per voice, and
// per voice the gap between its right readings and its other sentences.
//
//   bench_scorer_calibration [--set tuning|heldout] [--sentences N] [--part K --parts N]
//                            [--kinds native,accented,noisy,wrong,swapped,halves,pauses,fast,hum] [--voices A,B]
//   bench_scorer_calibration --say VOICE[@WPM] TEXT [REFERENCE [SNR]]   (one take, word by word and phone by phone,
//                                                                  with white noise at SNR dB when given;
//                                                                  VOICE "raw:en-us" adds no quiet around,
//                                                                  "flite:slt" is flite's voice)
//
// The tuning set is espeak-ng's US voices and twelve other languages' readers; the held-out set
// (other espeak-ng English variants and languages, and flite's voices) is only measured. Halves:
// integrity is the share of the read half's words said, "extra" the share of the other half's
// words credited. Pauses: "extra" is the same voice's fluency without the pauses.
// The sentences here are not the tests' sentences: a scale tuned on these is checked there on
// others. Several processes may share the work (--part 0..N-1 of --parts N). espeak-ng carries
// some state from one line to the next (a variant voice such as "en-us+f3" sounds a little
// different after other voices or paces), so two tables compare take by take only when made
// with the same --parts, --kinds, --voices and --sentences.
#include "platform/sdk/speech/EspeakVoice.h"
#include "platform/sdk/speech/PronunciationScorer.h"
#include "tests/platform/sdk/SpeechNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// A reader: a synthesiser's voice at a pace and pitch. espeak-ng's voices are spoken in
// process; "flite:NAME" is one of flite's voices (another synthesiser, run as a command).
struct Voice {
    const char* name;
    int wpm;
    int pitch;
};

// Two sets of readers. The tuning set is what the scorer's constants were set on; the held-out
// set is never tuned on and checks them: other variants of espeak-ng's English, other
// languages' readers, and flite's voices (another synthesiser altogether).
const Voice kNative[] = {{"en-us", 160, 50},    {"en-us+f3", 175, 60}, {"en-us+m3", 140, 40},
                         {"en-us+f2", 195, 70}, {"en-us+m7", 170, 30}, {"en", 165, 50}};
const Voice kAccented[] = {{"cmn", 150, 50}, {"es", 150, 50}, {"de", 150, 50}, {"fr", 150, 50},
                           {"it", 150, 50},  {"ru", 150, 50}, {"hi", 150, 50}, {"pt", 150, 50},
                           {"ko", 150, 50},  {"vi", 150, 50}, {"tr", 150, 50}, {"pl", 150, 50}};
const Voice kHeldOutNative[] = {{"flite:slt", 0, 0},         {"flite:rms", 0, 0},          {"flite:awb", 0, 0},
                                {"flite:kal16", 0, 0},       {"en-gb-x-rp+f4", 170, 55},   {"en-029", 155, 50},
                                {"en-us-nyc+m2", 180, 45}};
const Voice kHeldOutAccented[] = {{"nl", 150, 50}, {"sv", 150, 50}, {"ro", 150, 50},
                                  {"hu", 150, 50}, {"cs", 150, 50}, {"uk", 150, 50}};

// flite's reading of `text` at 16 kHz (its voices here all speak at that rate); empty when
// flite is missing.
std::vector<std::int16_t> fliteSpeak(const std::string& text, const std::string& voice) {
    char folder[] = "/tmp/larkwell-flite-XXXXXX";
    if (!mkdtemp(folder)) return {};
    const std::string txt = std::string(folder) + "/line.txt", wav = std::string(folder) + "/line.wav";
    {
        std::ofstream out(txt);
        out << text << '\n';
    }
    const std::string command = "flite -voice " + voice + " -f " + txt + " -o " + wav + " 2>/dev/null";
    std::vector<std::int16_t> pcm;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(wav, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The chunks after the RIFF header, to the "data" one.
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            std::uint32_t size = 0;
            std::memcpy(&size, bytes.data() + at + 4, 4);
            if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
                const std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
                pcm.resize(n);
                std::memcpy(pcm.data(), bytes.data() + at + 8, n * 2);
                break;
            }
            at += 8 + size + (size & 1);
        }
    }
    std::filesystem::remove_all(folder);
    return pcm;
}

std::vector<std::int16_t> speak(const std::string& text, const Voice& v) {
    if (std::strncmp(v.name, "flite:", 6) == 0) return fliteSpeak(text, v.name + 6);
    return EspeakVoice::speak(text, v.name, v.wpm, v.pitch);
}

// Quiet around the voice, as a capture has it.
std::vector<std::int16_t> padded(std::vector<std::int16_t> pcm) {
    std::vector<std::int16_t> out(16000 * 3 / 10, 0);
    out.insert(out.end(), pcm.begin(), pcm.end());
    out.insert(out.end(), 16000 * 3 / 10, 0);
    return out;
}

// The words of `text` split by spaces (punctuation kept on them).
std::vector<std::string> spaced(const std::string& text) {
    std::vector<std::string> out;
    std::string w;
    for (char c : text) {
        if (c == ' ') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

// `text` read in `groups` parts, each on its own, with `gap` seconds of quiet between them.
std::vector<std::int16_t> readInParts(const std::string& text, const Voice& v, std::size_t groups, double gap) {
    const auto words = spaced(text);
    std::vector<std::int16_t> out;
    const std::size_t n = words.size();
    groups = std::max<std::size_t>(1, std::min(groups, n));
    for (std::size_t g = 0; g < groups; ++g) {
        std::string part;
        for (std::size_t i = g * n / groups; i < (g + 1) * n / groups; ++i) part += (part.empty() ? "" : " ") + words[i];
        if (g > 0) out.insert(out.end(), std::size_t(gap * 16000), 0);
        auto said = speak(part, v);
        // The synthesiser's own quiet at the ends of a part is cut, so the gap is the pause.
        std::size_t from = 0, to = said.size();
        while (from < to && std::abs(said[from]) < 200) ++from;
        while (to > from && std::abs(said[to - 1]) < 200) --to;
        out.insert(out.end(), said.begin() + std::ptrdiff_t(std::max<std::size_t>(from, 800) - 800),
                   said.begin() + std::ptrdiff_t(std::min(to + 800, said.size())));
    }
    return out;
}

struct Row {
    std::string kind, voice;
    bool native = true;
    std::size_t sentence = 0;
    int overall, integrity, accuracy, fluency;
    double extra = 0;   // halves: the other half's words credited; pauses: fluency of the unpaused reading
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && !std::strcmp(argv[1], "--say")) {
        const std::string text = argv[3], ref = argc >= 5 ? argv[4] : argv[3];
        // "raw:VOICE": the voice as espeak-ng gives it, without quiet around it.
        // "VOICE@WPM": at that many words a minute (160 otherwise).
        const bool raw = std::strncmp(argv[2], "raw:", 4) == 0;
        std::string name = raw ? argv[2] + 4 : argv[2];
        int wpm = 160;
        if (const auto at = name.find('@'); at != std::string::npos) {
            wpm = std::atoi(name.c_str() + at + 1);
            name.resize(at);
        }
        auto pcm = speak(text, Voice{name.c_str(), wpm, 50});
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
    std::string kinds = "native,accented,noisy,wrong,swapped,halves,pauses,fast";
    std::string voices;   // all when empty
    std::string set = "tuning";
    std::size_t sentences = kCount;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--part")) part = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--parts")) parts = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--kinds")) kinds = argv[i + 1];
        else if (!std::strcmp(argv[i], "--voices")) voices = argv[i + 1];
        else if (!std::strcmp(argv[i], "--set")) set = argv[i + 1];
        else if (!std::strcmp(argv[i], "--sentences")) sentences = std::clamp<std::size_t>(std::size_t(std::atoi(argv[i + 1])), 4, kCount);
    }
    const bool heldOut = set == "heldout";
    std::vector<Voice> natives, accents;
    if (heldOut) {
        natives.assign(std::begin(kHeldOutNative), std::end(kHeldOutNative));
        accents.assign(std::begin(kHeldOutAccented), std::end(kHeldOutAccented));
    } else {
        natives.assign(std::begin(kNative), std::end(kNative));
        accents.assign(std::begin(kAccented), std::end(kAccented));
    }
    auto wanted = [&](const char* kind) { return ("," + kinds + ",").find(std::string(",") + kind + ",") != std::string::npos; };
    PronunciationScorer::preload();
    std::vector<Row> rows;
    std::size_t job = 0;
    auto run = [&](const std::string& voice, const std::string& ref, const std::vector<std::int16_t>& pcm,
                   PronunciationScorer::Assessment& a) {
        if (!voices.empty() && ("," + voices + ",").find("," + voice + ",") == std::string::npos) return false;
        std::string error;
        if (pcm.empty() || !PronunciationScorer::assess(ref, pcm.data(), pcm.size(), a, error)) {
            std::fprintf(stderr, "%s: %s\n", voice.c_str(), pcm.empty() ? "nothing spoken" : error.c_str());
            return false;
        }
        return true;
    };
    auto print = [&](const Row& r, const PronunciationScorer::Assessment& a) {
        int said = 0;
        std::string words;
        for (const auto& w : a.words) {
            said += w.spoken;
            words += (words.empty() ? "" : ",") + std::to_string(w.score) + (w.spoken ? "" : "x");
        }
        std::printf("%s\t%s\t%zu\t%d\t%d\t%d\t%d\t%d/%zu\t%.0f\t%s\n", r.kind.c_str(), r.voice.c_str(), r.sentence,
                    r.overall, r.integrity, r.accuracy, r.fluency, said, a.words.size(), r.extra, words.c_str());
        std::fflush(stdout);
    };
    auto score = [&](const char* kind, const Voice& v, bool native, std::size_t index, const std::string& ref,
                     const std::vector<std::int16_t>& pcm, const std::string& label = "") {
        PronunciationScorer::Assessment a;
        if (!run(v.name, ref, pcm, a)) return;
        Row r{kind, label.empty() ? v.name : label, native, index, a.overall, a.integrity, a.accuracy, a.fluency, 0};
        print(r, a);
        rows.push_back(r);
    };
    auto mine = [&] { return int(job++ % std::size_t(parts)) == part; };
    // Another sentence than the s-th (never the same one, however many are measured).
    auto wrongFor = [&](std::size_t s, std::size_t k) {
        std::size_t offset = (3 + k * 4) % sentences;
        if (offset == 0) offset = 1;
        if (offset == 1) ++offset;   // the next one is the second half of the halves' long line
        return kSentences[(s + offset % sentences) % sentences].text;
    };
    for (std::size_t s = 0; s < sentences; ++s) {
        const std::string text = kSentences[s].text;
        const std::string next = kSentences[(s + 1) % sentences].text;
        for (int group = 0; group < 2; ++group) {
            const bool native = group == 0;
            const auto& readers = native ? natives : accents;
            for (std::size_t vi = 0; vi < readers.size(); ++vi) {
                const Voice& v = readers[vi];
                if (wanted(native ? "native" : "accented") && mine())
                    score(native ? "native" : "accented", v, native, s, text, padded(speak(text, v)));
                // Another sentence read by the same reader.
                if (wanted("wrong") && mine())
                    score(native ? "wrong" : "wrong accented", v, native, s, text, padded(speak(wrongFor(s, vi % 2), v)));
                // Read fast (at 300 words a minute), the sentence and another one.
                if (native && wanted("fast") && !std::string(v.name).starts_with("flite:") && mine()) {
                    const Voice quick{v.name, 300, v.pitch};
                    score("fast", v, native, s, text, padded(speak(text, quick)));
                    score("wrong fast", v, native, s, text, padded(speak(wrongFor(s, vi % 2), quick)));
                }
                // One word swapped (a native reader per sentence, in turn).
                if (native && wanted("swapped") && vi == s % readers.size() && mine())
                    score("swapped", v, native, s, text, padded(speak(kSentences[s].swapped, v)));
                // A long line (two sentences) of which only the first or only the second sentence
                // is read: the said half's words should count, the other half's not.
                if (wanted("halves") && (native || vi % 2 == s % 2) && mine()) {
                    const std::string line = text + " " + next;
                    const std::size_t firstWords = PronunciationScorer::referenceWords(text).size();
                    for (int half = 0; half < 2; ++half) {
                        PronunciationScorer::Assessment a;
                        if (!run(v.name, line, padded(speak(half ? next : text, v)), a)) continue;
                        std::size_t saidHere = 0, here = 0, credited = 0, other = 0;
                        for (std::size_t i = 0; i < a.words.size(); ++i) {
                            const bool inHalf = (i < firstWords) == (half == 0);
                            (inHalf ? here : other) += 1;
                            (inHalf ? saidHere : credited) += a.words[i].spoken;
                        }
                        Row r{half ? "second half" : "first half", v.name, native, s, a.overall,
                              int(std::lround(100.0 * double(saidHere) / double(std::max<std::size_t>(here, 1)))),
                              a.accuracy, a.fluency, 100.0 * double(credited) / double(std::max<std::size_t>(other, 1))};
                        print(r, a);
                        rows.push_back(r);
                    }
                }
                // Pauses between phrases (the line in three parts, 0.6 s apart) against halting
                // speech (every word on its own, 0.45 s apart); "extra" is the unpaused fluency.
                if (wanted("pauses") && native && mine()) {
                    PronunciationScorer::Assessment plain;
                    if (!run(v.name, text, padded(speak(text, v)), plain)) continue;
                    for (int halting = 0; halting < 2; ++halting) {
                        PronunciationScorer::Assessment a;
                        const auto words = spaced(text).size();
                        if (!run(v.name, text, padded(readInParts(text, v, halting ? words : 3, halting ? 0.45 : 0.6)), a)) continue;
                        Row r{halting ? "halting" : "phrase pauses", v.name, native, s, a.overall, a.integrity,
                              a.accuracy, a.fluency, double(plain.fluency)};
                        print(r, a);
                        rows.push_back(r);
                    }
                }
            }
        }
        if (wanted("noisy"))
            for (int k = 0; k < 4; ++k) {
                if (!mine()) continue;
                const Voice& v = natives[(s + std::size_t(k)) % natives.size()];
                const double snr = k == 2 ? 20 : k == 3 ? 3 : 10;
                const bool pink = k == 1;
                const std::string name = std::string(v.name) + (pink ? " pink " : " white ") + std::to_string(int(snr)) + "dB";
                score(snr >= 10 ? "noisy" : "noisy 3dB", v, true, s, text,
                      withNoise(padded(speak(text, v)), snr, pink, unsigned(s * 7 + k)), name);
            }
        if (wanted("noisy") && wanted("wrong"))
            for (int k = 0; k < 2; ++k) {
                if (!mine()) continue;
                const Voice& v = natives[(s + std::size_t(k) + 2) % natives.size()];
                const std::string other = wrongFor(s + 1, std::size_t(k));
                score("wrong noisy", v, true, s, text, withNoise(padded(speak(other, v)), 10, k == 1, unsigned(s * 5 + k)),
                      std::string(v.name) + (k ? " pink 10dB" : " white 10dB"));
            }
        // A room's quiet hum (pink noise 30 dB below the voice) under the sentence and under
        // another one, read by a native reader and by an accented one, each in turn, and both
        // read in two phrases with the hum (25 to 35 dB below) in the pause between.
        if (wanted("hum"))
            for (int k = 0; k < 2; ++k) {
                if (!mine()) continue;
                const auto& readers = k == 0 ? natives : accents;
                const Voice& v = readers[s % readers.size()];
                const std::string name = std::string(v.name) + " hum";
                score("hum", v, k == 0, s, text, withNoise(padded(speak(text, v)), 30, true, unsigned(s * 3 + k)), name);
                score("wrong hum", v, k == 0, s, text,
                      withNoise(padded(speak(wrongFor(s, std::size_t(k)), v)), 30, true, unsigned(s * 3 + k)), name);
                // Read in two phrases, the hum filling the pause between them, 25 to 35 dB below.
                const double below = 25.0 + 5.0 * double((s + std::size_t(k)) % 3);
                score("hum phrases", v, k == 0, s, text,
                      withNoise(padded(readInParts(text, v, 2, 0.7)), below, true, unsigned(s * 3 + k)), name);
                score("wrong hum phrases", v, k == 0, s, text,
                      withNoise(padded(readInParts(wrongFor(s, std::size_t(k)), v, 2, 0.7)), below, true, unsigned(s * 3 + k)),
                      name);
            }
    }
    // Means per kind and per voice.
    std::map<std::string, std::vector<const Row*>> groups;
    for (const auto& r : rows) {
        groups["= " + r.kind].push_back(&r);
        groups["- " + r.kind + " " + r.voice].push_back(&r);
    }
    for (const auto& [name, list] : groups) {
        double o = 0, i = 0, a = 0, f = 0, e = 0;
        for (const Row* r : list) {
            o += r->overall;
            i += r->integrity;
            a += r->accuracy;
            f += r->fluency;
            e += r->extra;
        }
        const double n = double(list.size());
        std::fprintf(stderr, "%-34s n=%3zu overall %5.1f integrity %5.1f accuracy %5.1f fluency %5.1f extra %5.1f\n",
                     name.c_str(), list.size(), o / n, i / n, a / n, f / n, e / n);
    }
    // Per reader: the lowest right reading's overall minus the highest other sentence's, the
    // means' difference, the highest integrity of another sentence and the lowest of the right one.
    std::map<std::string, std::vector<const Row*>> byVoice;
    for (const auto& r : rows) byVoice[r.voice].push_back(&r);
    for (const auto& [voice, list] : byVoice) {
        int lowRight = 101, highWrong = -1, highWrongIntegrity = -1, lowRightIntegrity = 101;
        double right = 0, wrong = 0, nr = 0, nw = 0;
        for (const Row* r : list) {
            if (r->kind == "native" || r->kind == "accented") {
                lowRight = std::min(lowRight, r->overall);
                lowRightIntegrity = std::min(lowRightIntegrity, r->integrity);
                right += r->overall;
                ++nr;
            } else if (r->kind == "wrong" || r->kind == "wrong accented") {
                highWrong = std::max(highWrong, r->overall);
                highWrongIntegrity = std::max(highWrongIntegrity, r->integrity);
                wrong += r->overall;
                ++nw;
            }
        }
        if (nr == 0 || nw == 0) continue;
        std::fprintf(stderr, "~ %-20s lowest right - highest wrong %4d   mean right - mean wrong %5.1f   "
                             "right integrity >= %3d   wrong integrity <= %3d\n",
                     voice.c_str(), lowRight - highWrong, right / nr - wrong / nw, lowRightIntegrity, highWrongIntegrity);
    }
    return 0;
}
