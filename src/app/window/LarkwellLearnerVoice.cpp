#include "src/app/window/LarkwellLearnerVoice.h"

#include "platform/media/AudioDevice.h"
#include "platform/sdk/speech/EspeakVoice.h"
#include "platform/store/Sandbox.h"
#include "src/studio/api/QMTakeBeginning.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace LarkwellLearnerVoice {

void speakEveryTake(const std::string& folder) {
    QMTakeBeginning::setListener([folder](const QMTakeBeginning& take) {
        const std::string into = folder.empty() ? (fs::path(Sandbox::tmpPath()) / "learner-voice").string() : folder;
        sayLine(take.row, take.englishText, take.seconds, into);
    });
}

void stop() { QMTakeBeginning::setListener(nullptr); }

std::string sayLine(long row, const std::string& text, double seconds, const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = (fs::path(folder) / ("line-" + std::to_string(row + 1) + ".wav")).string();
    const auto voice = row % 2 ? EspeakVoice::Voice::Female : EspeakVoice::Voice::Male;
    if (!EspeakVoice::writeSpokenLine(path, text, voice, seconds)) {
        std::fprintf(stderr, "larkwell: espeak-ng said nothing for line %ld into %s\n", row + 1, path.c_str());
        return {};
    }
    if (!AudioDevice::shared().setCaptureFromFile(path, false, 0)) {
        std::fprintf(stderr, "larkwell: the spoken line %ld could not be read from %s\n", row + 1, path.c_str());
        return {};
    }
    return path;
}

}  // namespace LarkwellLearnerVoice
