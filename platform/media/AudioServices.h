#pragma once
// System sounds by id. There is no speaker here: playing a sound is recorded (tests read the
// list), and its completion runs on the main run loop after the sound's length.
#include "platform/media/CoreAudioTypes.h"

#include <string>
#include <vector>

using SystemSoundID = UInt32;
inline constexpr SystemSoundID kSystemSoundID_Vibrate = 4095;
using AudioServicesSystemSoundCompletionProc = void (*)(SystemSoundID ssID, void* clientData);

OSStatus AudioServicesCreateSystemSoundID(const std::string& url, SystemSoundID* outSystemSoundID);
OSStatus AudioServicesDisposeSystemSoundID(SystemSoundID id);
void AudioServicesPlaySystemSound(SystemSoundID id);
void AudioServicesPlayAlertSound(SystemSoundID id);
// `runLoop` and `runLoopMode` are ignored: completions run on the main run loop.
OSStatus AudioServicesAddSystemSoundCompletion(SystemSoundID id, void* runLoop, void* runLoopMode,
                                               AudioServicesSystemSoundCompletionProc proc, void* clientData);
void AudioServicesRemoveSystemSoundCompletion(SystemSoundID id);

// Tests: every sound id played so far, in order, and a reset.
std::vector<SystemSoundID> AudioServicesPlayedSoundsForTests();
void AudioServicesResetForTests();
