#pragma once
// The espeak-ng speech synthesiser, in process: spoken English as 16 kHz mono 16-bit samples
// (the rate the speech-evaluation engine takes), and a word's phonemes in the US English
// phone set of the recogniser (for words its dictionary does not know).
//
// espeak-ng keeps global state, so every call here is serialised on one lock; the library is
// initialised on first use and stays for the process.
#include <cstdint>
#include <string>
#include <vector>

namespace EspeakVoice {

enum class Voice { Male, Female };

// Speaks `text` in US English; `wordsPerMinute` between 80 and 450. Empty when espeak-ng is
// missing or the text says nothing.
std::vector<std::int16_t> speak(const std::string& text, Voice voice = Voice::Male, int wordsPerMinute = 160);
// The same in any of espeak-ng's voices by name ("en-us+f3", "de", "cmn", ...), which reads the
// text by its own language's rules (English read by a German voice sounds as a German learner's),
// at `pitch` 0-99 (50 is the voice's own). Empty when the voice is unknown.
std::vector<std::int16_t> speak(const std::string& text, const std::string& voiceName, int wordsPerMinute = 160,
                                int pitch = 50);

// A learner's take of a line that lasts `seconds`: `text` spoken at 160 words a minute, faster
// (up to 450) when that does not fit into nine tenths of the line, written to `path` as a 16 kHz
// mono 16-bit WAV file (which the microphone can be fed from). False when nothing was said or
// the file could not be written.
bool writeSpokenLine(const std::string& path, const std::string& text, Voice voice, double seconds);

// The phones of `word` (upper-case CMU names such as "HH", "AH", "L", "OW"), as espeak-ng's
// US English letter-to-sound rules pronounce it: numbers are read out, names and
// contractions spelt by rule. Empty when nothing in the word is pronounceable.
std::vector<std::string> phones(const std::string& word);

}  // namespace EspeakVoice
