#pragma once
// Shared helpers for the vendor stand-in tests: a fresh virtual clock and small PCM fixtures.
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Types.h"
#include "platform/sdk/speech/EspeakVoice.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

// PlatformTest with the vendor fakes' own start date.
class SdkTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Clock::useVirtual(1'700'000'000.0);
    }
};

// 16 kHz mono 16-bit little-endian PCM: `seconds` of a tone (amplitude > 0) or silence (0).
inline Bytes pcm(double seconds, double amplitude) {
    const auto samples = static_cast<std::size_t>(seconds * 16000);
    Bytes out(samples * 2);
    for (std::size_t i = 0; i < samples; ++i) {
        auto v = static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * 220.0 * double(i) / 16000.0));
        out[2 * i] = static_cast<std::uint8_t>(v & 0xff);
        out[2 * i + 1] = static_cast<std::uint8_t>((v >> 8) & 0xff);
    }
    return out;
}

// 16 kHz mono 16-bit little-endian PCM of `text` spoken by espeak-ng.
inline Bytes spoken(const std::string& text, EspeakVoice::Voice voice = EspeakVoice::Voice::Male) {
    const auto samples = EspeakVoice::speak(text, voice);
    Bytes out(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[2 * i] = static_cast<std::uint8_t>(samples[i] & 0xff);
        out[2 * i + 1] = static_cast<std::uint8_t>((samples[i] >> 8) & 0xff);
    }
    return out;
}
