#pragma once
// The speech-evaluation engine's scorer: how well 16 kHz speech reads a reference sentence.
//
// The recogniser (PocketSphinx with its US English acoustic model and dictionary) aligns the
// audio to the sentence phone by phone, a word left out only where its phones fit worse than
// a badly said word's would (silence at its place, or the take starting late or ending early,
// however much of the line is missing); a second, unconstrained pass of a free phone loop over
// the same frames gives the best the audio could match. Their difference per frame is each
// phone's and word's goodness of pronunciation, which a logistic turns into a 0-100 score. A
// word counts as said unless it is missing, falls far below the rest of its take (another word
// in its place), or the take as a whole does not read the sentence (judged by the median match
// of its words, the words it leaves out among them and the speech outside them counting as no
// match, less a share for the phones squeezed to their shortest; a take whose phones, as the
// free loop hears them, follow the line's words in their order better than in other orders
// reads it, however far its accent lies from the model's). Words the dictionary does
// not know are pronounced by espeak-ng's rules; a reference without an English word is refused.
// A reading too fast for the model's shortest phones is decoded again, slowed to a natural
// pace, so its words are not lost. Fluency counts pauses between phrases as normal speech. Every take is decoded from the same
// state, so the same audio scores the same whatever was scored before.
//
// The model is loaded once per process, on a thread of its own (preload() at launch); a
// score waits for that load. One pair of decoders serves every engine: a take decodes its
// audio as it is fed while it holds them (so little is left when the capture ends), and a
// take fed while they are busy or still loading is decoded when it ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PronunciationScorer {

struct PhoneScore {
    std::string phone;   // CMU name ("HH", "AH" ...)
    int score = 0;       // 0-100
    double start = 0, end = 0;   // seconds into the audio
};

struct WordScore {
    std::string text;    // as the reference writes it, without the punctuation around it
    int score = 0;       // 0-100; 0 when not said
    bool spoken = false;   // said, well or badly (not missing, not another word in its place)
    double start = 0, end = 0;   // seconds; both 0 when the word is not in the take
    std::vector<PhoneScore> phones;
};

struct Assessment {
    std::vector<WordScore> words;
    int accuracy = 0;     // mean score of the reference's words, 0 for a word not said
    int integrity = 0;    // share of the reference's words said, 0-100
    int fluency = 0;      // pauses and speaking rate of the words heard, 0-100
    int overall = 0;      // the weighted mix of the three, 0-100
    int pauses = 0;       // pauses longer than 0.3 s between words heard
    int wordsPerMinute = 0;
};

// The longest take scored (the engine's limit): a take fed more is neither decoded nor kept
// further, and finishing it fails.
constexpr int kMaxSeconds = 120;

// Starts loading the model in the background (once per process; later calls do nothing).
void preload();
// Whether the model is loaded (false while loading and after a failed load).
bool loaded();

// The words of a reference text as the engine reports them: separated by white space and by
// punctuation of any script, contractions and hyphenated words kept whole, marks around a
// word removed.
std::vector<std::string> referenceWords(const std::string& refText);
// Whether a reference text has an English word to score (a word with a Latin letter or a digit);
// one of Chinese words only, or none, is refused.
bool hasEnglishWord(const std::string& refText);

// One take scored against `refText`: fed 16 kHz mono samples as they are captured, then
// finished once. Used from one thread at a time; destroying an unfinished take drops it.
class Take {
public:
    explicit Take(std::string refText);
    ~Take();
    Take(const Take&) = delete;
    Take& operator=(const Take&) = delete;

    // A feed that would take the take past kMaxSeconds ends its decoding and drops what it held.
    void feed(const std::int16_t* pcm, std::size_t samples);
    // Gives the take up from any thread: later feeds do nothing and finish fails.
    void drop();
    // Scores what was fed; waits for the model and the decoders. False with `error` set when
    // the model could not be loaded, the take was too long, it was finished before, the
    // reference has no word the scorer can pronounce, or (the decoder failing) no alignment of
    // the take came back. A take that leaves words out, however many, is scored.
    bool finish(Assessment& out, std::string& error);
    // Seconds of the take's audio decoded so far.
    double decodedSeconds() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// A whole take at once: `samples` samples of 16 kHz mono speech against `refText`.
bool assess(const std::string& refText, const std::int16_t* pcm, std::size_t samples, Assessment& out,
            std::string& error);

}  // namespace PronunciationScorer
