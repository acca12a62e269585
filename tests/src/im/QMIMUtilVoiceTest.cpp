// Voice goes out as WAV: a recording's samples rewritten unchanged into a WAV file's bytes.
#include "platform/store/Sandbox.h"
#include "src/model/QMIMUtil.h"
#include "tests/support/AppTest.h"
#include "tests/support/media/MediaFixtures.h"

#include <cstring>
#include <filesystem>

namespace {
class VoiceWavTest : public AppTest {};

std::vector<std::int16_t> wavSamples(const Bytes& wav) {
    std::vector<std::int16_t> out((wav.size() - 44) / 2);
    std::memcpy(out.data(), wav.data() + 44, out.size() * 2);
    return out;
}
}  // namespace

TEST_F(VoiceWavTest, PcmRecordingsBecomeWavWithTheSameSamples) {
    const auto folder = std::filesystem::path(Sandbox::cachesPath());
    const media_fixtures::AudioParams params{.seconds = 0.5, .sampleRate = 8000, .channels = 1, .signal = media_fixtures::Signal::Voice};
    for (const char* container : {"caf", "wav", "aiff"}) {
        SCOPED_TRACE(container);
        const std::string path = (folder / (std::string("voice.") + container)).string();
        media_fixtures::writeAudio(path, container, params);
        const auto wav = QMIMUtil::wavDataWithContentsOfFile(path);
        ASSERT_TRUE(wav);
        ASSERT_GE(wav->size(), 44u);
        EXPECT_EQ(std::string(wav->begin(), wav->begin() + 4), "RIFF");
        EXPECT_EQ(std::string(wav->begin() + 8, wav->begin() + 12), "WAVE");
        EXPECT_EQ(wavSamples(*wav), media_fixtures::samplesFor(params));
        EXPECT_TRUE(std::filesystem::exists(path));   // the recording stays
        EXPECT_FALSE(std::filesystem::exists(folder / "voice.sending.wav"));
    }
}

TEST_F(VoiceWavTest, WhatIsNotPcmVoiceGivesNothing) {
    const auto folder = std::filesystem::path(Sandbox::cachesPath());
    const std::string aac = (folder / "voice.aac").string();
    media_fixtures::writeAudio(aac, "adts", {.seconds = 0.5, .sampleRate = 8000, .channels = 1});
    const std::string junk = (folder / "junk.caf").string();
    media_fixtures::writeFile(junk, {1, 2, 3, 4, 5});
    for (const std::string& path : {aac, junk, (folder / "missing.caf").string()}) EXPECT_FALSE(QMIMUtil::wavDataWithContentsOfFile(path)) << path;
}
