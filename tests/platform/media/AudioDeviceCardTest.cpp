// A sound card attached to the audio device (the desktop window's): played sound reaches its
// output, capture hears its microphone's newest sound, and a file for a scripted take starts
// where it is asked to.
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AudioDevice.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace media_fixtures;

namespace {

class AudioDeviceCardTest : public ::testing::Test {
protected:
    void SetUp() override { AudioDevice::shared().resetForTests(); }
    void TearDown() override { AudioDevice::shared().resetForTests(); }
    TempDir dir;
};

TEST_F(AudioDeviceCardTest, PlayedSoundReachesTheCardAndCaptureHearsItsNewestSound) {
    auto& device = AudioDevice::shared();
    EXPECT_FALSE(device.hasHardware());
    std::vector<float> out;
    int channels = 0;
    double rate = 0;
    device.attachHardware([&](const float* frames, std::size_t count, int ch, double r) {
        out.assign(frames, frames + count * std::size_t(ch));
        channels = ch;
        rate = r;
    });
    EXPECT_TRUE(device.hasHardware());
    const float stereo[] = {0.1f, -0.1f, 0.2f, -0.2f};
    device.writePlayback(stereo, 2, 2, 48000);
    EXPECT_EQ(out, std::vector<float>(stereo, stereo + 4));
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 48000);

    // Nothing heard yet: silence; then the microphone's sound, the newest first in line.
    std::vector<float> heard(4, 1.0f);
    device.readCapture(heard.data(), heard.size(), 44100, 0);
    EXPECT_EQ(heard, std::vector<float>(4, 0.0f));
    std::vector<float> mic(1000);
    for (std::size_t i = 0; i < mic.size(); ++i) mic[i] = float(i) / 1000.0f;
    device.pushCapture(mic.data(), mic.size());
    device.readCapture(heard.data(), heard.size(), 44100, 12345);
    EXPECT_EQ(heard, (std::vector<float>{0.996f, 0.997f, 0.998f, 0.999f}));
    // At half the rate every other frame.
    device.readCapture(heard.data(), 2, 22050, 0);
    EXPECT_FLOAT_EQ(heard[0], 0.996f);
    EXPECT_FLOAT_EQ(heard[1], 0.998f);
    // A refused microphone hears silence, card or not.
    device.setCaptureAllowed(false);
    device.readCapture(heard.data(), heard.size(), 44100, 0);
    EXPECT_EQ(heard, std::vector<float>(4, 0.0f));

    device.detachHardware();
    EXPECT_FALSE(device.hasHardware());
    out.clear();
    device.writePlayback(stereo, 2, 2, 48000);
    EXPECT_TRUE(out.empty());
}

TEST_F(AudioDeviceCardTest, AScriptedTakeFromAFileStartsWhereItIsAsked) {
    const std::string path = dir.file("take.wav");
    AudioParams tone;
    tone.seconds = 2.0;
    tone.channels = 1;
    tone.frequency = 330;
    writeAudio(path, "wav", tone);
    auto& device = AudioDevice::shared();
    std::vector<float> fromStart(2205), fromOneSecond(2205), pastTheEnd(2205, 1.0f);
    ASSERT_TRUE(device.setCaptureFromFile(path, false, 0));
    device.readCapture(fromStart.data(), fromStart.size(), 44100, 44100);
    ASSERT_TRUE(device.setCaptureFromFile(path, false, 1.0));
    device.readCapture(fromOneSecond.data(), fromOneSecond.size(), 44100, 0);
    for (std::size_t i = 0; i < fromStart.size(); ++i) ASSERT_NEAR(fromOneSecond[i], fromStart[i], 1e-4) << i;
    EXPECT_GT(*std::max_element(fromOneSecond.begin(), fromOneSecond.end()), 0.4f);
    // Past the end: silence follows.
    ASSERT_TRUE(device.setCaptureFromFile(path, false, 5.0));
    device.readCapture(pastTheEnd.data(), pastTheEnd.size(), 44100, 0);
    EXPECT_EQ(pastTheEnd, std::vector<float>(2205, 0.0f));
    EXPECT_FALSE(device.setCaptureFromFile(dir.file("missing.wav"), false, 1.0));
}

}  // namespace
