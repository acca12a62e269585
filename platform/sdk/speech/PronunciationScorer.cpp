#include "platform/sdk/speech/PronunciationScorer.h"

#include "platform/sdk/speech/EspeakVoice.h"

#include <pocketsphinx.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/glist.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include <cerrno>
#include <csignal>
#include <string_view>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PronunciationScorer {
namespace {

constexpr const char* kModelFolder = "/usr/share/pocketsphinx/model/en-us";
constexpr double kFrameSeconds = 0.01;
// The pace of phones (per second of the phones the alignment reads) above which a take is
// decoded again slowed down, to this pace, by at most kMaxStretch.
constexpr double kFastPhoneRate = 18.0, kNaturalPhoneRate = 15.0, kMaxStretch = 2.5;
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
// The longest take, in samples.
constexpr std::size_t kMaxSamples = std::size_t(kMaxSeconds) * 16000;
// A take that decoded this much audio leaves the decoders with the memory of its search freed.
constexpr std::size_t kReleaseSamples = 16000 * 20;
// Every phone the alignment reads earns this much (natural log of acoustic score), so a word
// left out costs what its phones would have earned, however it is left out: at the take's
// start or end (a learner who starts late or stops early, however much of the line is
// missing) or in its middle (kSkipPerPhone more). The cost is never paid in one step the
// decoder's beam could cut: a long line stopped halfway is followed to its end along the path
// that reads its first half, while the paths that read more fall behind it phone by phone.
constexpr double kSaidPerPhone = 20.0;
// Leaving out a word between words read costs this much more per phone: with what its phones
// would have earned, 40 a phone, what its audio would cost said very badly (about 5 a frame
// over a phone's usual 8 frames). So a word is left out only where its phones fit even worse
// than that (on silence, or squeezed out by its neighbours), however short or long it is; a
// word said badly stays aligned and is scored. And as leaving a word out costs more than its
// neighbour earns, a take never starts with a word of the line's (one it says twice) only to
// leave out the next and go on where it really starts, nor ends so.
constexpr double kSkipPerPhone = 20.0;
// The decoders' beams (natural log of the ratio to the best path). The sentence's decoder
// keeps the paths a take could need (a poor reading followed to its end); the free loop, which
// only needs its best path, prunes at the recogniser's usual width.
constexpr double kAlignBeam = 400.0, kLoopBeam = 110.0;
// The Gaussians of a senone's mixture that score it (of the model's 128 per codebook): two
// carry nearly all of a frame's likelihood at half the recogniser's own cost of four.
constexpr int kTopGaussians = 2;
// A pause's prior at a word boundary (its acoustic score decides the rest).
constexpr double kPausePrior = 0.1;
// The phones of a word's shortest pronunciation (0 when it has none).
std::size_t fewestPhones(const std::vector<std::vector<std::string>>& variants) {
    std::size_t fewest = 0;
    for (const auto& v : variants) fewest = fewest ? std::min(fewest, v.size()) : v.size();
    return fewest;
}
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

// The least bit of noise on every sample, from a generator that starts again with each take:
// digital silence (a capture before the voice, a synthesised line's pauses) then looks like
// the quiet the model was trained on, and the same take scores the same.
struct Dither {
    std::uint32_t noise = 0x2545F491u;
    void operator()(std::vector<std::int16_t>& block) {
        for (auto& v : block) {
            noise = noise * 1664525u + 1013904223u;
            const int bit = int(noise >> 30) - 1;   // -1, 0, 1 or 2
            v = static_cast<std::int16_t>(std::clamp(int(v) + std::min(bit, 1), -32768, 32767));
        }
    }
};

// The two decoders work side by side on the same frames while a take is captured: one
// follows the sentence's grammar, the other the free phone loop. A take holds both (`use`)
// from its first decoded audio to its end.
// The acoustic model scores each frame once: the sentence's decoder writes every frame's
// senone scores to a pipe as it computes them, and the loop, searching on a thread of its
// own, reads them from there instead of scoring the frame again. Without a folder for the
// pipe (the temporary folder refusing one) both decoders score every frame.
struct Model {
    ps_decoder_t* align = nullptr;   // the full dictionary; the sentence grammar per take
    ps_decoder_t* loop = nullptr;    // the phone words only; the loop, set once
    // Where the sentence's decoder writes an utterance's senone scores ("<number>.sen", the
    // number counting its utterances from 0); empty when the scores are not shared.
    std::string scoreFolder;
    unsigned alignUtterances = 0;
    std::thread loopSearch;          // the loop's search over the shared scores of a take
    std::FILE* loopScores = nullptr;   // the pipe's end it reads
    float lw = 6.5f;
    std::string error;
    std::mutex use;
    // The front end that measures a take's cepstral mean, and the model's own mean (for a take
    // without audio).
    fe_t* frontEnd = nullptr;
    std::vector<mfcc_t> defaultMean;
    // The quiet each take's decoding starts after (see Take::State::begin).
    std::vector<std::int16_t> settle;
};

// The loaded model, for the life of the process (a plain global, so it stays reachable after
// the static objects are gone).
Model* g_instance = nullptr;

ps_decoder_t* makeDecoder(const std::string& dict, double beam, const std::string& scoreFolder = {}) {
    const std::string hmm = std::string(kModelFolder) + "/en-us";
    // Every senone is scored in both passes, so the two passes' acoustic scores share one
    // scale frame by frame (each decoder's scores are relative to the best senone it scored in
    // the frame, which must be the same one). A senone's score is the mixture of its best
    // kTopGaussians Gaussians. The search is pruned at `beam` (natural log).
    // No noise removal or dither: its state would carry from one take to the next, and the same
    // take must score the same.
    char width[32];
    std::snprintf(width, sizeof width, "%g", std::exp(-beam));
    const std::string top = std::to_string(kTopGaussians);
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-logfn", "/dev/null",
                    "-remove_silence", "no", "-dither", "no", "-fsgusefiller", "no", "-fsgusealtpron", "no",
                    "-compallsen", "yes", "-topn", top.c_str(), "-remove_noise", "no", "-beam", width, "-pbeam", width,
                    "-wbeam", width, nullptr);
    if (!config) return nullptr;
    if (!scoreFolder.empty()) cmd_ln_set_str_r(config, "-senlogdir", scoreFolder.c_str());
    ps_decoder_t* ps = ps_init(config);
    cmd_ln_free_r(config);
    if (!ps) return nullptr;
    const std::size_t n = std::size(kPhones);
    for (std::size_t i = 0; i < n; ++i)
        ps_add_word(ps, phoneWord(kPhones[i]).c_str(), kPhones[i], i + 1 == n ? TRUE : FALSE);
    return ps;
}

// The file the sentence's decoder writes its next utterance's senone scores to.
std::string nextScoreFile(const Model& m) {
    char name[32];
    std::snprintf(name, sizeof name, "/%09u.sen", m.alignUtterances);
    return m.scoreFolder + name;
}

// Starts an utterance of the sentence's decoder whose scores nobody reads (they go to
// /dev/null), or with its own scores (not shared) when there is no folder for them.
void startAlignAlone(Model& m) {
    if (m.scoreFolder.empty()) {
        ps_start_utt(m.align);
        return;
    }
    const std::string file = nextScoreFile(m);
    ::unlink(file.c_str());
    const bool linked = ::symlink("/dev/null", file.c_str()) == 0;
    if (ps_start_utt(m.align) >= 0) ++m.alignUtterances;
    if (linked) ::unlink(file.c_str());
}

void setCepstralMean(ps_decoder_t* ps, const std::vector<mfcc_t>& mean);

// What the decoders carry from the takes before (the acoustic scorer's running choice of best
// Gaussians, the front end's last samples) is overwritten by a moment of the same quiet,
// decoded on its own, so every take starts from the same state. (A loop reading the sentence
// decoder's scores computes none of its own.)
void settleDecoders(Model& m) {
    setCepstralMean(m.align, m.defaultMean);
    startAlignAlone(m);
    ps_process_raw(m.align, m.settle.data(), m.settle.size(), FALSE, FALSE);
    ps_end_utt(m.align);
    if (m.scoreFolder.empty()) {
        setCepstralMean(m.loop, m.defaultMean);
        ps_start_utt(m.loop);
        ps_process_raw(m.loop, m.settle.data(), m.settle.size(), FALSE, FALSE);
        ps_end_utt(m.loop);
    }
}

// Starts the take's utterance in both decoders: the sentence's on this thread, the loop's on
// its own over the scores the other writes (or, not shared, both here).
void startBoth(Model& m) {
    if (m.scoreFolder.empty()) {
        ps_start_utt(m.align);
        ps_start_utt(m.loop);
        return;
    }
    const std::string file = nextScoreFile(m);
    ::unlink(file.c_str());
    int reader = -1;
    if (::mkfifo(file.c_str(), 0600) == 0) {
        // Opened before the writer (not waiting for it), then reading waits for its scores.
        reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader >= 0) {
            ::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK);
            // Room for about a second of frames, so the sentence's decoder rarely waits.
            ::fcntl(reader, F_SETPIPE_SZ, 1 << 20);
        }
    }
    if (ps_start_utt(m.align) >= 0) ++m.alignUtterances;
    ::unlink(file.c_str());
    m.loopScores = reader >= 0 ? ::fdopen(reader, "rb") : nullptr;
    if (!m.loopScores) {
        if (reader >= 0) ::close(reader);
        // The loop then hears nothing; the take is reported as not aligned.
        return;
    }
    m.loopSearch = std::thread([&m] { ps_decode_senscr(m.loop, m.loopScores); });
}

// Ends the take's utterance in both decoders (the loop's search ends with the last scores).
void endBoth(Model& m) {
    ps_end_utt(m.align);
    if (m.scoreFolder.empty()) {
        ps_end_utt(m.loop);
        return;
    }
    if (m.loopSearch.joinable()) m.loopSearch.join();
    if (m.loopScores) std::fclose(m.loopScores);
    m.loopScores = nullptr;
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
    if (!feat || !feat->cmn_struct || mean.empty() || static_cast<int>(mean.size()) != feat->cmn_struct->veclen) return;
    cmn_t* cmn = feat->cmn_struct;
    cmn_live_set(cmn, mean.data());
    // The running sums behind the mean start again from it, as after the model's own start.
    for (int k = 0; k < cmn->veclen; ++k) cmn->sum[k] = mean[static_cast<std::size_t>(k)] * CMN_WIN;
    cmn->nframe = CMN_WIN;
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
    {
        // Named by the process: a folder left by one that ended without its exit handlers (killed)
        // is removed by the next.
        const auto temp = std::filesystem::temp_directory_path();
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(temp, ignored)) {
            const std::string name = entry.path().filename().string();
            constexpr std::string_view kPrefix = "larkwell-senones-";
            if (name.rfind(kPrefix, 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), ignored);
        }
        std::string folder = (temp / ("larkwell-senones-" + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (::mkdtemp(folder.data())) {
            m->scoreFolder = folder;
            // The folder goes with the process (its pipes are removed as soon as both ends are open).
            std::atexit([] {
                if (g_instance && !g_instance->scoreFolder.empty()) ::rmdir(g_instance->scoreFolder.c_str());
            });
        }
    }
    m->align = makeDecoder(std::string(kModelFolder) + "/cmudict-en-us.dict", kAlignBeam, m->scoreFolder);
    if (!m->align && !m->scoreFolder.empty()) {
        ::rmdir(m->scoreFolder.c_str());
        m->scoreFolder.clear();
        m->align = makeDecoder(std::string(kModelFolder) + "/cmudict-en-us.dict", kAlignBeam);
    }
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
    // The loop needs no dictionary but its phone words: a small one is written for it, in a
    // file of its own (programs loading the model at the same time each write and remove
    // theirs).
    std::string phoneDict = (std::filesystem::temp_directory_path() / "larkwell-phone-loop-XXXXXX").string();
    if (const int fd = ::mkstemp(phoneDict.data()); fd >= 0) {
        std::string words;
        for (const char* phone : kPhones) words += phoneWord(phone) + ' ' + phone + '\n';
        bool written = true;
        for (std::size_t at = 0; at < words.size() && written;) {
            const ssize_t n = ::write(fd, words.data() + at, words.size() - at);
            written = n > 0;
            if (written) at += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (written) m->loop = makeDecoder(phoneDict, kLoopBeam);
        ::unlink(phoneDict.c_str());
    }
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
    m->settle.assign(kBlockSamples * 3, 0);
    Dither{}(m->settle);
    settleDecoders(*m);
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
    // A word of another script (Chinese characters) is not read in English at all.
    if (std::none_of(key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
        return {};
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


// Whether a take reads the sentence at all, from the median of its words' match per frame
// (natural log, against the free loop; kNoMatch for a word left out among them), less
// kSqueezedWeight times the share of its phones squeezed to the model's shortest duration
// (kSqueezedFrames frames). Another sentence forced onto the line squeezes many of the line's
// phones between the ones its own sounds resemble: about 40% of them, against 10% in a native
// reading and 20% with an accent. About -2 for a native reading, -2 to -5.5 with an accent
// (-3.5 typically), -5 and below for another sentence (-6.5 typically); halfway, with the width
// of the passage. Noise moves it up, in step with the take's own noise as measured (the loudness
// of its loud frames over its quiet ones, in dB): from kCleanSnr, where a capture's quiet is the
// microphone's own, to kNoisySnr and below. A room's quiet hum (about 30 dB) raises every
// reading's match, another sentence's too, by about half what loud noise does.
constexpr double kReadsLevel = -4.9, kReadsLevelInNoise = -3.9, kReadsWidth = 0.35;
// A take whose heard phones follow the line's words in their order by more than kOrderLevel
// (see orderAdvantage) reads the line whatever its match: an accent too far from the model's
// for its words to match still says them in order, as no other sentence does (at most 0.2).
constexpr double kOrderLevel = 0.3, kOrderWidth = 0.03;
constexpr int kSqueezedFrames = 3;
constexpr double kSqueezedWeight = 4.0;
constexpr double kNoMatch = -9.0;
constexpr double kCleanSnr = 55, kNoisySnr = 15;
// A take slowed down this much more (or further) is judged as a noisy one.
constexpr double kBlurredStretch = 0.4;
// A word whose match falls further below the rest of its take than this, or than this many
// of the rest's standard deviations, is another word.
constexpr double kOutlier = 2.0, kOutlierSpreads = 2.0;
// The least match of a word counted as said, in a take that reads the sentence and in one
// that does not.
constexpr double kLenientFloor = -6.5, kStrictFloor = -2.0;

// A phone's or word's score from its goodness: the aligned acoustic score against the free
// loop's per frame (natural log; near 0 or above for a clear reading, the loop matching
// nothing better), through a logistic: half marks at kScoreMid, and a native reading's usual
// range (-3 to 0) spread over the upper half of the scale rather than all at the top.
constexpr double kScoreMid = -2.5, kScoreWidth = 0.75;

// A gap between words longer than this is a pause. One between phrases costs only what it
// lasts beyond kPhrasePause; a phrase is at least kPhraseWords words.
constexpr double kPauseSeconds = 0.3, kPhrasePause = 1.2;
constexpr int kPhraseWords = 2;

// Whether the reference text puts a mark (a comma, a full stop, a dash ...) after each of its
// words `texts` (as referenceWords gives them, in order).
std::vector<char> markedBoundaries(const std::string& refText, const std::vector<std::string>& texts) {
    std::vector<char> marked(texts.size(), 0);
    std::size_t at = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t found = refText.find(texts[i], at);
        if (found == std::string::npos) break;
        at = found + texts[i].size();
        const std::size_t next = i + 1 < texts.size() ? refText.find(texts[i + 1], at) : std::string::npos;
        if (next == std::string::npos) continue;
        for (std::size_t k = at; k < next && !marked[i]; ++k) {
            const unsigned char c = static_cast<unsigned char>(refText[k]);
            marked[i] = c >= 0x80 || (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\'' && c != '"');
        }
    }
    return marked;
}

int scoreOf(double gopPerFrame) {
    const double x = 1.0 / (1.0 + std::exp(-(gopPerFrame - kScoreMid) / kScoreWidth));
    return static_cast<int>(std::lround(100.0 * x));
}

// The broad class of each of kPhones: vowels (0), stops (1), affricates (2), fricatives (3),
// nasals (4), liquids and glides (5).
constexpr int kPhoneClass[] = {0, 0, 0, 0, 0, 0, 1, 2, 1, 3, 0, 0, 0, 3, 1, 3, 0, 0, 2, 1,
                               5, 4, 4, 4, 0, 0, 1, 5, 3, 3, 1, 3, 0, 0, 3, 5, 5, 3, 3};
static_assert(std::size(kPhoneClass) == std::size(kPhones));

// The index in kPhones of a phone's CMU name ("AH"), or of its phone word ("ph_ah"); -1 for
// anything else (silence, fillers).
int phoneIndex(std::string_view phone) {
    if (phone.rfind("ph_", 0) == 0) phone.remove_prefix(3);
    for (std::size_t i = 0; i < std::size(kPhones); ++i) {
        const std::string_view name = kPhones[i];
        if (name.size() == phone.size() &&
            std::equal(name.begin(), name.end(), phone.begin(), [](char a, char b) {
                return a == static_cast<char>(std::toupper(static_cast<unsigned char>(b)));
            }))
            return static_cast<int>(i);
    }
    return -1;
}

// How well the phones the free loop heard (`heard`, in order) spell `line` (the words' phones,
// in order): the best alignment of the line's phones to a stretch of them, a phone heard as
// itself earning 2, as another of its class 0.5, otherwise costing 1, as does a phone left out
// on either side.
double spelling(const std::vector<int>& heard, const std::vector<int>& line) {
    constexpr double kSame = 2.0, kSameClass = 0.5, kOther = -1.0, kGap = -1.0;
    std::vector<double> previous(heard.size() + 1, 0.0), row(heard.size() + 1, 0.0);
    for (int phone : line) {
        row[0] = previous[0] + kGap;
        for (std::size_t j = 1; j <= heard.size(); ++j) {
            const int h = heard[j - 1];
            const double match = h == phone ? kSame
                                 : kPhoneClass[static_cast<std::size_t>(h)] == kPhoneClass[static_cast<std::size_t>(phone)]
                                     ? kSameClass
                                     : kOther;
            row[j] = std::max({previous[j - 1] + match, previous[j] + kGap, row[j - 1] + kGap});
        }
        std::swap(previous, row);
    }
    return *std::max_element(previous.begin(), previous.end());
}

// How much better the phones heard spell the words in their own order than in other orders
// (reversed, turned halfway round, every other word first and that reversed), per phone of the
// words. A reading of the line, however strong its accent, follows its words' order: about 0.3
// (0 to 0.7) with an accent, 0.5 (0.2 to 1.2) natively. Another sentence forced onto the line
// follows no order of its words: 0 (-0.2 to 0.2), also under noise. 0 for fewer than two words.
double orderAdvantage(const std::vector<int>& heard, const std::vector<std::vector<int>>& words) {
    const std::size_t n = words.size();
    if (n < 2 || heard.empty()) return 0;
    auto spell = [&](const std::vector<std::size_t>& order) {
        std::vector<int> line;
        for (std::size_t i : order) line.insert(line.end(), words[i].begin(), words[i].end());
        return spelling(heard, line);
    };
    std::vector<std::size_t> own(n), reversed(n), turned(n), alternate;
    for (std::size_t i = 0; i < n; ++i) {
        own[i] = i;
        reversed[i] = n - 1 - i;
        turned[i] = (i + n / 2) % n;
    }
    for (std::size_t i = 0; i < n; i += 2) alternate.push_back(i);
    for (std::size_t i = 1; i < n; i += 2) alternate.push_back(i);
    const std::vector<std::size_t> alternateReversed(alternate.rbegin(), alternate.rend());
    std::size_t phones = 0;
    for (const auto& w : words) phones += w.size();
    if (phones == 0) return 0;
    const double others = (spell(reversed) + spell(turned) + spell(alternate) + spell(alternateReversed)) / 4.0;
    return (spell(own) - others) / double(phones);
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
    // Words are separated by white space and by punctuation of any script (quotes, dashes,
    // ellipses, CJK marks), as ICU classes them; apostrophes and hyphens stay inside a word
    // ("don't", "it’s", "well-known"), and so do a full stop, comma or colon between letters
    // or digits ("U.S", "3.5", "10:30"). Symbols and marks left at a word's ends go.
    auto apostrophe = [](UChar32 c) { return c == u'\'' || c == 0x2019 || c == 0x02BC; };
    auto hyphen = [](UChar32 c) { return c == u'-' || c == 0x2010 || c == 0x2011; };
    auto joiner = [](UChar32 c) { return c == u'.' || c == u',' || c == u':'; };
    const auto* text = reinterpret_cast<const uint8_t*>(refText.data());
    const int32_t length = static_cast<int32_t>(refText.size());
    std::vector<std::string> words;
    // The word under way: its bytes, and whether a left single quote opened it (then a right
    // one at its end closes the quote rather than ending a contraction).
    std::string word;
    bool quoted = false;
    UChar32 previous = 0;   // the last character of the word under way
    auto flush = [&] {
        std::size_t from = 0, to = word.size();
        auto trim = [&](bool front) {
            while (from < to) {
                int32_t at = front ? static_cast<int32_t>(from) : static_cast<int32_t>(to);
                UChar32 c = 0;
                const auto* w = reinterpret_cast<const uint8_t*>(word.data());
                if (front) U8_NEXT(w, at, static_cast<int32_t>(to), c);
                else U8_PREV(w, static_cast<int32_t>(from), at, c);
                const bool keep = u_isalnum(c) || (apostrophe(c) && !(c == 0x2019 && quoted && !front));
                if (keep) return;
                (front ? from : to) = static_cast<std::size_t>(at);
            }
        };
        trim(true);
        trim(false);
        bool letters = false;
        for (int32_t at = static_cast<int32_t>(from); at < static_cast<int32_t>(to) && !letters;) {
            UChar32 c = 0;
            U8_NEXT(reinterpret_cast<const uint8_t*>(word.data()), at, static_cast<int32_t>(to), c);
            letters = u_isalnum(c);
        }
        if (letters) words.push_back(word.substr(from, to - from));
        word.clear();
        previous = 0;
    };
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(text, at, length, c);
        if (c < 0 || u_isUWhiteSpace(c)) {
            flush();
            quoted = false;
            continue;
        }
        if (u_ispunct(c) && !apostrophe(c) && !hyphen(c)) {
            bool inside = false;
            if (joiner(c) && !word.empty() && at < length) {
                int32_t next = at;
                UChar32 after = 0;
                U8_NEXT(text, next, length, after);
                inside = u_isalnum(after) && u_isalnum(previous);
            }
            if (!inside) {
                flush();
                if (c == 0x2018) quoted = true;
                continue;
            }
        }
        word.append(refText, static_cast<std::size_t>(start), static_cast<std::size_t>(at - start));
        previous = c;
    }
    flush();
    return words;
}

bool hasEnglishWord(const std::string& refText) {
    for (const auto& word : referenceWords(refText))
        for (char c : word)
            if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return false;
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
    std::size_t decoded = 0;             // of them, decoded
    // The loudness of every 10 ms of the take (dB), for its signal-to-noise ratio.
    std::vector<float> loudness;
    double energy = 0;
    std::size_t inFrame = 0;
    void measure(const std::int16_t* pcm, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            energy += double(pcm[i]) * double(pcm[i]);
            if (++inFrame == 160) {
                loudness.push_back(static_cast<float>(10.0 * std::log10(energy / 160.0 + 1.0)));
                energy = 0;
                inFrame = 0;
            }
        }
    }
    // The loud frames' loudness over the quiet ones'.
    double signalToNoise() const {
        if (loudness.size() < 10) return 0;
        std::vector<float> sorted = loudness;
        std::sort(sorted.begin(), sorted.end());
        return double(sorted[sorted.size() * 9 / 10] - sorted[sorted.size() / 10]);
    }
    bool overlong = false;               // more was fed than a take may hold
    std::vector<std::vector<std::vector<std::string>>> prons;
    std::vector<std::string> texts;

    Dither dither;
    std::vector<mfcc_t> mean;            // the cepstral mean the take is decoded from
    std::vector<std::int16_t> audio;     // all decoded, for a slower decoding of a fast take

    // Decodes the take again from its cepstra, `stretch` times as many frames (each between two
    // of the audio's, interpolated): a reading too fast for the model's phones (three frames
    // each at the least) as the same reading said slower. Decoders held, utterances ended.
    void decodeStretched(double stretch) {
        fe_t* fe = model->frontEnd;
        if (!fe || audio.size() < 1600) return;
        mfcc_t** cep = nullptr;
        int32 n = 0;
        fe_start_utt(fe);
        fe_process_utt(fe, audio.data(), audio.size(), &cep, &n);
        const std::size_t width = static_cast<std::size_t>(fe_get_output_size(fe));
        std::vector<mfcc_t> last(width);
        int32 tail = 0;
        fe_end_utt(fe, last.data(), &tail);
        if (!cep || n < 2) {
            if (cep) fe_free_2d(cep);
            return;
        }
        const int32 count = static_cast<int32>(std::floor(double(n - 1) * stretch)) + 1;
        std::vector<mfcc_t> frames(static_cast<std::size_t>(count) * width);
        std::vector<mfcc_t*> rows(static_cast<std::size_t>(count));
        for (int32 i = 0; i < count; ++i) {
            const double t = double(i) / stretch;
            const int32 f = std::min(static_cast<int32>(t), n - 2);
            const auto a = static_cast<mfcc_t>(t - double(f));
            mfcc_t* row = frames.data() + static_cast<std::size_t>(i) * width;
            for (std::size_t k = 0; k < width; ++k) row[k] = cep[f][k] * (1 - a) + cep[f + 1][k] * a;
            rows[static_cast<std::size_t>(i)] = row;
        }
        fe_free_2d(cep);
        settleDecoders(*model);
        setCepstralMean(model->align, mean);
        setCepstralMean(model->loop, mean);
        startBoth(*model);
        for (int32 at = 0; at < count; at += 10) {
            const int block = static_cast<int>(std::min<int32>(10, count - at));
            ps_process_cep(model->align, rows.data() + at, block, FALSE, FALSE);
            if (model->scoreFolder.empty()) ps_process_cep(model->loop, rows.data() + at, block, FALSE, FALSE);
        }
        endBoth(*model);
    }

    // In blocks of a tenth of a second, however the audio came: the decoders' results depend
    // a little on the blocks they are given, and a take must score the same fed in blocks as
    // a capture or at once.
    void decodeTake(const std::int16_t* pcm, std::size_t n) {
        decode(pcm, n);
        decoded += n;
    }
    void decode(const std::int16_t* pcm, std::size_t n) {
        audio.insert(audio.end(), pcm, pcm + n);
        for (std::size_t at = 0; at < n; at += kBlockSamples) {
            const std::size_t count = std::min(kBlockSamples, n - at);
            ps_process_raw(model->align, pcm + at, count, FALSE, FALSE);
            if (model->scoreFolder.empty()) ps_process_raw(model->loop, pcm + at, count, FALSE, FALSE);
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
            // A word without a pronunciation is passed at no cost (it cannot be said).
            const double skip = -kSkipPerPhone * double(fewestPhones(prons[i]));
            fsg_model_null_trans_add(fsg, from, to, static_cast<int32>(skip / std::log(1.0001)));
            const int32 said = static_cast<int32>(kSaidPerPhone / std::log(1.0001));
            for (const auto& v : prons[i]) {
                const int32 enter = logp(1.0 / double(prons[i].size()));
                int at = from;
                for (std::size_t k = 0; k < v.size(); ++k) {
                    const int target = k + 1 == v.size() ? to : next++;
                    const int wid = fsg_model_word_add(fsg, phoneWord(v[k]).c_str());
                    fsg_model_trans_add(fsg, at, target, (k == 0 ? enter : 0) + said, wid);
                    at = target;
                }
            }
        }
        for (int st = 0; st <= static_cast<int>(aligned); ++st) fsg_model_add_silence(fsg, "<sil>", st, kPausePrior);
        // The take may start at any later word and stop after any word (the words left out
        // cost the phones they would have earned).
        for (std::size_t i = 1; i < aligned; ++i) {
            fsg_model_null_trans_add(fsg, 0, static_cast<int>(i), 0);
            fsg_model_null_trans_add(fsg, static_cast<int>(i), static_cast<int>(aligned), 0);
        }
        glist_free(fsg_model_null_trans_closure(fsg, nullptr));
        // The previous take's grammar is replaced; the decoder leaves it first.
        ps_set_search(ps, "idle");
        ps_set_fsg(ps, "align", fsg);
        fsg_model_free(fsg);
        ps_set_search(ps, "align");

        // The mean of the take's first moments stands for the whole take's (the decoders adapt
        // it further on long takes).
        this->mean = mean;
        settleDecoders(*model);
        setCepstralMean(model->align, mean);
        setCepstralMean(model->loop, mean);
        startBoth(*model);
        decoding = true;
        decodeTake(pending.data(), pending.size());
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

    // Before the decoders are given up: after a long take their searches still hold its paths
    // (about a megabyte a second of audio, well past a hundred for the longest take) until the
    // next take starts; a moment of quiet decoded instead frees them, and the memory goes back
    // to the system. Decoders held, utterances ended.
    void release() {
        if (decoded < kReleaseSamples) return;
        Model& m = *model;
        setCepstralMean(m.align, m.defaultMean);
        setCepstralMean(m.loop, m.defaultMean);
        startBoth(m);
        ps_process_raw(m.align, m.settle.data(), m.settle.size(), FALSE, FALSE);
        if (m.scoreFolder.empty()) ps_process_raw(m.loop, m.settle.data(), m.settle.size(), FALSE, FALSE);
        endBoth(m);
        ::malloc_trim(0);
    }

    void abandon() {
        if (decoding) {
            endBoth(*model);
            decoding = false;
            release();
        }
        if (hold.owns_lock()) hold.unlock();
    }
};

Take::Take(std::string refText) : s_(std::make_unique<State>()) { s_->refText = std::move(refText); }

Take::~Take() { s_->abandon(); }

void Take::drop() { s_->dropped = true; }

void Take::feed(const std::int16_t* pcm, std::size_t samples) {
    if (s_->finished || s_->dropped || s_->overlong || !pcm || samples == 0) return;
    if (samples > kMaxSamples - std::min(kMaxSamples, s_->samples)) {
        // Too long to score: nothing more is decoded or kept, and the decoders are free again.
        s_->overlong = true;
        s_->abandon();
        s_->pending.clear();
        s_->pending.shrink_to_fit();
        return;
    }
    s_->samples += samples;
    s_->measure(pcm, samples);
    std::vector<std::int16_t> block(pcm, pcm + samples);
    s_->dither(block);
    if (s_->decoding) {
        s_->decodeTake(block.data(), block.size());
        return;
    }
    s_->pending.insert(s_->pending.end(), block.begin(), block.end());
    // Decoding starts once the first moments are in, for their cepstral mean.
    if (s_->pending.size() >= kMeanSamples) s_->tryBegin();
}

double Take::decodedSeconds() const { return double(s_->decoded) / 16000.0; }

bool Take::finish(Assessment& out, std::string& error) {
    out = Assessment{};
    if (s_->finished || s_->dropped || s_->overlong) {
        error = s_->dropped     ? "take given up"
                : s_->overlong  ? "audio longer than " + std::to_string(kMaxSeconds) + " seconds"
                                : "take already scored";
        s_->finished = true;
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
    endBoth(m);
    st.decoding = false;
    std::vector<Segment> forced, loop;
    int frames = 0;
    if (heard) {
        frames = ps_get_n_frames(m.align);
        forced = segments(m.align);
        loop = segments(m.loop);
    }
    // A reading faster than the model's phones can follow (its phones squeezed to their
    // shortest, three frames, and words lost) is decoded again, slowed to a natural pace.
    double stretch = 1;
    if (!forced.empty()) {
        int phoneFrames = 0, phoneCount = 0;
        for (const auto& s : forced)
            if (s.word.rfind("ph_", 0) == 0) {
                phoneFrames += s.end - s.start + 1;
                ++phoneCount;
            }
        // The line's own phones over the time the loop hears speech: the pace the line was
        // read at, were it read whole. (Another sentence read fast squeezes the line's phones
        // too, but takes its own time; a take stopped early reads at its aligned pace.)
        int speechFrames = 0, linePhones = 0;
        for (const auto& s : loop)
            if (s.word.rfind("ph_", 0) == 0) speechFrames += s.end - s.start + 1;
        for (const auto& p : st.prons) linePhones += static_cast<int>(fewestPhones(p));
        const double aligned = phoneFrames > 0 ? double(phoneCount) / (phoneFrames * kFrameSeconds) : 0;
        const double line = speechFrames > 0 ? double(linePhones) / (speechFrames * kFrameSeconds) : 0;
        const double rate = std::min(aligned, line);
        if (rate > kFastPhoneRate) {
            stretch = std::min(kMaxStretch, rate / kNaturalPhoneRate);
            st.decodeStretched(stretch);
            frames = ps_get_n_frames(m.align);
            forced = segments(m.align);
            loop = segments(m.loop);
        }
    }
    const double frameSeconds = kFrameSeconds / stretch;
    st.release();
    st.hold.unlock();

    bool pronounceable = false;
    for (const auto& p : st.prons) pronounceable = pronounceable || !p.empty();
    if (!pronounceable) {
        error = st.texts.empty() ? "reference text has no words" : "reference text has no English words";
        return false;
    }
    // The grammar lets every take end (however much of the line it leaves out), so a take
    // heard without a path through it is the decoder's failure, not a take without words.
    if (heard && forced.empty()) {
        error = "the take could not be aligned to its reference text";
        return false;
    }
    for (const auto& t : st.texts) out.words.push_back(WordScore{t, 0, false, 0, 0, {}});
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
    // grammar; find the words (and variants) it spells, skipping those it leaves out. Where it
    // spells more than one path (a word said twice in the line, a late start or an early stop),
    // the one the grammar makes cheapest is the decoder's: a take of the line's second half
    // gives its words to the second half, not to the same words earlier in the line.
    std::vector<const Segment*> phones;
    for (const auto& s : forced)
        if (s.word.rfind("ph_", 0) == 0) phones.push_back(&s);
    const std::size_t m0 = phones.size();
    auto matches = [&](std::size_t i, std::size_t v, std::size_t j) {
        const auto& p = prons[i][v];
        if (j + p.size() > m0) return false;
        for (std::size_t k = 0; k < p.size(); ++k)
            if (phones[j + k]->word != phoneWord(p[k])) return false;
        return true;
    };
    // cost[i][j]: the least grammar cost (natural log) of words i.. spelling phones j.. to the
    // end, the take under way.
    constexpr double kNever = 1e300;
    std::vector<std::vector<double>> cost(aligned + 1, std::vector<double>(m0 + 1, kNever));
    cost[aligned][m0] = 0;
    auto skipCost = [&](std::size_t i) { return kSkipPerPhone * double(fewestPhones(prons[i])); };
    auto readCost = [&](std::size_t i, std::size_t v) {
        return std::log(double(prons[i].size())) * double(m.lw) - kSaidPerPhone * double(prons[i][v].size());
    };
    for (std::size_t i = aligned; i-- > 0;) {
        for (std::size_t j = 0; j <= m0; ++j) {
            double best = cost[i + 1][j] + skipCost(i);
            if (j == m0 && i > 0) best = std::min(best, 0.0);
            for (std::size_t v = 0; v < prons[i].size(); ++v)
                if (matches(i, v, j)) best = std::min(best, readCost(i, v) + cost[i + 1][j + prons[i][v].size()]);
            cost[i][j] = best;
        }
    }
    // Where the take starts: the first word, or a later one (the words before it left out).
    std::size_t startWord = 0;
    for (std::size_t i = 1; i < aligned; ++i)
        if (cost[i][0] < cost[startWord][0]) startWord = i;
    const bool parsed = aligned > 0 && cost[startWord][0] < kNever;
    // Frames the loop hears as silence: a word aligned mostly over them has no speech of its own.
    std::vector<char> loopQuiet(loopFrame.size(), 1);
    for (const auto& s : loop) {
        if (s.word.rfind("ph_", 0) != 0) continue;
        for (int f = std::max(0, s.start); f <= s.end && f < static_cast<int>(loopQuiet.size()); ++f)
            loopQuiet[static_cast<std::size_t>(f)] = 0;
    }
    struct Match {
        std::size_t word;
        double llr;
        int squeezed;        // of its phones, those of kSqueezedFrames frames or fewer
        int frames;
        bool quiet;   // the loop hears silence over most of it
    };
    std::vector<Match> located;
    std::size_t j = 0;
    if (parsed) {
        for (std::size_t i = startWord; i < aligned && j < m0; ++i) {
            std::size_t chosen = SIZE_MAX;
            for (std::size_t v = 0; v < prons[i].size() && chosen == SIZE_MAX; ++v)
                if (matches(i, v, j) && readCost(i, v) + cost[i + 1][j + prons[i][v].size()] <= cost[i][j] + 1e-9)
                    chosen = v;
            if (chosen == SIZE_MAX) continue;   // skipped
            const auto& pron = prons[i][chosen];
            const Segment& first = *phones[j];
            const Segment& last = *phones[j + pron.size() - 1];
            double forcedSum = 0, loopSum = 0;
            int quiet = 0, squeezed = 0;
            for (int f = first.start; f <= last.end; ++f)
                quiet += f >= 0 && f < static_cast<int>(loopQuiet.size()) ? loopQuiet[static_cast<std::size_t>(f)] : 1;
            auto& word = out.words[i];
            for (std::size_t k = 0; k < pron.size(); ++k) {
                const Segment& s = *phones[j + k];
                const int n = std::max(1, s.end - s.start + 1);
                const double gop = (double(s.ascr) - loopScore(s.start, s.end)) * unit / double(n);
                word.phones.push_back(PhoneScore{pron[k], scoreOf(gop), s.start * frameSeconds, (s.end + 1) * frameSeconds});
                squeezed += n <= kSqueezedFrames;
                forcedSum += double(s.ascr);
                loopSum += loopScore(s.start, s.end);
            }
            j += pron.size();
            const int wordFrames = std::max(1, last.end - first.start + 1);
            const double llr = (forcedSum - loopSum) * unit / double(wordFrames);
            word.start = word.phones.front().start;
            word.end = word.phones.back().end;
            word.score = scoreOf(llr);
            located.push_back({i, llr, squeezed, wordFrames, 2 * quiet >= wordFrames});
        }
    }
    // Which of the words found were said: the take's own level of match decides how far below
    // it a word may fall. A word far below the rest of its take is another word (one swapped
    // for another); a take that as a whole does not read the sentence (another sentence,
    // noise) has its words counted only where they match clearly, while a take that reads it
    // with an accent keeps its badly said words.
    if (!located.empty()) {
        // The level over the words with speech of their own (those placed on silence would
        // only say the take is short).
        double sum = 0, squares = 0, frames = 0;
        for (int pass = 0; pass < 2 && frames == 0; ++pass)
            for (const auto& f : located)
                if (pass == 1 || !f.quiet) {
                    sum += f.llr * f.frames;
                    squares += f.llr * f.llr * f.frames;
                    frames += f.frames;
                }
        const double meanLevel = sum / frames;
        // Whether the take reads the sentence: the median match over the words from the first
        // found to the last, a word left out between them (or placed on silence) counting as no
        // match. Another sentence has the few words it shares with the line matching well and
        // the rest poorly or left out; an accented reading matches every word somewhat. Words
        // left out before the first found or after the last are a late start or an early stop,
        // not a sign of another sentence.
        std::vector<double> slots;
        {
            std::size_t next = located.front().word;
            for (const auto& f : located) {
                for (; next < f.word; ++next) slots.push_back(kNoMatch);
                slots.push_back(f.quiet ? kNoMatch : f.llr);
                next = f.word + 1;
            }
            // Speech outside the words found (the loop hears phones there) is words the
            // sentence did not match: as many as it would hold at the take's own pace, of those
            // left out before the first word found and after the last.
            const int from = int(std::lround(out.words[located.front().word].start / frameSeconds));
            const int to = int(std::lround(out.words[located.back().word].end / frameSeconds));
            int outside = 0;
            for (int f = 0; f < static_cast<int>(loopQuiet.size()); ++f)
                outside += (f < from || f >= to) && !loopQuiet[static_cast<std::size_t>(f)];
            const double perWord = double(std::max(1, to - from)) / double(slots.size());
            const std::size_t edges = located.front().word + (out.words.size() - 1 - located.back().word);
            const auto unmatched = std::min(edges, static_cast<std::size_t>(std::lround(double(outside) / perWord)));
            slots.insert(slots.end(), unmatched, kNoMatch);
        }
        std::nth_element(slots.begin(), slots.begin() + std::ptrdiff_t(slots.size() / 2), slots.end());
        double level = slots[slots.size() / 2];
        if (slots.size() % 2 == 0) {
            const double below = *std::max_element(slots.begin(), slots.begin() + std::ptrdiff_t(slots.size() / 2));
            level = (level + below) / 2;
        }
        // The share of squeezed phones, over the words with speech of their own (else all).
        {
            int squeezed = 0, count = 0;
            for (int pass = 0; pass < 2 && count == 0; ++pass)
                for (const auto& f : located)
                    if (pass == 1 || !f.quiet) {
                        squeezed += f.squeezed;
                        count += static_cast<int>(out.words[f.word].phones.size());
                    }
            if (count > 0) level -= kSqueezedWeight * double(squeezed) / double(count);
        }
        // Noise brings every reading's match toward the loop's, the right sentence's and
        // another's alike, so the level that tells them apart rises as the take gets noisier.
        const double snr = st.signalToNoise();
        // A fast take decoded slowed down is heard through its interpolated frames, which blur
        // it toward the loop's match as noise does: the level rises with the slowing.
        const double blurred = std::clamp((stretch - 1.0) / kBlurredStretch, 0.0, 1.0);
        const double noisy = std::max(blurred, std::clamp((kCleanSnr - snr) / (kCleanSnr - kNoisySnr), 0.0, 1.0));
        const double mid = kReadsLevel + noisy * (kReadsLevelInNoise - kReadsLevel);
        double reads = 1.0 / (1.0 + std::exp(-(level - mid) / kReadsWidth));
        // However poorly its words match, a take whose phones follow the words found in their
        // order reads the line.
        {
            std::vector<int> heard;
            for (const auto& s : loop)
                if (const int p = phoneIndex(s.word); p >= 0) heard.push_back(p);
            std::vector<std::vector<int>> said;
            for (const auto& f : located) {
                std::vector<int> phonesOf;
                for (const auto& p : out.words[f.word].phones)
                    if (const int i = phoneIndex(p.phone); i >= 0) phonesOf.push_back(i);
                said.push_back(std::move(phonesOf));
            }
            const double order = orderAdvantage(heard, said);
            reads = std::max(reads, 1.0 / (1.0 + std::exp(-(order - kOrderLevel) / kOrderWidth)));
        }
        const double gate = kLenientFloor + (kStrictFloor - kLenientFloor) * (1.0 - reads);
        for (const auto& f : located) {
            auto& word = out.words[f.word];
            // The rest of the take's level and spread, without the word itself: a word further
            // below them than the rest's own words stray is another word.
            double rest = meanLevel, spread = 0;
            if (!f.quiet && frames > f.frames) {
                const double n = frames - f.frames;
                rest = (sum - f.llr * f.frames) / n;
                spread = std::sqrt(std::max(0.0, (squares - f.llr * f.llr * f.frames) / n - rest * rest));
            }
            word.spoken = f.llr >= std::max(rest - std::max(kOutlier, kOutlierSpreads * spread), gate);
            if (word.spoken) continue;
            // Placed where the loop hears silence and not matching there: no speech of its own,
            // the word is not in the take. Otherwise another word stands in its place.
            if (f.quiet) word = WordScore{word.text, 0, false, 0, 0, {}};
            word.score = 0;
        }
    }

    // Sentence scores: integrity counts the words said, accuracy is the mean score of the
    // sentence's words (a word not said scores 0), fluency the pauses between the words heard
    // and the pace of their phones, as far as they were the sentence's words. The overall
    // score weighs the three, so it always lies between the lowest and the highest of them.
    int found = 0, spoken = 0, scoreSum = 0, phoneCount = 0;
    for (const auto& w : out.words) {
        if (w.end > 0) {
            ++found;
            phoneCount += static_cast<int>(w.phones.size());
        }
        if (w.spoken) {
            ++spoken;
            scoreSum += w.score;
        }
    }
    const int total = static_cast<int>(out.words.size());
    out.accuracy = total ? static_cast<int>(std::lround(double(scoreSum) / total)) : 0;
    out.integrity = static_cast<int>(std::lround(100.0 * spoken / total));
    // Pauses: one between phrases (where the line has a mark between the words, or after a
    // run of kPhraseWords words or more) is normal speech and costs little, only what it lasts
    // beyond kPhrasePause; one after a lone word (speech halting word by word) costs fully, as
    // does the time it takes.
    const std::vector<char> marked = markedBoundaries(st.refText, st.texts);
    double speaking = 0, halting = 0, overlong = 0, paused = 0;
    int haltingPauses = 0, phrasePauses = 0, run = 0;
    const WordScore* previous = nullptr;
    std::size_t previousIndex = 0;
    for (std::size_t i = 0; i < out.words.size(); ++i) {
        const auto& w = out.words[i];
        if (w.end <= 0) continue;
        speaking += w.end - w.start;
        if (previous) {
            const double gap = w.start - previous->end;
            if (gap > kPauseSeconds) {
                ++out.pauses;
                paused += gap;
                bool phrase = run >= kPhraseWords;
                for (std::size_t k = previousIndex; k < i && !phrase; ++k) phrase = marked[k];
                if (phrase) {
                    ++phrasePauses;
                    overlong += std::max(0.0, gap - kPhrasePause);
                } else {
                    ++haltingPauses;
                    halting += gap;
                }
                run = 0;
            }
        }
        ++run;
        previous = &w;
        previousIndex = i;
    }
    if (spoken > 0 && speaking > 0) {
        out.wordsPerMinute = static_cast<int>(std::lround(60.0 * found / (speaking + paused)));
        // Phones per second of speech: about 8 to 16 is an easy, natural pace.
        const double rate = double(phoneCount) / speaking;
        double speed = 100;
        if (rate < 8) speed = std::max(0.0, 100.0 - (8 - rate) * 15);
        if (rate > 16) speed = std::max(0.0, 100.0 - (rate - 16) * 8);
        const double pausePenalty =
            std::min(60.0, haltingPauses * 10.0 + phrasePauses * 2.0 + 100.0 * (halting + overlong) / (speaking + paused));
        const double fluent = std::max(0.0, speed - pausePenalty);
        out.fluency = static_cast<int>(std::lround(fluent * spoken / found));
    }
    out.overall = static_cast<int>(std::lround(0.6 * out.accuracy + 0.2 * out.integrity + 0.2 * out.fluency));
    return true;
}

bool assess(const std::string& refText, const std::int16_t* pcm, std::size_t samples, Assessment& out,
            std::string& error) {
    Take take(refText);
    take.feed(pcm, samples);
    return take.finish(out, error);
}

}  // namespace PronunciationScorer
