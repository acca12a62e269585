#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAudioPlayer.h"
#include "platform/media/AVAudioRecorder.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/AudioFile.h"
#include "platform/media/AudioQueue.h"
#include "tests/support/HeapBytes.h"
#include "platform/media/AudioServices.h"
#include "platform/media/AudioUnit.h"
#include "platform/media/ExtAudioFile.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/media/MediaResets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

using namespace media_fixtures;

namespace {

class AudioCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useVirtual(1700000000);
        RunLoop::main().reset();
        AudioDevice::shared().resetForTests();
        AVAudioSession::sharedInstance()->resetForTests();
    }
    void TearDown() override { RunLoop::main().reset(); }
    TempDir dir;
};

AudioStreamBasicDescription dataFormatOf(const std::string& path, UInt64* packets = nullptr) {
    AudioFileID f = nullptr;
    AudioStreamBasicDescription d;
    EXPECT_EQ(AudioFileOpenURL(path, kAudioFileReadPermission, 0, &f), noErr);
    if (!f) return d;
    UInt32 size = sizeof d;
    AudioFileGetProperty(f, kAudioFilePropertyDataFormat, &size, &d);
    if (packets) {
        size = sizeof *packets;
        AudioFileGetProperty(f, kAudioFilePropertyAudioDataPacketCount, &size, packets);
    }
    AudioFileClose(f);
    return d;
}

class RecorderDelegate : public AVAudioRecorderDelegate {
public:
    void audioRecorderDidFinishRecording(AVAudioRecorder&, bool ok) override { finished.push_back(ok); }
    std::vector<bool> finished;
};

}  // namespace

TEST_F(AudioCaptureTest, RecorderWritesTheToneInTheWorkingFormatAndMetersIt) {
    AudioDevice::shared().setCaptureTone(440, 1.0);
    Json settings{{AVFormatIDKey, kAudioFormatLinearPCM}, {AVSampleRateKey, 44100.0}, {AVNumberOfChannelsKey, 2}};
    NSError error;
    auto recorder = AVAudioRecorder::recorderWithURL("file://" + dir.file("take.caf"), settings, &error);
    ASSERT_TRUE(recorder) << error.localizedDescription;
    auto delegate = std::make_shared<RecorderDelegate>();
    recorder->delegate = delegate;
    recorder->meteringEnabled = true;
    ASSERT_TRUE(recorder->prepareToRecord());
    ASSERT_TRUE(recorder->record());
    RunLoop::main().advance(0.5);
    recorder->updateMeters();
    // A full-scale sine: peak at 0 dB, average 3 dB lower (its RMS is 1/sqrt 2).
    EXPECT_NEAR(recorder->peakPowerForChannel(0), 0.0, 0.1);
    EXPECT_NEAR(recorder->averagePowerForChannel(1), -3.01, 0.1);
    EXPECT_NEAR(recorder->currentTime(), 0.5, 1e-3);
    recorder->record();  // a second record() does not restart the take
    AudioDevice::shared().setCaptureSilence();
    RunLoop::main().advance(0.5);
    recorder->updateMeters();
    EXPECT_LE(recorder->averagePowerForChannel(0), -120);
    recorder->stop();
    EXPECT_EQ(delegate->finished, std::vector<bool>{true});

    UInt64 packets = 0;
    auto f = dataFormatOf(dir.file("take.caf"), &packets);
    EXPECT_EQ(f.mFormatFlags, 12u);
    EXPECT_EQ(f.mChannelsPerFrame, 2u);
    EXPECT_EQ(f.mBitsPerChannel, 16u);
    EXPECT_EQ(f.mSampleRate, 44100.0);
    EXPECT_EQ(packets, 44100u);
}

TEST_F(AudioCaptureTest, RecorderSettingsChooseFormatAndContainer) {
    AudioDevice::shared().setCaptureTone(300, 0.5);
    struct Case {
        const char* name;
        Json settings;
        AudioFormatID format;
        double rate;
        UInt32 channels;
    } cases[] = {
        {"im.caf", Json{{AVFormatIDKey, kAudioFormatLinearPCM}, {AVSampleRateKey, 8000.0}, {AVNumberOfChannelsKey, 1},
                        {AVLinearPCMBitDepthKey, 16}, {AVLinearPCMIsBigEndianKey, false}, {AVLinearPCMIsFloatKey, false}},
         kAudioFormatLinearPCM, 8000, 1},
        {"voice.aac", Json{{AVFormatIDKey, kAudioFormatMPEG4AAC}, {AVSampleRateKey, 8000.0}, {AVNumberOfChannelsKey, 2}},
         kAudioFormatMPEG4AAC, 8000, 2},
        {"voice.m4a", Json{{AVFormatIDKey, kAudioFormatMPEG4AAC}, {AVSampleRateKey, 44100.0}, {AVNumberOfChannelsKey, 1}},
         kAudioFormatMPEG4AAC, 44100, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = AVAudioRecorder::recorderWithURL(dir.file(c.name), c.settings);
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->record());
        RunLoop::main().advance(1.0);
        r->stop();
        ExtAudioFileRef x = nullptr;
        ASSERT_EQ(ExtAudioFileOpenURL(dir.file(c.name), &x), noErr);
        AudioStreamBasicDescription f;
        UInt32 size = sizeof f;
        ExtAudioFileGetProperty(x, kExtAudioFileProperty_FileDataFormat, &size, &f);
        EXPECT_EQ(f.mFormatID, c.format);
        EXPECT_EQ(f.mSampleRate, c.rate);
        EXPECT_EQ(f.mChannelsPerFrame, c.channels);
        ExtAudioFileDispose(x);
    }
    // Settings that cannot be recorded give an error and no recorder.
    NSError error;
    EXPECT_FALSE(AVAudioRecorder::recorderWithURL(dir.file("x.mp3"), Json{{AVFormatIDKey, kAudioFormatLinearPCM}}, &error));
    EXPECT_FALSE(error.localizedDescription.empty());
    EXPECT_FALSE(AVAudioRecorder::recorderWithURL(dir.file("x.caf"), Json{{AVFormatIDKey, kAudioFormatAMR}}, &error));
    EXPECT_FALSE(AVAudioRecorder::recorderWithURL(dir.file("x.caf"), Json{{AVNumberOfChannelsKey, 6}}, &error));
}

namespace {
struct QueueState {
    std::mutex mutex;
    std::vector<UInt32> sizes;
    std::vector<int16_t> samples;
    std::atomic<bool> running{true};
};
void onInput(void* user, AudioQueueRef q, AudioQueueBufferRef b, const AudioTimeStamp*, UInt32, const AudioStreamPacketDescription*) {
    auto* s = static_cast<QueueState*>(user);
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->sizes.push_back(b->mAudioDataByteSize);
        auto* p = static_cast<int16_t*>(b->mAudioData);
        s->samples.insert(s->samples.end(), p, p + b->mAudioDataByteSize / 2);
    }
    if (s->running) AudioQueueEnqueueBuffer(q, b, 0, nullptr);
}
}  // namespace

TEST_F(AudioCaptureTest, InputQueueDeliversBuffersOfTheRequestedSizeAsTimePasses) {
    AudioDevice::shared().setCaptureTone(1000, 0.5);
    AudioStreamBasicDescription f;
    f.mSampleRate = 16000;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    f.mBytesPerPacket = f.mBytesPerFrame = 2;
    f.mFramesPerPacket = 1;
    f.mChannelsPerFrame = 1;
    f.mBitsPerChannel = 16;
    QueueState state;
    AudioQueueRef q = nullptr;
    ASSERT_EQ(AudioQueueNewInput(&f, onInput, &state, nullptr, nullptr, 0, &q), noErr);
    for (int i = 0; i < 5; ++i) {
        AudioQueueBufferRef b = nullptr;
        ASSERT_EQ(AudioQueueAllocateBuffer(q, 3200, &b), noErr);  // 100 ms
        ASSERT_EQ(AudioQueueEnqueueBuffer(q, b, 0, nullptr), noErr);
    }
    ASSERT_EQ(AudioQueueStart(q, nullptr), noErr);
    RunLoop::main().advance(1.0);
    auto count = [&] {
        std::lock_guard<std::mutex> lock(state.mutex);
        return state.sizes.size();
    };
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return count() >= 10; }, 10));
    state.running = false;
    ASSERT_EQ(AudioQueueStop(q, true), noErr);
    std::lock_guard<std::mutex> lock(state.mutex);
    EXPECT_EQ(state.sizes.size(), 10u);  // exactly one second of sound
    for (auto s : state.sizes) EXPECT_EQ(s, 3200u);
    // The captured tone: sample 4 of 16 per cycle of 1 kHz at 16 kHz is the crest.
    EXPECT_NEAR(state.samples[4], 16384, 2);
    AudioQueueDispose(q, true);

    AudioStreamBasicDescription bad = f;
    bad.mFormatID = kAudioFormatMPEG4AAC;
    EXPECT_NE(AudioQueueNewInput(&bad, onInput, &state, nullptr, nullptr, 0, &q), noErr);
}

namespace {
struct Duplex {
    AudioUnit unit = nullptr;
    std::atomic<int> calls{0};
    std::atomic<bool> offMain{true};
    std::thread::id mainId = std::this_thread::get_id();
    std::mutex idMutex;
    std::thread::id callbackThread;
};
OSStatus renderCallback(void* ref, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* ts, UInt32, UInt32 frames,
                        AudioBufferList* io) {
    auto* d = static_cast<Duplex*>(ref);
    if (std::this_thread::get_id() == d->mainId) d->offMain = false;
    {
        std::lock_guard<std::mutex> lock(d->idMutex);
        d->callbackThread = std::this_thread::get_id();
    }
    ++d->calls;
    return AudioUnitRender(d->unit, flags, ts, 1, frames, io);
}
}  // namespace

TEST_F(AudioCaptureTest, DuplexUnitPassesTheMicrophoneToTheOutputOnItsOwnThread) {
    auto session = AVAudioSession::sharedInstance();
    ASSERT_TRUE(session->setCategory(AVAudioSessionCategoryPlayAndRecord));
    session->setPreferredIOBufferDuration(0.005);
    AudioDevice::shared().setCaptureTone(441, 0.25);
    AudioDevice::shared().setKeepPlayback(true);
    AudioComponentDescription desc;
    desc.componentType = kAudioUnitType_Output;
    desc.componentSubType = kAudioUnitSubType_RemoteIO;
    desc.componentManufacturer = kAudioUnitManufacturer_Apple;
    AudioComponent comp = AudioComponentFindNext(nullptr, &desc);
    ASSERT_TRUE(comp);
    Duplex d;
    ASSERT_EQ(AudioComponentInstanceNew(comp, &d.unit), noErr);
    UInt32 one = 1;
    ASSERT_EQ(AudioUnitSetProperty(d.unit, kAudioOutputUnitProperty_EnableIO, kAudioUnitScope_Input, 1, &one, sizeof one), noErr);
    AudioStreamBasicDescription f;
    f.mSampleRate = 44100;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
    f.mBytesPerPacket = f.mBytesPerFrame = 4;
    f.mFramesPerPacket = 1;
    f.mChannelsPerFrame = 1;
    f.mBitsPerChannel = 32;
    ASSERT_EQ(AudioUnitSetProperty(d.unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 1, &f, sizeof f), noErr);
    ASSERT_EQ(AudioUnitSetProperty(d.unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0, &f, sizeof f), noErr);
    UInt32 maxFrames = 4096, size = sizeof maxFrames;
    ASSERT_EQ(AudioUnitSetProperty(d.unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &maxFrames, size), noErr);
    maxFrames = 0;
    ASSERT_EQ(AudioUnitGetProperty(d.unit, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &maxFrames, &size), noErr);
    EXPECT_EQ(maxFrames, 4096u);
    AURenderCallbackStruct cb{renderCallback, &d};
    ASSERT_EQ(AudioUnitSetProperty(d.unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input, 0, &cb, sizeof cb), noErr);
    ASSERT_EQ(AudioUnitInitialize(d.unit), noErr);
    ASSERT_EQ(AudioOutputUnitStart(d.unit), noErr);
    RunLoop::main().advance(0.1);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return AudioDevice::shared().playedSeconds() >= 0.09; }, 10));
    AudioOutputUnitStop(d.unit);
    EXPECT_TRUE(d.offMain);
    {
        std::lock_guard<std::mutex> lock(d.idMutex);
        EXPECT_EQ(d.callbackThread, AudioUnitRenderThreadIdForTests(d.unit));
    }
    // 5 ms slices (220 frames), and the output is the input.
    EXPECT_GE(d.calls.load(), 18);
    auto played = AudioDevice::shared().playedSamples();
    ASSERT_GT(played.size(), 300u);
    std::vector<float> mic(played.size());
    AudioDevice::shared().readCapture(mic.data(), mic.size(), 44100, 0);
    for (size_t i = 0; i < 300; ++i) EXPECT_NEAR(played[i], mic[i], 1e-4) << i;
    AudioComponentInstanceDispose(d.unit);
}

namespace {
class PlayerDelegate : public AVAudioPlayerDelegate {
public:
    void audioPlayerDidFinishPlaying(AVAudioPlayer&, bool ok) override { finished.push_back(ok); }
    void audioPlayerDecodeErrorDidOccur(AVAudioPlayer&, const NSError&) override { ++decodeErrors; }
    void audioPlayerBeginInterruption(AVAudioPlayer&) override { ++interruptions; }
    void audioPlayerEndInterruption(AVAudioPlayer&, unsigned long options) override { endOptions.push_back(options); }
    std::vector<bool> finished;
    int decodeErrors = 0;
    int interruptions = 0;
    std::vector<unsigned long> endOptions;
};
}  // namespace

TEST_F(AudioCaptureTest, AudioPlayerPlaysOnTheClockLoopsAndReportsTheEnd) {
    AudioParams params;
    params.seconds = 1.0;
    writeAudio(dir.file("clip.wav"), "wav", params);
    AudioDevice::shared().setKeepPlayback(true);
    NSError error;
    auto player = AVAudioPlayer::playerWithContentsOfURL(dir.file("clip.wav"), &error);
    ASSERT_TRUE(player) << error.localizedDescription;
    auto delegate = std::make_shared<PlayerDelegate>();
    player->delegate = delegate;
    EXPECT_NEAR(player->duration(), 1.0, 1e-6);
    player->numberOfLoops = 1;
    ASSERT_TRUE(player->play());
    RunLoop::main().advance(0.25);
    EXPECT_NEAR(player->currentTime(), 0.25, 1e-6);
    player->pause();
    RunLoop::main().advance(3);
    EXPECT_NEAR(player->currentTime(), 0.25, 1e-6);
    player->play();
    RunLoop::main().advance(1.0);
    EXPECT_NEAR(player->currentTime(), 0.25, 1e-6);  // into the second pass
    EXPECT_TRUE(delegate->finished.empty());
    RunLoop::main().advance(1.0);
    EXPECT_EQ(delegate->finished, std::vector<bool>{true});
    EXPECT_FALSE(player->isPlaying());
    // Two passes of the file reached the device, sample for sample.
    auto played = AudioDevice::shared().playedSamples();
    EXPECT_NEAR(double(played.size()), 88200, 2);
    auto pcm = samplesFor(params);
    EXPECT_NEAR(played[44100 + 100], pcm[200] / 32768.0, 1e-3);

    // Bytes play as the file does; no bytes or junk give an error.
    auto fromData = AVAudioPlayer::playerWithData(readFile(dir.file("clip.wav")), &error);
    ASSERT_TRUE(fromData);
    EXPECT_NEAR(fromData->duration(), 1.0, 1e-6);
    EXPECT_FALSE(AVAudioPlayer::playerWithData({}, &error));
    EXPECT_FALSE(AVAudioPlayer::playerWithData(Bytes(1000, 0x55), &error));
    EXPECT_FALSE(AVAudioPlayer::playerWithContentsOfURL(dir.file("none.wav"), &error));
}

TEST_F(AudioCaptureTest, SessionKeepsCategoryRouteAndPermission) {
    auto s = AVAudioSession::sharedInstance();
    EXPECT_EQ(s->category(), AVAudioSessionCategorySoloAmbient);
    NSError error;
    EXPECT_FALSE(s->setCategory(AVAudioSessionCategoryRecord, AVAudioSessionCategoryOptionMixWithOthers, &error));
    ASSERT_TRUE(s->setCategory(AVAudioSessionCategoryPlayAndRecord, &error));
    EXPECT_TRUE(s->setActive(true));
    EXPECT_EQ(s->currentRoute()->outputs.at(0)->portType, AVAudioSessionPortBuiltInReceiver);
    EXPECT_EQ(s->currentRoute()->inputs.at(0)->portType, AVAudioSessionPortBuiltInMic);
    ASSERT_TRUE(s->overrideOutputAudioPort(AVAudioSessionPortOverride::Speaker));
    EXPECT_EQ(s->currentRoute()->outputs.at(0)->portType, AVAudioSessionPortBuiltInSpeaker);
    s->overrideOutputAudioPort(AVAudioSessionPortOverride::None);
    s->setPreferredIOBufferDuration(0.005);
    s->setPreferredSampleRate(44100);
    EXPECT_NEAR(s->IOBufferDuration(), 0.005, 1.0 / 44100);  // whole frames of the hardware
    EXPECT_EQ(s->sampleRate(), 44100);

    std::vector<std::pair<unsigned long, std::string>> changes;
    auto token = NSNotificationCenter::defaultCenter().addObserver(AVAudioSessionRouteChangeNotification, [&](const NSNotification& n) {
        auto prev = std::dynamic_pointer_cast<AVAudioSessionRouteDescription>(n.objects.at(AVAudioSessionRouteChangePreviousRouteKey));
        changes.push_back({n.userInfo()[AVAudioSessionRouteChangeReasonKey].get<unsigned long>(), prev->outputs.at(0)->portType});
    });
    s->setHeadphonesPluggedForTests(true);
    EXPECT_EQ(s->currentRoute()->outputs.at(0)->portType, AVAudioSessionPortHeadphones);
    EXPECT_EQ(s->currentRoute()->inputs.at(0)->portType, AVAudioSessionPortHeadsetMic);
    s->setHeadphonesPluggedForTests(false);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], (std::pair<unsigned long, std::string>{1, AVAudioSessionPortBuiltInReceiver}));
    EXPECT_EQ(changes[1], (std::pair<unsigned long, std::string>{2, AVAudioSessionPortHeadphones}));

    std::vector<unsigned long> interruptions;
    auto t2 = NSNotificationCenter::defaultCenter().addObserver(AVAudioSessionInterruptionNotification, [&](const NSNotification& n) {
        interruptions.push_back(n.userInfo()[AVAudioSessionInterruptionTypeKey].get<unsigned long>());
    });
    s->injectInterruption(AVAudioSessionInterruptionType::Began);
    EXPECT_FALSE(s->isActive());
    s->injectInterruption(AVAudioSessionInterruptionType::Ended);
    EXPECT_EQ(interruptions, (std::vector<unsigned long>{1, 0}));
    s->setActivationFailsForTests(true);
    EXPECT_FALSE(s->setActive(true, &error));
    EXPECT_NE(error.code, 0);

    EXPECT_EQ(s->recordPermission(), AVAudioSessionRecordPermission::Undetermined);
    s->setRecordPermissionAnswerForTests(false);
    int answers = 0;
    s->requestRecordPermission([&](bool granted) {
        EXPECT_FALSE(granted);
        ++answers;
    });
    EXPECT_EQ(answers, 0);  // the answer comes on the main queue
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(s->recordPermission(), AVAudioSessionRecordPermission::Denied);
}

namespace {
std::vector<SystemSoundID> completed;
void onSound(SystemSoundID id, void*) { completed.push_back(id); }
}  // namespace

TEST_F(AudioCaptureTest, SystemSoundsAreRecordedAndComplete) {
    AudioServicesResetForTests();
    completed.clear();
    AudioParams params;
    params.seconds = 0.5;
    writeAudio(dir.file("ring.caf"), "caf", params);
    SystemSoundID id = 0;
    ASSERT_EQ(AudioServicesCreateSystemSoundID(dir.file("ring.caf"), &id), noErr);
    EXPECT_NE(AudioServicesCreateSystemSoundID(dir.file("none.caf"), &id), noErr);
    AudioServicesAddSystemSoundCompletion(kSystemSoundID_Vibrate, nullptr, nullptr, onSound, nullptr);
    AudioServicesPlaySystemSound(kSystemSoundID_Vibrate);
    AudioServicesPlaySystemSound(id);
    EXPECT_EQ(AudioServicesPlayedSoundsForTests(), (std::vector<SystemSoundID>{kSystemSoundID_Vibrate, id}));
    RunLoop::main().advance(1);
    EXPECT_EQ(completed, std::vector<SystemSoundID>{kSystemSoundID_Vibrate});
}

TEST_F(AudioCaptureTest, AnInterruptionPausesTheFilePlayer) {
    AudioParams params;
    params.seconds = 1.0;
    writeAudio(dir.file("clip.caf"), "caf", params);
    auto player = AVAudioPlayer::playerWithContentsOfURL(dir.file("clip.caf"));
    ASSERT_TRUE(player);
    auto delegate = std::make_shared<PlayerDelegate>();
    player->delegate = delegate;
    player->play();
    RunLoop::main().advance(0.3);
    AVAudioSession::sharedInstance()->injectInterruption(AVAudioSessionInterruptionType::Began);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(delegate->interruptions, 1);
    RunLoop::main().advance(2);
    EXPECT_NEAR(player->currentTime(), 0.3, 1e-6);
    EXPECT_TRUE(delegate->finished.empty());
    AVAudioSession::sharedInstance()->injectInterruption(AVAudioSessionInterruptionType::Ended, true);
    EXPECT_EQ(delegate->endOptions, std::vector<unsigned long>{AVAudioSessionInterruptionOptionShouldResume});
}

TEST_F(AudioCaptureTest, ARefusedMicrophoneRecordsSilence) {
    AudioDevice::shared().setCaptureTone(440, 1.0);
    AVAudioSession::sharedInstance()->setRecordPermissionForTests(AVAudioSessionRecordPermission::Denied);
    auto recorder = AVAudioRecorder::recorderWithURL(dir.file("take.caf"), Json{{AVFormatIDKey, kAudioFormatLinearPCM}});
    ASSERT_TRUE(recorder);
    recorder->meteringEnabled = true;
    recorder->record();
    RunLoop::main().advance(0.2);
    recorder->updateMeters();
    EXPECT_EQ(recorder->peakPowerForChannel(0), -160.0f);
    recorder->stop();
    UInt64 packets = 0;
    dataFormatOf(dir.file("take.caf"), &packets);
    EXPECT_EQ(packets, 8820u);  // the file is there, silent
}

namespace {
// Garbles the payload of ADTS frames [from, to) and keeps their headers, so the stream still
// splits into frames that no longer decode.
Bytes garbleAdtsFrames(Bytes b, int from, int to) {
    size_t at = 0;
    for (int frame = 0; at + 7 < b.size() && frame < to; ++frame) {
        if (b[at] != 0xFF || (b[at + 1] & 0xF0) != 0xF0) break;
        size_t len = (size_t(b[at + 3] & 3) << 11) | (size_t(b[at + 4]) << 3) | (b[at + 5] >> 5);
        if (len < 8) break;
        if (frame >= from)
            for (size_t i = at + 7; i < at + len && i < b.size(); ++i) b[i] = uint8_t(i * 73 + 11);
        at += len;
    }
    return b;
}
}  // namespace

TEST_F(AudioCaptureTest, APlayerThatMeetsUndecodableAudioTellsItsDelegate) {
    AudioParams params;
    params.seconds = 3;
    writeAudio(dir.file("voice.aac"), "adts", params);
    writeFile(dir.file("broken.aac"), garbleAdtsFrames(readFile(dir.file("voice.aac")), 20, 130));
    NSError error;
    auto player = AVAudioPlayer::playerWithContentsOfURL(dir.file("broken.aac"), &error);
    ASSERT_TRUE(player) << error.localizedDescription;  // the sound before the damage plays
    auto delegate = std::make_shared<PlayerDelegate>();
    player->delegate = delegate;
    EXPECT_LT(player->duration(), 1.0);
    player->play();
    RunLoop::main().advance(3);
    EXPECT_EQ(delegate->decodeErrors, 1);
    EXPECT_TRUE(delegate->finished.empty());
    EXPECT_FALSE(player->isPlaying());
}

// Mend: opening a player decoded the whole file into memory (a ten-minute file: hundreds of
// megabytes). It holds none of the sound once open, and plays it decoded as it goes, from any
// place.
TEST_F(AudioCaptureTest, AnOpenPlayerHoldsNoneOfItsSoundAndDecodesItAsItPlays) {
    AudioParams params;
    params.seconds = 120;   // 42 MB as the player's float frames
    params.signal = Signal::Voice;
    writeAudio(dir.file("long.caf"), "caf", params);
    const auto pcm = samplesFor(params);
    AudioDevice::shared().setKeepPlayback(true);
    const auto before = heapBytesInUse();
    NSError error;
    auto player = AVAudioPlayer::playerWithContentsOfURL(dir.file("long.caf"), &error);
    ASSERT_TRUE(player) << error.localizedDescription;
    if (before) {
        EXPECT_LT(*heapBytesInUse() - std::min(*before, *heapBytesInUse()), std::size_t(4) << 20);
    }
    EXPECT_NEAR(player->duration(), 120.0, 1e-6);
    // Half a second from the start, then half a second from 100 s on.
    ASSERT_TRUE(player->play());
    RunLoop::main().advance(0.5);
    player->pause();
    player->setCurrentTime(100);
    player->play();
    RunLoop::main().advance(0.5);
    player->pause();
    const auto played = AudioDevice::shared().playedSamples();
    ASSERT_NEAR(double(played.size()), 44100, 2);
    for (std::size_t at : {std::size_t(100), std::size_t(20000), std::size_t(22050 + 100), std::size_t(22050 + 20000)}) {
        const std::size_t frame = at < 22050 ? at : 100 * 44100 + (at - 22050);
        const double mono = (pcm[2 * frame] + pcm[2 * frame + 1]) / 2.0 / 32768.0;
        EXPECT_NEAR(played[at], mono, 1e-3) << at;
    }
}

TEST_F(AudioCaptureTest, CaptureFedFromAFileReachesTheRecorderSampleForSample) {
    AudioParams params;
    params.seconds = 0.5;
    params.channels = 1;
    params.signal = Signal::Voice;
    writeAudio(dir.file("voice.wav"), "wav", params);
    ASSERT_TRUE(AudioDevice::shared().setCaptureFromFile(dir.file("voice.wav")));
    EXPECT_FALSE(AudioDevice::shared().setCaptureFromFile(dir.file("none.wav")));
    auto recorder = AVAudioRecorder::recorderWithURL(
        dir.file("take.wav"), Json{{AVFormatIDKey, kAudioFormatLinearPCM}, {AVSampleRateKey, 44100.0}, {AVNumberOfChannelsKey, 1}});
    ASSERT_TRUE(recorder);
    recorder->record();
    RunLoop::main().advance(1.0);  // half a second of voice, then the file has ended: silence
    recorder->stop();
    AudioFileID f = nullptr;
    ASSERT_EQ(AudioFileOpenURL(dir.file("take.wav"), kAudioFileReadPermission, 0, &f), noErr);
    std::vector<int16_t> got(44100);
    UInt32 n = 44100, bytes = 0;
    ASSERT_EQ(AudioFileReadPackets(f, false, &bytes, nullptr, 0, &n, got.data()), noErr);
    AudioFileClose(f);
    ASSERT_EQ(n, 44100u);
    auto expected = samplesFor(params);
    for (size_t i = 0; i < expected.size(); i += 97) EXPECT_NEAR(got[i], expected[i], 1) << i;
    for (size_t i = expected.size() + 10; i < got.size(); i += 97) EXPECT_EQ(got[i], 0) << i;
}
