#pragma once
// Reset hooks for the audio session and the audio device of platform/media (record permission,
// category, headset, capture source and what was played). Include this header in a test
// program that uses them; TestResets runs the hooks before and after every test, so a test
// that refuses the microphone does not leave the next test of the program without one.
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioDevice.h"
#include "tests/support/TestResets.h"

inline const bool mediaResetsRegistered = TestResets::add("media", [] {
    AVAudioSession::sharedInstance()->resetForTests();
    AudioDevice::shared().resetForTests();
});
