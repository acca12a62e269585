#include "platform/sdk/speech/PronunciationScorer.h"

#include "platform/sdk/speech/EspeakVoice.h"

#include <pocketsphinx.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/glist.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>

namespace PronunciationScorer {
namespace {

constexpr const char* kModelFolder = "/usr/share/pocketsphinx/model/en-us";
constexpr double kFrameSeconds = 0.01;
// Longest reference the scorer aligns; later words are reported unspoken.
constexpr std::size_t kMaxWords = 200;
// A take's cepstral mean is measured over 1.5 s from the onset of the voice (looked for in the
// first 4 s), then decoding starts.
constexpr std::size_t kMeanSamples = 16000 * 3 / 2;
constexpr std::size_t kBlockSamples = 1600;
constexpr std::size_t kMeanMaxSamples = 16000 * 4;
// The voice's onset: the first frame at least this loud (in the front end's log energy; quiet
// rooms measure about 0 to 30, speech 40 to 75).
constexpr float kVoicedFloor = 35.0f;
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

// The two decoders work side by side on the same frames while a take is captured: one
// follows the sentence's grammar, the other the free phone loop. A take holds both (`use`)
// from its first decoded audio to its end.
struct Model {
    ps_decoder_t* align = nullptr;   // the full dictionary; the sentence grammar per take
    ps_decoder_t* loop = nullptr;    // the phone words only; the loop, set once
    float lw = 6.5f;
    std::string error;
    std::mutex use;
    // The front end that measures a take's cepstral mean, and the model's own mean (for a take
    // without audio).
    fe_t* frontEnd = nullptr;
    std::vector<mfcc_t> defaultMean;
};

// The loaded model, for the life of the process (a plain global, so it stays reachable after
// the static objects are gone).
Model* g_instance = nullptr;

ps_decoder_t* makeDecoder(const std::string& dict) {
    const std::string hmm = std::string(kModelFolder) + "/en-us";
    // Every senone is scored in both passes, so the two passes' acoustic scores share one
    // scale frame by frame; the beams are wide so a poor reading is still followed to its end.
    // No noise removal or dither: its state would carry from one take to the next, and the same
    // take must score the same.
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-logfn", "/dev/null",
                    "-remove_silence", "no", "-dither", "no", "-fsgusefiller", "no", "-fsgusealtpron", "no",
                    "-compallsen", "yes", "-remove_noise", "no", "-beam", "1e-80", "-pbeam", "1e-80", "-wbeam", "1e-60", nullptr);
    if (!config) return nullptr;
    ps_decoder_t* ps = ps_init(config);
    cmd_ln_free_r(config);
    if (!ps) return nullptr;
    const std::size_t n = std::size(kPhones);
    for (std::size_t i = 0; i < n; ++i)
        ps_add_word(ps, phoneWord(kPhones[i]).c_str(), kPhones[i], i + 1 == n ? TRUE : FALSE);
    return ps;
}

std::vector<mfcc_t> cepstralMean(ps_decoder_t* ps) {
    feat_t* feat = ps_get_feat(ps);
    if (!feat || !feat->cmn_struct) return {};
    std::vector<mfcc_t> mean(static_cast<std::size_t>(feat->cmn_struct->veclen));
    cmn_live_get(feat->cmn_struct, mean.data());
    return mean;
}

// Every take is normalised by its own cepstral mean, so a score does not depend on the takes
// before it (a decoder fed in blocks otherwise carries its mean over).
void setCepstralMean(ps_decoder_t* ps, const std::vector<mfcc_t>& mean) {
    feat_t* feat = ps_get_feat(ps);
    if (feat && feat->cmn_struct && !mean.empty() && static_cast<int>(mean.size()) == feat->cmn_struct->veclen)
        cmn_live_set(feat->cmn_struct, mean.data());
}

// The take's cepstral mean, measured over the first moments from the onset of the voice (the
// first frame of kVoicedFloor or louder): a second and
// a half of speech with its own pauses, as the model's training takes were normalised, without
// the quiet before the learner starts. A take without a voice keeps the model's own mean, so
// its quiet stays quiet. Settled once the audio reaches that far (or kMeanMaxSamples, or the
// take's end); false until then. The same audio settles the same mean whether it is fed in
// blocks or at once. Decoders held.
bool settleMean(Model& m, const std::vector<std::int16_t>& pcm, bool atEnd, std::vector<mfcc_t>& mean) {
    mean = m.defaultMean;
    if (!atEnd && pcm.size() < kMeanSamples) return false;
    const std::size_t n = std::min(pcm.size(), kMeanMaxSamples);
    if (!m.frontEnd || n < 1600) return true;
    mfcc_t** cep = nullptr;
    int32 frames = 0;
    fe_start_utt(m.frontEnd);
    fe_process_utt(m.frontEnd, pcm.data(), n, &cep, &frames);
    std::vector<mfcc_t> lastFrame(static_cast<std::size_t>(fe_get_output_size(m.frontEnd)));
    int32 last = 0;
    fe_end_utt(m.frontEnd, lastFrame.data(), &last);
    const bool capped = atEnd || pcm.size() >= kMeanMaxSamples;
    if (!cep || frames <= 0) {
        if (cep) fe_free_2d(cep);
        return capped;
    }
    int32 onset = -1;
    for (int32 f = 0; f < frames && onset < 0; ++f)
        if (cep[f][0] >= kVoicedFloor) onset = f;
    const int32 window = int32(kMeanSamples / 160);
    bool settled = capped;
    if (onset >= 0) {
        const int32 from = std::max(0, onset - 10);
        const int32 to = std::min(frames, from + window);
        // Settled when the window is whole (its last frame is not the audio's last, which the
        // next block may still change), or the take goes no further.
        if (to < frames || capped) {
            const std::size_t width = std::min(mean.size(), lastFrame.size());
            std::vector<double> sum(width, 0.0);
            for (int32 f = from; f < to; ++f)
                for (std::size_t k = 0; k < width; ++k) sum[k] += double(cep[f][k]);
            for (std::size_t k = 0; k < width; ++k) mean[k] = static_cast<mfcc_t>(sum[k] / double(to - from));
            settled = true;
        }
    }
    fe_free_2d(cep);
    return settled;
}

Model* load() {
    auto* m = new Model;
    g_instance = m;
    m->align = makeDecoder(std::string(kModelFolder) + "/cmudict-en-us.dict");
    if (!m->align) {
        m->error = std::string("speech model missing in ") + kModelFolder;
        return m;
    }
    m->lw = static_cast<float>(cmd_ln_float32_r(ps_get_config(m->align), "-lw"));
    // A grammar the decoder rests on between takes (a take's grammar replaces the last one).
    {
        fsg_model_t* idle = fsg_model_init("idle", ps_get_logmath(m->align), m->lw, 2);
        idle->start_state = 0;
        idle->final_state = 1;
        fsg_model_add_silence(idle, "<sil>", 0, 1.0f);
        fsg_model_null_trans_add(idle, 0, 1, 0);
        ps_set_fsg(m->align, "idle", idle);
        fsg_model_free(idle);
    }
    // The loop needs no dictionary but its phone words: a small one is written for it.
    const auto phoneDict = std::filesystem::temp_directory_path() /
                           ("larkwell-phone-loop-" + std::to_string(reinterpret_cast<std::uintptr_t>(m)) + ".dict");
    {
        std::ofstream out(phoneDict);
        for (const char* phone : kPhones) out << phoneWord(phone) << ' ' << phone << '\n';
    }
    m->loop = makeDecoder(phoneDict.string());
    std::error_code ignored;
    std::filesystem::remove(phoneDict, ignored);
    if (!m->loop) {
        ps_free(m->align);
        m->align = nullptr;
        m->error = "speech model's phone loop could not start";
        return m;
    }
    // The free phone loop: any phone after any other, none preferred, silence anywhere.
    logmath_t* lmath = ps_get_logmath(m->loop);
    fsg_model_t* fsg = fsg_model_init("loop", lmath, m->lw, 2);
    fsg->start_state = 0;
    fsg->final_state = 1;
    for (const char* phone : kPhones)
        fsg_model_trans_add(fsg, 0, 0, 0, fsg_model_word_add(fsg, phoneWord(phone).c_str()));
    fsg_model_null_trans_add(fsg, 0, 1, 0);
    fsg_model_add_silence(fsg, "<sil>", 0, 1.0f);
    const int set = ps_set_fsg(m->loop, "loop", fsg);
    fsg_model_free(fsg);
    if (set != 0 || ps_set_search(m->loop, "loop") != 0) {
        ps_free(m->align);
        ps_free(m->loop);
        m->align = m->loop = nullptr;
        m->error = "speech model's phone loop refused";
        return m;
    }
    m->defaultMean = cepstralMean(m->align);
    m->frontEnd = fe_init_auto_r(ps_get_config(m->align));
    // A decoder's first utterance fed in blocks goes otherwise than the later ones: each
    // decodes a moment of quiet first, so every take is decoded alike.
    ps_set_search(m->align, "idle");
    const std::vector<std::int16_t> quiet(kBlockSamples * 3, 0);
    for (ps_decoder_t* ps : {m->align, m->loop}) {
        ps_start_utt(ps);
        ps_process_raw(ps, quiet.data(), quiet.size(), FALSE, FALSE);
        ps_end_utt(ps);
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

// The segments of the utterance just ended, frames counted from its start (a decoder fed in
// blocks keeps counting frames across utterances).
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
    if (!out.empty()) {
        const int first = out.front().start;
        for (auto& s : out) {
            s.start -= first;
            s.end -= first;
        }
    }
    return out;
}

// The pronunciations of a reference word: the dictionary's (up to three), else the
// dictionary's readings of its hyphen-separated parts, else espeak-ng's letter-to-sound
// reading of it. None when nothing in it can be pronounced (another script).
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
    // A compound whose parts the dictionary knows ("well-known").
    if (key.find('-') != std::string::npos) {
        std::vector<std::string> joined;
        bool known = true;
        std::size_t from = 0;
        while (known && from <= key.size()) {
            const std::size_t dash = std::min(key.find('-', from), key.size());
            const std::string part = key.substr(from, dash - from);
            if (!part.empty()) {
                char* phones = ps_lookup_word(ps, part.c_str());
                known = phones != nullptr;
                if (phones) {
                    for (auto& p : split(phones)) joined.push_back(std::move(p));
                    std::free(phones);
                }
            }
            from = dash + 1;
        }
        if (known && !joined.empty()) {
            variants.push_back(std::move(joined));
            return variants;
        }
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
    return g_model.get()->align != nullptr;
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

struct Take::State {
    std::string refText;
    std::atomic<bool> dropped{false};
    Model* model = nullptr;
    std::unique_lock<std::mutex> hold;   // the decoders, while this take uses them
    bool decoding = false;               // both utterances started
    bool finished = false;
    std::vector<std::int16_t> pending;   // fed before the decoders were free
    std::size_t samples = 0;             // all fed
    std::vector<std::vector<std::vector<std::string>>> prons;
    std::vector<std::string> texts;

    // The least bit of noise on every sample, from a generator that starts again with each
    // take: digital silence (a capture before the voice, a synthesised line's pauses) then
    // looks like the quiet the model was trained on, and the same take scores the same.
    std::uint32_t noise = 0x2545F491u;
    void dither(std::vector<std::int16_t>& block) {
        for (auto& v : block) {
            noise = noise * 1664525u + 1013904223u;
            const int bit = int(noise >> 30) - 1;   // -1, 0, 1 or 2
            v = static_cast<std::int16_t>(std::clamp(int(v) + std::min(bit, 1), -32768, 32767));
        }
    }

    // In blocks of a tenth of a second, however the audio came: the decoders' results depend
    // a little on the blocks they are given, and a take must score the same fed in blocks as
    // a capture or at once.
    void decode(const std::int16_t* pcm, std::size_t n) {
        for (std::size_t at = 0; at < n; at += kBlockSamples) {
            const std::size_t count = std::min(kBlockSamples, n - at);
            ps_process_raw(model->align, pcm + at, count, FALSE, FALSE);
            ps_process_raw(model->loop, pcm + at, count, FALSE, FALSE);
        }
    }

    // With the decoders held: the sentence's grammar, and both utterances begun from the
    // take's cepstral mean.
    void begin(const std::vector<mfcc_t>& mean) {
        ps_decoder_t* ps = model->align;
        texts = referenceWords(refText);
        const std::size_t aligned = std::min(texts.size(), kMaxWords);
        prons.assign(aligned, {});
        for (std::size_t i = 0; i < aligned; ++i) prons[i] = pronunciations(ps, texts[i]);

        // Boundary states 0..n, each word a chain of phone words from its boundary to the
        // next, or skipped; silence may stand at every boundary.
        int states = static_cast<int>(aligned) + 1;
        for (const auto& word : prons)
            for (const auto& v : word) states += static_cast<int>(v.size()) - 1;
        logmath_t* lmath = ps_get_logmath(ps);
        fsg_model_t* fsg = fsg_model_init("align", lmath, model->lw, states);
        fsg->start_state = 0;
        fsg->final_state = static_cast<int>(aligned);
        auto logp = [&](double p) { return static_cast<int32>(logmath_log(lmath, p) * model->lw); };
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
        for (int st = 0; st <= static_cast<int>(aligned); ++st) fsg_model_add_silence(fsg, "<sil>", st, 0.1f);
        // The take may stop while a word is still to come: silence leads from every boundary
        // to the end (and the audio is followed by a moment of quiet for it).
        const int silence = fsg_model_word_id(fsg, "<sil>");
        for (int st = 0; st < static_cast<int>(aligned); ++st)
            fsg_model_trans_add(fsg, st, static_cast<int>(aligned), logp(0.01), silence);
        glist_free(fsg_model_null_trans_closure(fsg, nullptr));
        // The previous take's grammar is replaced; the decoder leaves it first.
        ps_set_search(ps, "idle");
        ps_set_fsg(ps, "align", fsg);
        fsg_model_free(fsg);
        ps_set_search(ps, "align");

        // The mean of the take's first moments stands for the whole take's (the decoders adapt
        // it further on long takes).
        setCepstralMean(model->align, mean);
        setCepstralMean(model->loop, mean);
        ps_start_utt(model->align);
        ps_start_utt(model->loop);
        decoding = true;
        decode(pending.data(), pending.size());
        pending.clear();
        pending.shrink_to_fit();
    }

    // Takes the decoders when they are free (never waits) and the model is loaded.
    bool tryBegin() {
        if (decoding || finished || !loaded()) return decoding;
        model = g_instance;
        std::unique_lock lock(model->use, std::try_to_lock);
        if (!lock.owns_lock()) return false;
        std::vector<mfcc_t> mean;
        if (!settleMean(*model, pending, false, mean)) return false;
        hold = std::move(lock);
        begin(mean);
        return true;
    }

    void abandon() {
        if (decoding) {
            ps_end_utt(model->align);
            ps_end_utt(model->loop);
            decoding = false;
        }
        if (hold.owns_lock()) hold.unlock();
    }
};

Take::Take(std::string refText) : s_(std::make_unique<State>()) { s_->refText = std::move(refText); }

Take::~Take() { s_->abandon(); }

void Take::drop() { s_->dropped = true; }

void Take::feed(const std::int16_t* pcm, std::size_t samples) {
    if (s_->finished || s_->dropped || !pcm || samples == 0) return;
    s_->samples += samples;
    std::vector<std::int16_t> block(pcm, pcm + samples);
    s_->dither(block);
    if (s_->decoding) {
        s_->decode(block.data(), block.size());
        return;
    }
    s_->pending.insert(s_->pending.end(), block.begin(), block.end());
    // Decoding starts once the first moments are in, for their cepstral mean.
    if (s_->pending.size() >= kMeanSamples) s_->tryBegin();
}

bool Take::finish(Assessment& out, std::string& error) {
    out = Assessment{};
    if (s_->finished || s_->dropped) {
        error = s_->dropped ? "take given up" : "take already scored";
        return false;
    }
    State& st = *s_;
    if (!st.decoding) {
        Model& m = model();
        if (!m.align) {
            error = m.error;
            st.finished = true;
            return false;
        }
        st.model = &m;
        st.hold = std::unique_lock(m.use);
        std::vector<mfcc_t> mean;
        settleMean(m, st.pending, true, mean);
        st.begin(mean);
    }
    st.finished = true;
    Model& m = *st.model;
    // Too short to hold a phone: nothing was said.
    constexpr std::size_t kMinSamples = 1600;
    const bool heard = st.samples >= kMinSamples;
    if (heard) {
        std::vector<std::int16_t> quiet(4800, 0);
        st.dither(quiet);
        st.decode(quiet.data(), quiet.size());
    }
    ps_end_utt(m.align);
    ps_end_utt(m.loop);
    st.decoding = false;
    std::vector<Segment> forced, loop;
    int frames = 0;
    if (heard) {
        frames = ps_get_n_frames(m.align);
        forced = segments(m.align);
        loop = segments(m.loop);
    }
    st.hold.unlock();

    for (const auto& t : st.texts) out.words.push_back(WordScore{t, 0, false, 0, 0, {}});
    if (out.words.empty()) return true;
    const std::size_t aligned = st.prons.size();
    const auto& prons = st.prons;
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

bool assess(const std::string& refText, const std::int16_t* pcm, std::size_t samples, Assessment& out,
            std::string& error) {
    Take take(refText);
    take.feed(pcm, samples);
    return take.finish(out, error);
}

}  // namespace PronunciationScorer
