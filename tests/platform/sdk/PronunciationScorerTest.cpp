// The scorer itself, against speech espeak-ng makes here: learners with an accent, noise, the
// marks of typeset subtitles, takes scored one after another, and takes too long to score.
#include "platform/sdk/speech/EspeakVoice.h"
#include "platform/sdk/speech/PronunciationScorer.h"
#include "tests/platform/sdk/SdkTestSupport.h"
#include "tests/platform/sdk/SpeechNoise.h"

#include <cmath>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using PronunciationScorer::Assessment;
using Samples = std::vector<std::int16_t>;

// A capture: a moment of quiet, the voice reading `text`, a moment of quiet.
Samples reading(const std::string& text, const std::string& voice = "en-us", int wordsPerMinute = 160) {
    Samples out(16000 / 4, 0);
    const Samples said = EspeakVoice::speak(text, voice, wordsPerMinute);
    EXPECT_FALSE(said.empty()) << voice;
    out.insert(out.end(), said.begin(), said.end());
    out.insert(out.end(), 16000 / 4, 0);
    return out;
}

Assessment scored(const std::string& reference, const Samples& pcm) {
    Assessment a;
    std::string error;
    EXPECT_TRUE(PronunciationScorer::assess(reference, pcm.data(), pcm.size(), a, error)) << error;
    return a;
}

std::string dump(const Assessment& a) {
    std::string s = "overall " + std::to_string(a.overall) + " integrity " + std::to_string(a.integrity) + " accuracy " +
                    std::to_string(a.accuracy) + " fluency " + std::to_string(a.fluency) + ":";
    for (const auto& w : a.words) s += " " + w.text + "=" + std::to_string(w.score) + (w.spoken ? "" : "(not said)");
    return s;
}

// A take `said` of `line`, and `other`, another sentence, in the line's place.
struct ReadingAndOther {
    const char* line;
    const char* said;
    const char* other;
};

// Both read by `voice`: the take's words count as said and it scores well above the other
// sentence, whose assessment is returned.
Assessment expectReadAboveOther(const ReadingAndOther& c, const char* voice) {
    const Assessment right = scored(c.line, reading(c.said, voice));
    const Assessment other = scored(c.line, reading(c.other, voice));
    EXPECT_GE(right.integrity, 80) << voice << ": " << dump(right);
    EXPECT_GT(right.overall, other.overall + 20) << voice << ": " << dump(right) << "\n" << dump(other);
    return other;
}

const char* const kLines[] = {"Could I borrow your pencil for a minute?", "My brother plays the guitar every evening.",
                              "We watched a funny film last weekend."};

class PronunciationScorerTest : public SdkTest {};

// A learner with an accent says every word, some badly: the words count as said, and the
// lines score below the native readings and above another sentence.
TEST_F(PronunciationScorerTest, AnAccentedReadingKeepsItsWordsAndScoresBetweenNativeAndWrong) {
    const std::size_t n = std::size(kLines);
    double native = 0, wrong = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Assessment right = scored(kLines[i], reading(kLines[i]));
        const Assessment other = scored(kLines[i], reading(kLines[(i + 1) % n]));
        EXPECT_GE(right.integrity, 80) << dump(right);
        EXPECT_LE(other.integrity, 40) << dump(other);
        native += right.overall / double(n);
        wrong += other.overall / double(n);
    }
    for (const char* voice : {"cmn", "hi", "ru"}) {
        SCOPED_TRACE(voice);
        double overall = 0, integrity = 0;
        std::string takes;
        for (const char* line : kLines) {
            const Assessment accented = scored(line, reading(line, voice));
            overall += accented.overall / double(n);
            integrity += accented.integrity / double(n);
            takes += dump(accented) + "\n";
        }
        EXPECT_GE(integrity, 80) << takes;
        EXPECT_LT(overall, native) << takes;
        EXPECT_GT(overall, wrong + 20) << takes;
    }
}

// A reader whose accent lies too far from the model's for the words to match well still says
// them in their order, as another sentence does not: the words count as said, while another
// sentence read by the same voice stays far below.
TEST_F(PronunciationScorerTest, AStrongAccentThatSaysTheWordsInOrderKeepsThem) {
    struct Case {
        const char* voice;
        ReadingAndOther take;
    };
    const Case cases[] = {
        {"da", {"We watched a funny film last weekend.", "We watched a funny film last weekend.",
                "Her sister reads the newspaper every morning."}},
        {"id", {"They painted the kitchen walls last summer.", "They painted the kitchen walls last summer.",
                "My brother plays the guitar every evening."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.take.line);
        const Assessment other = expectReadAboveOther(c.take, c.voice);
        EXPECT_LT(other.integrity, 40) << c.voice << ": " << dump(other);
    }
}

// A learner who drops sounds at the ends of words (a final consonant, an ending cut short)
// still reads the line: the words count as said, and the take scores well above another sentence
// read by the same voice.
TEST_F(PronunciationScorerTest, AReadingThatDropsFinalSoundsKeepsItsWords) {
    const ReadingAndOther cases[] = {
        {"We watched a funny film last weekend.", "We watch a funny fil las weeken.", "Her sister reads the newspaper every morning."},
        {"My brother plays the guitar every evening.", "My brother play the guitar every evenin.", "They painted the kitchen walls last summer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        for (const char* voice : {"en-us", "en-us+m3"}) expectReadAboveOther(c, voice);
    }
}

// A reading much faster than usual, every word said, still counts its words (a demo take is
// sped up to fit its clip), while another sentence read as fast does not; the words' times lie
// within the take.
TEST_F(PronunciationScorerTest, AFastReadingCountsItsWordsAndAnotherSentenceAsFastDoesNot) {
    struct Case {
        const char* line;
        const char* other;
    };
    const Case cases[] = {
        {"My brother plays the guitar every evening.", "They painted the kitchen walls last summer."},
        {"We watched a funny film last weekend.", "Her sister reads the newspaper every morning."},
    };
    for (const auto& c : cases) {
        for (const char* voice : {"en-us", "en-us+m3"}) {
            for (int wpm : {240, 300, 350}) {
                SCOPED_TRACE(std::string(c.line) + " " + voice + " at " + std::to_string(wpm));
                const Samples take = reading(c.line, voice, wpm);
                const Assessment fast = scored(c.line, take);
                EXPECT_GE(fast.integrity, 75) << dump(fast);
                for (const auto& w : fast.words) EXPECT_LE(w.end, double(take.size()) / 16000.0) << w.text;
                const Assessment other = scored(c.line, reading(c.other, voice, wpm));
                EXPECT_LT(other.integrity, 40) << dump(other);
                EXPECT_GT(fast.overall, other.overall + 20) << dump(fast) << "\n" << dump(other);
            }
        }
    }
}

// Another sentence read in the line's place is not a reading of it, even where the two share
// words, whether a native speaker or a learner reads it: few of the line's words count as said
// (the shared ones may), and no reader's take comes near a reading of the line.
TEST_F(PronunciationScorerTest, AnotherSentenceIsNotCountedAsRead) {
    struct Case {
        const char* line;
        const char* said;
    };
    const Case cases[] = {
        {"My brother plays the guitar every evening.", "Her sister reads the newspaper every morning."},
        {"We watched a funny film last weekend.", "They painted the kitchen walls last summer."},
    };
    const char* const readers[] = {"en-us", "en-us+f3", "en-us+m3", "cmn", "hi", "ru"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        double integrity = 0;
        std::string takes;
        for (const char* voice : readers) {
            const Assessment other = scored(c.line, reading(c.said, voice));
            EXPECT_LT(other.integrity, 70) << voice << ": " << dump(other);
            integrity += other.integrity / double(std::size(readers));
            takes += std::string(voice) + ": " + dump(other) + "\n";
        }
        EXPECT_LT(integrity, 40) << takes;
    }
}

// A learner who stops early on a long line, or starts late, has the words said scored and the
// rest left out, however many are missing; a word the line has twice goes to the half read.
TEST_F(PronunciationScorerTest, ALongLineReadInPartScoresTheWordsSaid) {
    const std::string first = "The old man walked slowly along the quiet road towards the village,";
    const std::string second = "and the children ran out of the school to meet him at the gate.";
    const std::string third = "Then they all went together to the little house on the hill.";
    struct Case {
        std::string line;
        std::string said;
        std::size_t from, to;   // the words said, [from, to) of the line's
    };
    auto count = [](const std::string& text) { return PronunciationScorer::referenceWords(text).size(); };
    const std::size_t a = count(first), b = count(second), c = count(third);
    const Case cases[] = {
        {first + " " + second, first, 0, a},
        {first + " " + second, second, a, a + b},
        {first + " " + second + " " + third, first, 0, a},
        {first + " " + second + " " + third, third, a + b, a + b + c},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.said);
        for (const char* voice : {"en-us", "en-us+f2"}) {
            const Assessment take = scored(k.line, reading(k.said, voice));
            ASSERT_EQ(take.words.size(), count(k.line));
            std::size_t said = 0, credited = 0;
            for (std::size_t i = 0; i < take.words.size(); ++i) {
                const bool inPart = i >= k.from && i < k.to;
                if (inPart) said += take.words[i].spoken && take.words[i].score > 0;
                else credited += take.words[i].spoken;
                if (!inPart) {
                    EXPECT_EQ(take.words[i].score, 0) << take.words[i].text;
                }
            }
            EXPECT_GE(10 * said, 8 * (k.to - k.from)) << voice << ": " << dump(take);
            EXPECT_EQ(credited, 0u) << voice << ": " << dump(take);
            const int share = int(std::lround(100.0 * double(k.to - k.from) / double(take.words.size())));
            EXPECT_NEAR(take.integrity, share, 10) << voice << ": " << dump(take);
        }
    }
}

// Pauses between phrases are normal speech and cost little fluency; halting word by word costs
// much more.
TEST_F(PronunciationScorerTest, PausesBetweenPhrasesCostLittleFluencyAndHaltingCostsMuch) {
    const std::vector<std::vector<std::string>> lines = {
        {"When the rain stopped", "we walked down to the harbour", "and watched the boats come in."},
        {"If you have a moment,", "could you help me carry", "these chairs into the garden?"},
    };
    auto withGaps = [](const std::vector<std::string>& parts, double gap) {
        Samples out(16000 / 4, 0);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i) out.insert(out.end(), std::size_t(gap * 16000), 0);
            const Samples said = EspeakVoice::speak(parts[i], "en-us");
            out.insert(out.end(), said.begin(), said.end());
        }
        out.insert(out.end(), 16000 / 4, 0);
        return out;
    };
    for (const auto& parts : lines) {
        std::string line;
        std::vector<std::string> words;
        for (const auto& p : parts) {
            line += (line.empty() ? "" : " ") + p;
            for (const auto& w : PronunciationScorer::referenceWords(p)) words.push_back(w);
        }
        SCOPED_TRACE(line);
        const Assessment plain = scored(line, reading(line));
        const Assessment phrased = scored(line, withGaps(parts, 0.7));
        const Assessment halting = scored(line, withGaps(words, 0.5));
        EXPECT_GE(phrased.pauses, 2) << dump(phrased);
        EXPECT_GE(phrased.fluency, plain.fluency - 20) << dump(phrased) << "\n" << dump(plain);
        EXPECT_GE(phrased.overall, plain.overall - 10) << dump(phrased) << "\n" << dump(plain);
        EXPECT_LE(halting.fluency, plain.fluency - 25) << dump(halting) << "\n" << dump(plain);
        EXPECT_LT(halting.fluency, phrased.fluency - 20) << dump(halting) << "\n" << dump(phrased);
    }
}

// A reference with no English word to score is refused with a clear error, not scored 0.
TEST_F(PronunciationScorerTest, AReferenceWithoutEnglishWordsIsRefused) {
    const Samples speech = reading("good morning");
    for (const char* reference : {"", "  ... !? ", "\u4f60\u597d\u4e16\u754c", "\u300c\u4f60\u597d\u300d\uff0c\u4e16\u754c\u3002"}) {
        SCOPED_TRACE(reference);
        EXPECT_FALSE(PronunciationScorer::hasEnglishWord(reference));
        Assessment a;
        std::string error;
        EXPECT_FALSE(PronunciationScorer::assess(reference, speech.data(), speech.size(), a, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(a.words.empty());
    }
    // English among other words is scored, the other words as not said.
    EXPECT_TRUE(PronunciationScorer::hasEnglishWord("\u4f60\u597d good morning"));
    const Assessment mixed = scored("\u4f60\u597d good morning", speech);
    ASSERT_EQ(mixed.words.size(), 3u);
    EXPECT_FALSE(mixed.words[0].spoken);
    EXPECT_TRUE(mixed.words[1].spoken && mixed.words[2].spoken) << dump(mixed);
}

// Noise at 10 dB below the voice loses no words and lowers the score a little, not to that of
// another sentence.
TEST_F(PronunciationScorerTest, NoiseLowersTheScoreGraduallyAndLosesNoWords) {
    for (const char* line : kLines) {
        SCOPED_TRACE(line);
        const Samples clean = reading(line, "en-us+f3");
        const Assessment quiet = scored(line, clean);
        const Assessment noisy = scored(line, withNoise(clean, 10));
        const Assessment wrong = scored(line, withNoise(reading(kLines[0] == line ? kLines[1] : kLines[0], "en-us+f3"), 10));
        EXPECT_GE(noisy.integrity, 80) << dump(noisy);
        EXPECT_GE(noisy.overall, quiet.overall - 25) << dump(noisy) << "\n" << dump(quiet);
        EXPECT_GT(noisy.overall, wrong.overall + 20) << dump(noisy) << "\n" << dump(wrong);
    }
}

// A room's quiet hum (25 to 35 dB below the voice) under a take read in two phrases: another
// sentence stays another sentence, while the line itself, read the same way over the same hum,
// keeps its words.
TEST_F(PronunciationScorerTest, AQuietHumUnderAPauseDoesNotMakeAnotherSentenceARead) {
    // `text` in two phrases, split at its middle word, 0.7 s apart.
    auto inTwoPhrases = [](const std::string& text, const char* voice) {
        std::vector<std::string> words;
        std::string w;
        for (char ch : text + " ") {
            if (ch != ' ') {
                w += ch;
            } else if (!w.empty()) {
                words.push_back(w);
                w.clear();
            }
        }
        std::string first, second;
        for (std::size_t i = 0; i < words.size(); ++i) (i < words.size() / 2 ? first : second) += words[i] + " ";
        Samples out(16000 / 4, 0);
        const Samples a = EspeakVoice::speak(first, voice), b = EspeakVoice::speak(second, voice);
        out.insert(out.end(), a.begin(), a.end());
        out.insert(out.end(), 16000 * 7 / 10, 0);
        out.insert(out.end(), b.begin(), b.end());
        out.insert(out.end(), 16000 / 4, 0);
        return out;
    };
    const ReadingAndOther cases[] = {
        {kLines[1], kLines[1], "Her sister reads the newspaper every morning."},
        {kLines[1], kLines[1], "They painted the kitchen walls last summer."},
        {kLines[2], kLines[2], "They painted the kitchen walls last summer."},
    };
    const double hums[] = {25.0, 30.0, 35.0};
    for (const auto& c : cases) {
        for (const char* voice : {"en-us", "en-us+f3"}) {
            SCOPED_TRACE(std::string(c.line) + " " + voice);
            double integrity = 0;
            std::string others;
            for (double hum : hums) {
                const unsigned seed = unsigned(hum);
                const Assessment right = scored(c.line, withNoise(inTwoPhrases(c.said, voice), hum, true, seed));
                const Assessment other = scored(c.line, withNoise(inTwoPhrases(c.other, voice), hum, true, seed));
                const std::string label = std::to_string(int(hum)) + " dB below: ";
                EXPECT_GE(right.integrity, 80) << label << dump(right);
                EXPECT_LT(other.integrity, 60) << label << dump(other);
                integrity += other.integrity / double(std::size(hums));
                others += label + dump(other) + "\n";
            }
            EXPECT_LT(integrity, 40) << others;
        }
    }
}

// Programs started together each load the model and score their takes: nothing one writes
// while loading (the phone loop's dictionary) is read or removed by another.
TEST_F(PronunciationScorerTest, SeveralProgramsLoadingTheModelAtOnceEachScore) {
    char self[4096] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    std::string filter = "--gtest_filter=PronunciationScorerTest.NativeWordScoresSpreadRatherThanPileAtTheTop";
    std::vector<pid_t> children;
    for (int i = 0; i < 6; ++i) {
        char* argv[] = {self, filter.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, self, nullptr, nullptr, argv, environ), 0);
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "program " << pid << " status " << status;
    }
}

// Native readings are not all perfect: words spread over the upper part of the scale.
TEST_F(PronunciationScorerTest, NativeWordScoresSpreadRatherThanPileAtTheTop) {
    int perfect = 0, words = 0, lowest = 100;
    for (const char* line : kLines) {
        for (const auto& w : scored(line, reading(line)).words) {
            ++words;
            perfect += w.score == 100;
            lowest = std::min(lowest, w.score);
        }
    }
    EXPECT_LT(perfect * 4, words);
    EXPECT_LT(lowest, 90);
}

TEST_F(PronunciationScorerTest, PunctuationOfAnyScriptIsNotAWord) {
    using Words = std::vector<std::string>;
    struct Case {
        const char* text;
        Words words;
    };
    const Case cases[] = {
        {"\u201cWait\u2026 I don\u2019t know\u2014really?\u201d", {"Wait", "I", "don\u2019t", "know", "really"}},
        {"\u00a1Hola! \u00bfQu\u00e9 tal?", {"Hola", "Qu\u00e9", "tal"}},
        {"\u2018Run,\u2019 she said \u2026 \u2014 now!", {"Run", "she", "said", "now"}},
        {"\u300c\u4f60\u597d\u300d\uff0c\u4e16\u754c\u3002", {"\u4f60\u597d", "\u4e16\u754c"}},
        {"It's a well-known rock 'n' roll song", {"It's", "a", "well-known", "rock", "'n'", "roll", "song"}},
        {"At 10:30 it costs $3.50, not 1,000!", {"At", "10:30", "it", "costs", "3.50", "not", "1,000"}},
        {"The U.S. team -- finally -- won.", {"The", "U.S", "team", "finally", "won"}},
        {"goin\u2019 home", {"goin\u2019", "home"}},
        {" \u2026 \u201c\u201d \u2014 \u3002 ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(PronunciationScorer::referenceWords(c.text), c.words) << c.text;
}

TEST_F(PronunciationScorerTest, ATypesetSubtitleScoresAsItsPlainForm) {
    const std::string plain = "Wait. I don't know, really? She said it's over.";
    const std::string typeset = "\u201cWait\u2026 I don\u2019t know\u2014really?\u201d She said it\u2019s over\u2026";
    const Samples take = reading(plain);
    const Assessment a = scored(plain, take), b = scored(typeset, take);
    ASSERT_EQ(a.words.size(), 9u) << dump(a);
    ASSERT_EQ(b.words.size(), a.words.size()) << dump(b);
    EXPECT_EQ(b.overall, a.overall) << dump(b) << "\n" << dump(a);
    EXPECT_EQ(b.integrity, a.integrity);
    EXPECT_EQ(b.accuracy, a.accuracy);
    for (std::size_t i = 0; i < a.words.size(); ++i) EXPECT_EQ(b.words[i].score, a.words[i].score) << b.words[i].text;
    EXPECT_GE(a.overall, 60) << dump(a);
}

// Nothing of one take reaches the next: the same audio scores the same after other takes of
// every kind, and on another thread.
TEST_F(PronunciationScorerTest, TheSameTakeScoresTheSameWhateverCameBefore) {
    const std::string line = kLines[1];
    const Samples take = reading(line, "en-us+f3");
    const Assessment first = scored(line, take);
    auto same = [&](const Assessment& again) {
        ASSERT_EQ(again.words.size(), first.words.size());
        EXPECT_EQ(again.overall, first.overall);
        EXPECT_EQ(again.accuracy, first.accuracy);
        EXPECT_EQ(again.integrity, first.integrity);
        EXPECT_EQ(again.fluency, first.fluency);
        for (std::size_t i = 0; i < first.words.size(); ++i) {
            EXPECT_EQ(again.words[i].score, first.words[i].score) << first.words[i].text;
            EXPECT_EQ(again.words[i].start, first.words[i].start) << first.words[i].text;
            EXPECT_EQ(again.words[i].end, first.words[i].end) << first.words[i].text;
        }
    };
    // A long loud take, one of 25 seconds (after which the decoders free what its search
    // held), a German learner's, noise alone, and a short one.
    Samples longTake = reading(kLines[2]);
    longTake.resize(25 * 16000, 0);
    const std::vector<std::pair<std::string, Samples>> others = {
        {kLines[0], reading(std::string(kLines[0]) + " " + kLines[2] + " " + kLines[0], "en-us")},
        {kLines[2], longTake},
        {kLines[2], reading(kLines[2], "de")},
        {kLines[0], withNoise(Samples(3 * 16000, 0), -20)},
        {"yes", reading("yes")},
    };
    for (const auto& [reference, audio] : others) {
        scored(reference, audio);
        SCOPED_TRACE(reference);
        same(scored(line, take));
    }
    Assessment elsewhere;
    std::thread([&] { elsewhere = scored(line, take); }).join();
    same(elsewhere);
}

// A take past the engine's limit is refused without being decoded or kept, and the decoders
// are free for the next take.
TEST_F(PronunciationScorerTest, ATakeTooLongIsRefusedBeforeItIsDecoded) {
    const Samples second(16000, 0);
    const Samples tenMinutes(600 * 16000, 0);
    // A take fed while the model still loads (as in a fresh process) is decoded only when it
    // ends: one take scored first waits for the load, so the takes below decode as they are fed.
    scored(kLines[0], reading(kLines[0]));
    {
        // Fed in seconds while another take (of another engine, on its thread) holds the
        // decoders: held back, then dropped.
        std::promise<void> holding, done;
        std::thread other([&] {
            PronunciationScorer::Take busy(kLines[0]);
            const Samples start = reading(kLines[0]);
            busy.feed(start.data(), start.size());
            EXPECT_GT(busy.decodedSeconds(), 0.0);
            holding.set_value();
            done.get_future().wait();
            Assessment a;
            std::string error;
            EXPECT_TRUE(busy.finish(a, error)) << error;
        });
        holding.get_future().wait();
        PronunciationScorer::Take overlong("good morning");
        for (int s = 0; s < 600; ++s) overlong.feed(second.data(), second.size());
        Assessment a;
        std::string error;
        EXPECT_FALSE(overlong.finish(a, error));
        EXPECT_EQ(error, "audio longer than 120 seconds");
        EXPECT_EQ(overlong.decodedSeconds(), 0.0);
        done.set_value();
        other.join();
    }
    {
        // Decoding under way when the rest comes at once: it stops there.
        PronunciationScorer::Take take("good morning");
        const Samples start = reading("good morning");
        take.feed(start.data(), start.size());
        take.feed(tenMinutes.data(), tenMinutes.size());
        EXPECT_LE(take.decodedSeconds(), double(start.size()) / 16000.0);
        Assessment a;
        std::string error;
        EXPECT_FALSE(take.finish(a, error));
        EXPECT_EQ(error, "audio longer than 120 seconds");
    }
    Assessment a;
    std::string error;
    EXPECT_FALSE(PronunciationScorer::assess("good morning", tenMinutes.data(), tenMinutes.size(), a, error));
    EXPECT_EQ(error, "audio longer than 120 seconds");
    // And the decoders serve the next take.
    EXPECT_GE(scored("good morning", reading("good morning")).overall, 60);
}

}  // namespace
