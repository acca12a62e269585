#pragma once
// The learner's voice where nobody speaks into a microphone (a desktop without one, the
// headless tour): when the recording screen begins a take, espeak-ng reads the line's English
// text (a man's voice and a woman's by turns) quickly enough to fit the line's time as a dubber
// would, into a 16 kHz WAV file that the microphone then hears from the take's start on, so the
// take is the line said and the speech engine scores it.
#include <string>

namespace LarkwellLearnerVoice {

// From now on every take says its line; the WAV files (line-<row + 1>.wav) go into `folder`,
// made when absent, or into the app's temporary folder under "learner-voice" when it is empty.
void speakEveryTake(const std::string& folder = {});
// Takes hear the microphone again.
void stop();

// Line `row`'s take: `text` said into the microphone within `seconds`. The WAV file's path, or
// empty when espeak-ng said nothing or the file could not be written or read (the reason on
// stderr).
std::string sayLine(long row, const std::string& text, double seconds, const std::string& folder);

}  // namespace LarkwellLearnerVoice
