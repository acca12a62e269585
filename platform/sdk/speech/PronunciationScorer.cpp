#include "platform/sdk/speech/PronunciationScorer.h"

#include "platform/sdk/speech/EspeakVoice.h"

#include <pocketsphinx.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/glist.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <future>
#include <mutex>
#include <numeric>

namespace PronunciationScorer {
namespace {

constexpr const char* kModelFolder = "/usr/share/pocketsphinx/model/en-us";
constexpr double kFrameSeconds = 0.01;
// Longest reference the scorer aligns; later words are reported unspoken.
constexpr std::size_t kMaxWords = 200;
// A word's variants beyond this many are not tried.
constexpr std::size_t kMaxVariants = 3;

// The model's phones; each is also a one-phone dictionary word ("ph_aa"), so the alignment
// reports phones, not words, and a word's phones come back with their own times and scores.
const char* const kPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
                               "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
                               "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};

std::string phoneWord(const std::string& phone) {
    std::string w = "ph_";
    for (char c : phone) w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return w;
}

struct Model {
    ps_decoder_t* decoder = nullptr;
    float lw = 6.5f;
    std::string error;
    std::mutex use;   // one scoring at a time
};

// The loaded model, for the life of the process (a plain global, so it stays reachable after
// the static objects are gone).
Model* g_instance = nullptr;

Model* load() {
    auto* m = new Model;
    g_instance = m;
    const std::string hmm = std::string(kModelFolder) + "/en-us";
    const std::string dict = std::string(kModelFolder) + "/cmudict-en-us.dict";
    // Every senone is scored in both passes, so the two passes' acoustic scores share one
    // scale frame by frame; the beams are wide so a poor reading is still followed to its end.
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-logfn", "/dev/null",
                    "-remove_silence", "no", "-dither", "yes", "-fsgusefiller", "no", "-fsgusealtpron", "no",
                    "-compallsen", "yes", "-beam", "1e-80", "-pbeam", "1e-80", "-wbeam", "1e-60", nullptr);
    if (!config) {
        m->error = "speech model settings refused";
        return m;
    }
    m->decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (!m->decoder) {
        m->error = std::string("speech model missing in ") + kModelFolder;
        return m;
    }
    m->lw = static_cast<float>(cmd_ln_float32_r(ps_get_config(m->decoder), "-lw"));
    const std::size_t n = std::size(kPhones);
    for (std::size_t i = 0; i < n; ++i)
        ps_add_word(m->decoder, phoneWord(kPhones[i]).c_str(), kPhones[i], i + 1 == n ? TRUE : FALSE);
    // The free phone loop: any phone after any other, none preferred, silence anywhere.
    logmath_t* lmath = ps_get_logmath(m->decoder);
    fsg_model_t* fsg = fsg_model_init("loop", lmath, m->lw, 2);
    fsg->start_state = 0;
    fsg->final_state = 1;
    for (std::size_t i = 0; i < n; ++i)
        fsg_model_trans_add(fsg, 0, 0, 0, fsg_model_word_add(fsg, phoneWord(kPhones[i]).c_str()));
    fsg_model_null_trans_add(fsg, 0, 1, 0);
    fsg_model_add_silence(fsg, "<sil>", 0, 1.0f);
    const int loaded = ps_set_fsg(m->decoder, "loop", fsg);
    fsg_model_free(fsg);
    if (loaded != 0) {
        ps_free(m->decoder);
        m->decoder = nullptr;
        m->error = "speech model's phone loop refused";
    }
    return m;
}

std::once_flag g_started;
std::shared_future<Model*> g_model;

Model& model() {
    preload();
    return *g_model.get();
}

struct Segment {
    std::string word;
    int start = 0, end = 0;   // frames, inclusive
    long ascr = 0;
};

std::vector<Segment> segments(ps_decoder_t* ps) {
    std::vector<Segment> out;
    for (ps_seg_t* seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        Segment s;
        const char* w = ps_seg_word(seg);
        s.word = w ? w : "";
        ps_seg_frames(seg, &s.start, &s.end);
        int32 ascr = 0, lscr = 0, lback = 0;
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        s.ascr = ascr;
        out.push_back(std::move(s));
    }
    return out;
}

// The pronunciations of a reference word: the dictionary's (up to three), else espeak-ng's
// letter-to-sound reading of it, else the dictionary's readings of its hyphen-separated parts.
std::vector<std::vector<std::string>> pronunciations(ps_decoder_t* ps, const std::string& text) {
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A typographic apostrophe (U+2019) reads as a plain one.
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xE2 &&
            static_cast<unsigned char>(text[i + 1]) == 0x80 && static_cast<unsigned char>(text[i + 2]) == 0x99) {
            key += '\'';
            i += 2;
            continue;
        }
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    }
    auto split = [](const char* phones) {
        std::vector<std::string> out;
        std::string p;
        for (const char* c = phones;; ++c) {
            if (*c == ' ' || *c == '\0') {
                if (!p.empty()) out.push_back(p);
                p.clear();
                if (!*c) break;
            } else {
                p += *c;
            }
        }
        return out;
    };
    std::vector<std::vector<std::string>> variants;
    auto lookup = [&](const std::string& w) {
        char* phones = ps_lookup_word(ps, w.c_str());
        if (!phones) return false;
        variants.push_back(split(phones));
        std::free(phones);
        return true;
    };
    if (lookup(key)) {
        for (std::size_t v = 2; v <= kMaxVariants; ++v) lookup(key + "(" + std::to_string(v) + ")");
        return variants;
    }
    if (auto guessed = EspeakVoice::phones(key); !guessed.empty()) {
        variants.push_back(std::move(guessed));
        return variants;
    }
    return variants;
}

int scoreOf(double gopPerFrame) {
    // The aligned phone's acoustic score against the free loop's, per frame (0 or below; the
    // loop matches anything at least as well). Near 0 is a clear reading.
    constexpr double kFull = -1.2, kZero = -4.0;
    const double x = (gopPerFrame - kZero) / (kFull - kZero);
    return static_cast<int>(std::lround(100.0 * std::clamp(x, 0.0, 1.0)));
}

}  // namespace

void preload() {
    std::call_once(g_started, [] { g_model = std::async(std::launch::async, &load).share(); });
}

bool loaded() {
    preload();
    if (g_model.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    return g_model.get()->decoder != nullptr;
}

std::vector<std::string> referenceWords(const std::string& refText) {
    std::vector<std::string> words;
    std::string w;
    auto isMark = [](unsigned char c) { return c < 0x80 && !std::isalnum(c) && c != '\''; };
    auto flush = [&] {
        while (!w.empty() && isMark(static_cast<unsigned char>(w.back()))) w.pop_back();
        std::size_t from = 0;
        while (from < w.size() && isMark(static_cast<unsigned char>(w[from]))) ++from;
        if (from < w.size()) words.push_back(w.substr(from));
        w.clear();
    };
    for (char c : refText) {
        if (std::isspace(static_cast<unsigned char>(c))) flush();
        else w += c;
    }
    flush();
    return words;
}

bool assess(const std::string& refText, const std::int16_t* pcm, std::size_t samples, Assessment& out,
            std::string& error) {
    Model& m = model();
    if (!m.decoder) {
        error = m.error;
        return false;
    }
    std::lock_guard guard(m.use);
    ps_decoder_t* ps = m.decoder;
    out = Assessment{};
    const auto texts = referenceWords(refText);
    for (const auto& t : texts) out.words.push_back(WordScore{t, 0, false, 0, 0, {}});
    if (out.words.empty()) return true;

    // Pronunciations; a word without any is never found (and still reported).
    const std::size_t aligned = std::min(out.words.size(), kMaxWords);
    std::vector<std::vector<std::vector<std::string>>> prons(aligned);
    for (std::size_t i = 0; i < aligned; ++i) prons[i] = pronunciations(ps, out.words[i].text);

    // Too short to hold a phone: nothing was said.
    const std::size_t minSamples = 1600;
    std::vector<Segment> forced, loop;
    int frames = 0;
    std::vector<std::int16_t> padded;
    if (pcm && samples >= minSamples) {
        padded.assign(pcm, pcm + samples);
        padded.resize(samples + 4800, 0);
        pcm = padded.data();
        samples = padded.size();
        // The sentence as a grammar: boundary states 0..n, each word a chain of phone words
        // from its boundary to the next, or skipped; silence may stand at every boundary.
        int states = static_cast<int>(aligned) + 1;
        for (const auto& word : prons)
            for (const auto& v : word) states += static_cast<int>(v.size()) - 1;
        logmath_t* lmath = ps_get_logmath(ps);
        fsg_model_t* fsg = fsg_model_init("align", lmath, m.lw, states);
        fsg->start_state = 0;
        fsg->final_state = static_cast<int>(aligned);
        auto logp = [&](double p) { return static_cast<int32>(logmath_log(lmath, p) * m.lw); };
        int next = static_cast<int>(aligned) + 1;
        for (std::size_t i = 0; i < aligned; ++i) {
            const int from = static_cast<int>(i), to = static_cast<int>(i) + 1;
            const double skip = prons[i].empty() ? 1.0 : 0.001;
            fsg_model_null_trans_add(fsg, from, to, logp(skip));
            for (const auto& v : prons[i]) {
                const int32 enter = logp((1.0 - skip) / double(prons[i].size()));
                int at = from;
                for (std::size_t k = 0; k < v.size(); ++k) {
                    const int target = k + 1 == v.size() ? to : next++;
                    const int wid = fsg_model_word_add(fsg, phoneWord(v[k]).c_str());
                    fsg_model_trans_add(fsg, at, target, k == 0 ? enter : 0, wid);
                    at = target;
                }
            }
        }
        for (int s = 0; s <= static_cast<int>(aligned); ++s) fsg_model_add_silence(fsg, "<sil>", s, 0.1f);
        // The take may stop while a word is still to come: silence leads from every boundary
        // to the end, and the audio is followed by a moment of quiet for it.
        const int silence = fsg_model_word_id(fsg, "<sil>");
        for (int s = 0; s < static_cast<int>(aligned); ++s)
            fsg_model_trans_add(fsg, s, static_cast<int>(aligned), logp(0.01), silence);
        glist_free(fsg_model_null_trans_closure(fsg, nullptr));

        // The search of the previous score is replaced: leave it first.
        ps_set_search(ps, "loop");
        ps_set_fsg(ps, "align", fsg);
        fsg_model_free(fsg);
        ps_set_search(ps, "align");
        ps_start_utt(ps);
        ps_process_raw(ps, pcm, samples, FALSE, TRUE);
        ps_end_utt(ps);
        frames = ps_get_n_frames(ps);
        forced = segments(ps);

        ps_set_search(ps, "loop");
        ps_start_utt(ps);
        ps_process_raw(ps, pcm, samples, FALSE, TRUE);
        ps_end_utt(ps);
        loop = segments(ps);
    }

    // The loop's acoustic score frame by frame.
    std::vector<double> loopFrame(static_cast<std::size_t>(std::max(frames, 0)) + 1, 0.0);
    for (const auto& s : loop) {
        const int n = s.end - s.start + 1;
        if (n <= 0) continue;
        for (int f = std::max(0, s.start); f <= s.end && f < static_cast<int>(loopFrame.size()); ++f)
            loopFrame[static_cast<std::size_t>(f)] = double(s.ascr) / double(n);
    }
    auto loopScore = [&](int from, int to) {
        double sum = 0;
        for (int f = std::max(0, from); f <= to && f < static_cast<int>(loopFrame.size()); ++f)
            sum += loopFrame[static_cast<std::size_t>(f)];
        return sum;
    };
    // A per-frame difference in the recogniser's log units, in natural log.
    const double unit = std::log(1.0001) * 1024.0;   // acoustic scores are kept shifted by 10 bits

    // Which word each aligned phone belongs to: the phone sequence is a path through the
    // grammar; find the words (and variants) it spells, skipping those it leaves out.
    std::vector<const Segment*> phones;
    for (const auto& s : forced)
        if (s.word.rfind("ph_", 0) == 0) phones.push_back(&s);
    const std::size_t m0 = phones.size();
    // canParse[i][j]: words i.. spell phones j.. exactly.
    std::vector<std::vector<char>> canParse(aligned + 1, std::vector<char>(m0 + 1, 0));
    canParse[aligned][m0] = 1;
    auto matches = [&](std::size_t i, std::size_t v, std::size_t j) {
        const auto& p = prons[i][v];
        if (j + p.size() > m0) return false;
        for (std::size_t k = 0; k < p.size(); ++k)
            if (phones[j + k]->word != phoneWord(p[k])) return false;
        return true;
    };
    for (std::size_t i = aligned; i-- > 0;) {
        for (std::size_t j = 0; j <= m0; ++j) {
            char ok = canParse[i + 1][j];
            for (std::size_t v = 0; !ok && v < prons[i].size(); ++v)
                ok = matches(i, v, j) && canParse[i + 1][j + prons[i][v].size()];
            canParse[i][j] = ok;
        }
    }
    std::size_t j = 0;
    if (canParse[0][0]) {
        for (std::size_t i = 0; i < aligned; ++i) {
            std::size_t chosen = SIZE_MAX;
            for (std::size_t v = 0; v < prons[i].size(); ++v) {
                if (matches(i, v, j) && canParse[i + 1][j + prons[i][v].size()]) {
                    chosen = v;
                    break;
                }
            }
            if (chosen == SIZE_MAX) continue;   // skipped
            auto& word = out.words[i];
            double forcedSum = 0, loopSum = 0;
            int wordFrames = 0;
            for (std::size_t k = 0; k < prons[i][chosen].size(); ++k) {
                const Segment& s = *phones[j + k];
                const int n = std::max(1, s.end - s.start + 1);
                const double gop = (double(s.ascr) - loopScore(s.start, s.end)) * unit / double(n);
                word.phones.push_back(PhoneScore{prons[i][chosen][k], scoreOf(gop), s.start * kFrameSeconds,
                                                 (s.end + 1) * kFrameSeconds});
                forcedSum += double(s.ascr);
                loopSum += loopScore(s.start, s.end);
                wordFrames += n;
            }
            j += prons[i][chosen].size();
            word.start = word.phones.front().start;
            word.end = word.phones.back().end;
            word.score = scoreOf((forcedSum - loopSum) * unit / double(std::max(1, wordFrames)));
            word.spoken = word.score >= 20;
        }
    }

    // Sentence scores.
    int found = 0, spoken = 0, scoreSum = 0, phoneCount = 0;
    for (const auto& w : out.words) {
        if (w.end > 0) {
            ++found;
            scoreSum += w.score;
        }
        if (w.spoken) {
            ++spoken;
            phoneCount += static_cast<int>(w.phones.size());
        }
    }
    const int total = static_cast<int>(out.words.size());
    out.accuracy = found ? static_cast<int>(std::lround(double(scoreSum) / found)) : 0;
    out.integrity = static_cast<int>(std::lround(100.0 * spoken / total));
    double speaking = 0, paused = 0;
    const WordScore* previous = nullptr;
    for (const auto& w : out.words) {
        if (!w.spoken) continue;
        speaking += w.end - w.start;
        if (previous) {
            const double gap = w.start - previous->end;
            if (gap > 0.3) {
                ++out.pauses;
                paused += gap;
            }
        }
        previous = &w;
    }
    if (spoken > 0 && speaking > 0) {
        out.wordsPerMinute = static_cast<int>(std::lround(60.0 * spoken / (speaking + paused)));
        // Phones per second of speech: about 8 to 16 is an easy, natural pace.
        const double rate = double(phoneCount) / speaking;
        double speed = 100;
        if (rate < 8) speed = std::max(0.0, 100.0 - (8 - rate) * 15);
        if (rate > 16) speed = std::max(0.0, 100.0 - (rate - 16) * 8);
        const double pausePenalty = std::min(60.0, out.pauses * 10.0 + 100.0 * paused / (speaking + paused));
        const double fluent = std::max(0.0, speed - pausePenalty);
        out.fluency = static_cast<int>(std::lround(fluent * spoken / total));
    }
    out.overall = static_cast<int>(
        std::lround(0.6 * out.accuracy * out.integrity / 100.0 + 0.2 * out.integrity + 0.2 * out.fluency));
    return true;
}

}  // namespace PronunciationScorer
