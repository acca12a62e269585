#include "platform/media/AmrNbWriter.h"
#include "platform/media/AudioFile.h"
#include "platform/media/ExtAudioFile.h"
#include "tests/support/HeapBytes.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>

using namespace media_fixtures;

namespace {

AudioStreamBasicDescription workingFormat(bool bigEndian = false, UInt32 channels = 2, double rate = 44100) {
    AudioStreamBasicDescription f;
    f.mSampleRate = rate;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked | (bigEndian ? kAudioFormatFlagIsBigEndian : 0);
    f.mBytesPerPacket = f.mBytesPerFrame = 2 * channels;
    f.mFramesPerPacket = 1;
    f.mChannelsPerFrame = channels;
    f.mBitsPerChannel = 16;
    return f;
}

UInt32 be32(const std::vector<uint8_t>& b, size_t at) {
    return (UInt32(b[at]) << 24) | (UInt32(b[at + 1]) << 16) | (UInt32(b[at + 2]) << 8) | b[at + 3];
}
UInt64 be64(const std::vector<uint8_t>& b, size_t at) { return (UInt64(be32(b, at)) << 32) | be32(b, at + 4); }
UInt32 le32(const std::vector<uint8_t>& b, size_t at) {
    return UInt32(b[at]) | (UInt32(b[at + 1]) << 8) | (UInt32(b[at + 2]) << 16) | (UInt32(b[at + 3]) << 24);
}

std::vector<uint8_t> rampBytes(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i * 7 + i / 256);
    return v;
}

UInt64 packetCount(AudioFileID f) {
    UInt64 n = 0;
    UInt32 size = sizeof n;
    EXPECT_EQ(AudioFileGetProperty(f, kAudioFilePropertyAudioDataPacketCount, &size, &n), noErr);
    return n;
}

// Decodes a whole file at 44.1 kHz stereo 16-bit through the extended file service.
SInt64 decodedFrames(const std::string& path, std::vector<int16_t>* out = nullptr) {
    ExtAudioFileRef x = nullptr;
    if (ExtAudioFileOpenURL(path, &x) != noErr) return -1;
    AudioStreamBasicDescription c = workingFormat();
    EXPECT_EQ(ExtAudioFileSetProperty(x, kExtAudioFileProperty_ClientDataFormat, sizeof c, &c), noErr);
    std::vector<int16_t> buf(8192 * 2);
    SInt64 total = 0;
    for (;;) {
        AudioBufferList abl;
        abl.mNumberBuffers = 1;
        abl.mBuffers[0] = AudioBuffer{2, UInt32(buf.size() * 2), buf.data()};
        UInt32 frames = 8192;
        if (ExtAudioFileRead(x, &frames, &abl) != noErr) {
            total = -1;
            break;
        }
        if (frames == 0) break;
        if (out) out->insert(out->end(), buf.begin(), buf.begin() + frames * 2);
        total += frames;
    }
    ExtAudioFileDispose(x);
    return total;
}

// Copies `src` into `dst` through a client format, the way the conversion code does.
OSStatus convert(const std::string& src, const std::string& dst, AudioFileTypeID type, const AudioStreamBasicDescription& fileFormat,
                 const AudioStreamBasicDescription& client) {
    ExtAudioFileRef in = nullptr, out = nullptr;
    if (OSStatus s = ExtAudioFileOpenURL(src, &in); s != noErr) return s;
    OSStatus s = ExtAudioFileCreateWithURL(dst, type, &fileFormat, nullptr, kAudioFileFlags_EraseFile, &out);
    if (s == noErr) s = ExtAudioFileSetProperty(in, kExtAudioFileProperty_ClientDataFormat, sizeof client, &client);
    if (s == noErr) s = ExtAudioFileSetProperty(out, kExtAudioFileProperty_ClientDataFormat, sizeof client, &client);
    std::vector<uint8_t> buf(32768);
    while (s == noErr) {
        AudioBufferList abl;
        abl.mNumberBuffers = 1;
        abl.mBuffers[0] = AudioBuffer{client.mChannelsPerFrame, UInt32(buf.size()), buf.data()};
        UInt32 frames = UInt32(buf.size()) / client.mBytesPerFrame;
        s = ExtAudioFileRead(in, &frames, &abl);
        if (s != noErr || frames == 0) break;
        s = ExtAudioFileWrite(out, frames, &abl);
    }
    ExtAudioFileDispose(in);
    if (out) {
        OSStatus d = ExtAudioFileDispose(out);
        if (s == noErr) s = d;
    }
    return s;
}

}  // namespace

TEST(AudioFile, CafWrittenPacketByPacketReadsBackByteForByteWithTheFixedHeader) {
    TempDir dir;
    std::string path = dir.file("take.caf");
    AudioStreamBasicDescription f = workingFormat();
    AudioFileID af = nullptr;
    ASSERT_EQ(AudioFileCreateWithURL(path, kAudioFileCAFType, &f, kAudioFileFlags_EraseFile, &af), noErr);
    auto bytes = rampBytes(1000 * 4 + 4 * 3);  // 1003 packets, written in uneven blocks
    SInt64 pos = 0;
    for (UInt32 block : {256u, 256u, 1u, 490u}) {
        UInt32 n = block;
        ASSERT_EQ(AudioFileWritePackets(af, false, n * 4, nullptr, pos, &n, bytes.data() + pos * 4), noErr);
        ASSERT_EQ(n, block);
        pos += n;
    }
    // While the file is open, the data chunk runs to the end of the file.
    auto open = readFile(path);
    EXPECT_EQ(be64(open, 56), UInt64(-1));
    ASSERT_EQ(AudioFileClose(af), noErr);

    auto file = readFile(path);
    ASSERT_EQ(file.size(), 68u + 1003 * 4);
    EXPECT_EQ(std::memcmp(file.data(), "caff\0\1\0\0", 8), 0);
    EXPECT_EQ(std::memcmp(&file[8], "desc", 4), 0);
    EXPECT_EQ(be64(file, 12), 32u);
    EXPECT_EQ(be64(file, 20), 0x40E5888000000000ull);  // 44100.0 as a big-endian double
    EXPECT_EQ(be32(file, 28), FourCC("lpcm"));
    EXPECT_EQ(be32(file, 32), 2u);  // CAF's own flag for little-endian integer samples
    EXPECT_EQ(be32(file, 36), 4u);
    EXPECT_EQ(be32(file, 40), 1u);
    EXPECT_EQ(be32(file, 44), 2u);
    EXPECT_EQ(be32(file, 48), 16u);
    EXPECT_EQ(std::memcmp(&file[52], "data", 4), 0);
    EXPECT_EQ(be64(file, 56), 4u + 1003 * 4);
    EXPECT_EQ(be32(file, 64), 0u);  // edit count
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin() + 68));

    ASSERT_EQ(AudioFileOpenURL("file://" + path, kAudioFileReadPermission, 0, &af), noErr);
    AudioStreamBasicDescription read;
    UInt32 size = sizeof read;
    ASSERT_EQ(AudioFileGetProperty(af, kAudioFilePropertyDataFormat, &size, &read), noErr);
    EXPECT_EQ(read, f);
    EXPECT_EQ(packetCount(af), 1003u);
    std::vector<uint8_t> back(1003 * 4);
    SInt64 at = 0;
    for (;;) {
        UInt32 n = 256, got = 0;
        ASSERT_EQ(AudioFileReadPackets(af, false, &got, nullptr, at, &n, back.data() + at * 4), noErr);
        if (n == 0) break;  // the end reads as zero packets, not an error
        EXPECT_EQ(got, n * 4);
        at += n;
    }
    EXPECT_EQ(at, 1003);
    EXPECT_EQ(back, bytes);
    AudioFileClose(af);
}

TEST(AudioFile, WavAndAiffHeadersFollowTheirLayouts) {
    TempDir dir;
    struct Case {
        AudioFileTypeID type;
        bool bigEndian;
        const char* name;
    } cases[] = {{kAudioFileWAVEType, false, "a.wav"}, {kAudioFileAIFFType, true, "a.aiff"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioStreamBasicDescription f = workingFormat(c.bigEndian, 1, 16000);
        AudioFileID af = nullptr;
        ASSERT_EQ(AudioFileCreateWithURL(dir.file(c.name), c.type, &f, kAudioFileFlags_EraseFile, &af), noErr);
        auto bytes = rampBytes(200);
        UInt32 n = 100;
        ASSERT_EQ(AudioFileWritePackets(af, false, 200, nullptr, 0, &n, bytes.data()), noErr);
        ASSERT_EQ(AudioFileClose(af), noErr);
        auto file = readFile(dir.file(c.name));
        if (c.type == kAudioFileWAVEType) {
            ASSERT_EQ(file.size(), 44u + 200);
            EXPECT_EQ(std::memcmp(file.data(), "RIFF", 4), 0);
            EXPECT_EQ(le32(file, 4), file.size() - 8);
            EXPECT_EQ(std::memcmp(&file[8], "WAVEfmt ", 8), 0);
            EXPECT_EQ(le32(file, 16), 16u);
            EXPECT_EQ(le32(file, 24), 16000u);
            EXPECT_EQ(le32(file, 28), 32000u);
            EXPECT_EQ(std::memcmp(&file[36], "data", 4), 0);
            EXPECT_EQ(le32(file, 40), 200u);
        } else {
            ASSERT_EQ(file.size(), 54u + 200);
            EXPECT_EQ(std::memcmp(file.data(), "FORM", 4), 0);
            EXPECT_EQ(be32(file, 4), file.size() - 8);
            EXPECT_EQ(std::memcmp(&file[8], "AIFFCOMM", 8), 0);
            EXPECT_EQ(be32(file, 16), 18u);
            EXPECT_EQ(be32(file, 22), 100u);  // frames
            const uint8_t rate16k[10] = {0x40, 0x0C, 0xFA, 0, 0, 0, 0, 0, 0, 0};
            EXPECT_EQ(std::memcmp(&file[28], rate16k, 10), 0);
            EXPECT_EQ(std::memcmp(&file[38], "SSND", 4), 0);
            EXPECT_EQ(be32(file, 42), 208u);
        }
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.end() - 200));
        ASSERT_EQ(AudioFileOpenURL(dir.file(c.name), kAudioFileReadPermission, 0, &af), noErr);
        AudioStreamBasicDescription read;
        UInt32 size = sizeof read;
        AudioFileGetProperty(af, kAudioFilePropertyDataFormat, &size, &read);
        EXPECT_EQ(read, f);
        EXPECT_EQ(packetCount(af), 100u);
        AudioFileClose(af);
    }
}

TEST(AudioFile, ReadsPcmFilesWrittenByOtherSoftware) {
    TempDir dir;
    AudioParams params;
    params.seconds = 0.25;
    auto expected = samplesFor(params);
    for (const char* container : {"wav", "caf", "aiff"}) {
        SCOPED_TRACE(container);
        std::string path = dir.file(std::string("in.") + container);
        writeAudio(path, container, params);
        AudioFileID af = nullptr;
        ASSERT_EQ(AudioFileOpenURL(path, kAudioFileReadPermission, 0, &af), noErr);
        AudioStreamBasicDescription f;
        UInt32 size = sizeof f;
        AudioFileGetProperty(af, kAudioFilePropertyDataFormat, &size, &f);
        bool big = std::string(container) == "aiff";
        EXPECT_EQ(f, workingFormat(big));
        ASSERT_EQ(packetCount(af), expected.size() / 2);
        std::vector<int16_t> got(expected.size());
        UInt32 n = UInt32(expected.size() / 2), bytes = 0;
        ASSERT_EQ(AudioFileReadPackets(af, false, &bytes, nullptr, 0, &n, got.data()), noErr);
        if (big)
            for (auto& s : got) s = int16_t(uint16_t(s) << 8 | uint16_t(s) >> 8);
        EXPECT_EQ(got, expected);
        AudioFileClose(af);
    }
}

TEST(AudioFile, RefusesWhatItCannotStoreAndKeepsExistingFiles) {
    TempDir dir;
    std::string existing = dir.file("keep.caf");
    writeFile(existing, {1, 2, 3});
    AudioFileID af = nullptr;
    AudioStreamBasicDescription f = workingFormat();
    // Without the erase flag an existing file is left alone.
    EXPECT_NE(AudioFileCreateWithURL(existing, kAudioFileCAFType, &f, 0, &af), noErr);
    EXPECT_EQ(readFile(existing), (std::vector<uint8_t>{1, 2, 3}));

    struct Bad {
        AudioFileTypeID type;
        AudioStreamBasicDescription format;
        OSStatus status;
    } bad[] = {
        {kAudioFileAIFFType, workingFormat(false), kAudioFileUnsupportedDataFormatError},  // AIFF is big-endian
        {kAudioFileWAVEType, workingFormat(true), kAudioFileUnsupportedDataFormatError},   // WAV is little-endian
        {kAudioFileMP3Type, workingFormat(), kAudioFileUnsupportedFileTypeError},
    };
    for (const auto& b : bad) {
        EXPECT_EQ(AudioFileCreateWithURL(dir.file("x"), b.type, &b.format, kAudioFileFlags_EraseFile, &af), b.status);
        EXPECT_EQ(af, nullptr);
    }
    AudioStreamBasicDescription odd = workingFormat();
    odd.mBytesPerFrame = 3;  // does not match two 16-bit channels
    EXPECT_EQ(AudioFileCreateWithURL(dir.file("y.caf"), kAudioFileCAFType, &odd, kAudioFileFlags_EraseFile, &af),
              kAudioFileUnsupportedDataFormatError);
}

TEST(AudioFile, CorruptOrTruncatedFilesGiveAnErrorOrTheirWholePackets) {
    TempDir dir;
    std::string good = dir.file("good.caf");
    AudioParams params;
    params.seconds = 0.1;
    writeAudio(good, "caf", params);
    auto bytes = readFile(good);

    AudioFileID af = nullptr;
    writeFile(dir.file("garbage.caf"), std::vector<uint8_t>(500, 0x5A));
    EXPECT_NE(AudioFileOpenURL(dir.file("garbage.caf"), kAudioFileReadPermission, 0, &af), noErr);
    writeFile(dir.file("head.caf"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30));
    EXPECT_NE(AudioFileOpenURL(dir.file("head.caf"), kAudioFileReadPermission, 0, &af), noErr);
    writeFile(dir.file("empty.caf"), {});
    EXPECT_NE(AudioFileOpenURL(dir.file("empty.caf"), kAudioFileReadPermission, 0, &af), noErr);
    EXPECT_EQ(AudioFileOpenURL(dir.file("missing.caf"), kAudioFileReadPermission, 0, &af), kAudio_FileNotFoundError);

    // Cut in the middle of the audio: the whole packets that are there can be read.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1001);
    writeFile(dir.file("cut.caf"), cut);
    ASSERT_EQ(AudioFileOpenURL(dir.file("cut.caf"), kAudioFileReadPermission, 0, &af), noErr);
    UInt64 packets = packetCount(af);
    EXPECT_EQ(packets, UInt64(samplesFor(params).size() / 2) - 251);
    std::vector<uint8_t> buf(packets * 4 + 400);
    UInt32 n = UInt32(packets + 100), got = 0;
    EXPECT_EQ(AudioFileReadPackets(af, false, &got, nullptr, 0, &n, buf.data()), noErr);
    EXPECT_EQ(n, packets);
    AudioFileClose(af);
}

TEST(AudioFile, AGapBeforeAWriteReadsAsSilence) {
    TempDir dir;
    AudioStreamBasicDescription f = workingFormat();
    AudioFileID af = nullptr;
    ASSERT_EQ(AudioFileCreateWithURL(dir.file("gap.caf"), kAudioFileCAFType, &f, kAudioFileFlags_EraseFile, &af), noErr);
    std::vector<uint8_t> one(4, 0x7F);
    UInt32 n = 1;
    ASSERT_EQ(AudioFileWritePackets(af, false, 4, nullptr, 10, &n, one.data()), noErr);
    AudioFileClose(af);
    ASSERT_EQ(AudioFileOpenURL(dir.file("gap.caf"), kAudioFileReadPermission, 0, &af), noErr);
    EXPECT_EQ(packetCount(af), 11u);
    std::vector<uint8_t> buf(44, 0xEE);
    n = 11;
    UInt32 bytes = 0;
    AudioFileReadPackets(af, false, &bytes, nullptr, 0, &n, buf.data());
    EXPECT_TRUE(std::all_of(buf.begin(), buf.begin() + 40, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(buf[40], 0x7F);
    AudioFileClose(af);
}

TEST(ExtAudioFile, Mp3ToWorkingCafKeepsTheDurationWithinOneFrame) {
    TempDir dir;
    struct Case {
        int rate;
        int channels;
    } cases[] = {{44100, 2}, {22050, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        AudioParams params;
        params.seconds = 1.5;
        params.sampleRate = c.rate;
        params.channels = c.channels;
        writeAudio(dir.file("bg.mp3"), "mp3", params);
        AudioStreamBasicDescription wf = workingFormat();
        ASSERT_EQ(convert(dir.file("bg.mp3"), dir.file("bg.caf"), kAudioFileCAFType, wf, wf), noErr);
        AudioFileID af = nullptr;
        ASSERT_EQ(AudioFileOpenURL(dir.file("bg.caf"), kAudioFileReadPermission, 0, &af), noErr);
        AudioStreamBasicDescription f;
        UInt32 size = sizeof f;
        AudioFileGetProperty(af, kAudioFilePropertyDataFormat, &size, &f);
        EXPECT_EQ(f, wf);
        EXPECT_NEAR(double(packetCount(af)), 1.5 * 44100, 1152.0 * 44100 / c.rate);
        AudioFileClose(af);
    }
}

TEST(ExtAudioFile, CafToAacKeepsTheDurationWithinOneFrame) {
    TempDir dir;
    AudioParams params;
    params.seconds = 1.2;
    params.signal = Signal::Voice;
    writeAudio(dir.file("mix.caf"), "caf", params);
    AudioStreamBasicDescription aac;
    aac.mFormatID = kAudioFormatMPEG4AAC;
    aac.mSampleRate = 44100;
    aac.mChannelsPerFrame = 2;
    UInt32 size = sizeof aac;
    ASSERT_EQ(AudioFormatGetProperty(kAudioFormatProperty_FormatInfo, 0, nullptr, &size, &aac), noErr);
    EXPECT_EQ(aac.mFramesPerPacket, 1024u);
    struct Case {
        AudioFileTypeID type;
        const char* name;
        double slack;  // ADTS carries no edit list, so the encoder's priming frame stays in
    } cases[] = {{kAudioFileM4AType, "out.m4a", 1024}, {kAudioFileAAC_ADTSType, "out.aac", 2048}, {kAudioFileCAFType, "out.caf", 2048}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(convert(dir.file("mix.caf"), dir.file(c.name), c.type, aac, workingFormat()), noErr);
        std::vector<int16_t> pcm;
        SInt64 frames = decodedFrames(dir.file(c.name), &pcm);
        EXPECT_GE(double(frames), 1.2 * 44100 - 1);
        EXPECT_LE(double(frames), 1.2 * 44100 + c.slack);
        // The sound is there, not silence.
        double energy = 0;
        for (auto s : pcm) energy += double(s) * s;
        EXPECT_GT(std::sqrt(energy / double(pcm.size())), 1000.0);
        ExtAudioFileRef x = nullptr;
        ASSERT_EQ(ExtAudioFileOpenURL(dir.file(c.name), &x), noErr);
        AudioStreamBasicDescription ff;
        size = sizeof ff;
        ExtAudioFileGetProperty(x, kExtAudioFileProperty_FileDataFormat, &size, &ff);
        EXPECT_EQ(ff.mFormatID, kAudioFormatMPEG4AAC);
        ExtAudioFileDispose(x);
    }
}

TEST(ExtAudioFile, BigEndianClientFormatWritesAiffSamplesUnchanged) {
    TempDir dir;
    AudioParams params;
    params.seconds = 0.2;
    writeAudio(dir.file("in.wav"), "wav", params);
    AudioStreamBasicDescription be = workingFormat(true);
    ASSERT_EQ(convert(dir.file("in.wav"), dir.file("out.aiff"), kAudioFileAIFFType, be, be), noErr);
    std::vector<int16_t> back;
    EXPECT_EQ(decodedFrames(dir.file("out.aiff"), &back), SInt64(params.seconds * 44100));
    EXPECT_EQ(back, samplesFor(params));
}

TEST(ExtAudioFile, DamagedInputsFailWithoutHanging) {
    TempDir dir;
    writeFile(dir.file("noise.mp3"), std::vector<uint8_t>(4000, 0x33));
    ExtAudioFileRef x = nullptr;
    EXPECT_NE(ExtAudioFileOpenURL(dir.file("noise.mp3"), &x), noErr);
    EXPECT_EQ(ExtAudioFileOpenURL(dir.file("none.mp3"), &x), kAudio_FileNotFoundError);
    // A truncated M4A loses its index: it cannot be opened (or decodes to its end), never hangs.
    AudioParams params;
    params.seconds = 0.5;
    writeAudio(dir.file("a.m4a"), "ipod", params);
    auto bytes = readFile(dir.file("a.m4a"));
    writeFile(dir.file("cut.m4a"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 3));
    SInt64 frames = decodedFrames(dir.file("cut.m4a"));
    EXPECT_LT(frames, SInt64(0.5 * 44100));
    // A truncated MP3 decodes the frames that are there.
    writeAudio(dir.file("b.mp3"), "mp3", params);
    bytes = readFile(dir.file("b.mp3"));
    writeFile(dir.file("cut.mp3"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
    frames = decodedFrames(dir.file("cut.mp3"));
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, SInt64(0.5 * 44100));
}

TEST(ExtAudioFile, SeekRestartsReadingAtTheFrame) {
    TempDir dir;
    AudioParams params;
    params.seconds = 0.3;
    params.signal = Signal::Voice;
    writeAudio(dir.file("in.caf"), "caf", params);
    auto all = samplesFor(params);
    ExtAudioFileRef x = nullptr;
    ASSERT_EQ(ExtAudioFileOpenURL(dir.file("in.caf"), &x), noErr);
    SInt64 length = 0;
    UInt32 size = sizeof length;
    ExtAudioFileGetProperty(x, kExtAudioFileProperty_FileLengthFrames, &size, &length);
    EXPECT_EQ(length, SInt64(all.size() / 2));
    ASSERT_EQ(ExtAudioFileSeek(x, 5000), noErr);
    std::vector<int16_t> buf(200);
    AudioBufferList abl;
    abl.mBuffers[0] = AudioBuffer{2, 400, buf.data()};
    UInt32 frames = 100;
    ASSERT_EQ(ExtAudioFileRead(x, &frames, &abl), noErr);
    ASSERT_EQ(frames, 100u);
    EXPECT_TRUE(std::equal(buf.begin(), buf.end(), all.begin() + 10000));
    SInt64 at = 0;
    ExtAudioFileTell(x, &at);
    EXPECT_EQ(at, 5100);
    ExtAudioFileDispose(x);
}

// Mend: a seek decoded every frame before its target and kept them all until it dropped them,
// so opening a long file at a late place held the whole file's sound at once.
TEST(ExtAudioFile, ASeekFarIntoALongFileHoldsOnlyAFewFramesAtATime) {
    if (!heapBytesInUse()) GTEST_SKIP() << "this allocator does not say how many bytes it holds";
    TempDir dir;
    AudioParams params;
    params.seconds = 120;   // 21 MB of 16-bit stereo frames
    for (const char* container : {"caf", "mp3"}) {
        SCOPED_TRACE(container);
        const std::string path = dir.file(std::string("long.") + container);
        writeAudio(path, container, params);
        ExtAudioFileRef x = nullptr;
        ASSERT_EQ(ExtAudioFileOpenURL(path, &x), noErr);
        const std::size_t before = *heapBytesInUse();
        ASSERT_EQ(ExtAudioFileSeek(x, SInt64(119 * 44100)), noErr);
        // What the seek left allocated: the frames it went through are not kept, nor is room
        // for them.
        const std::size_t after = *heapBytesInUse();
        EXPECT_LT(after - std::min(before, after), std::size_t(4) << 20);
        std::vector<int16_t> buf(2 * 4410);
        AudioBufferList abl;
        abl.mBuffers[0] = AudioBuffer{2, UInt32(buf.size() * 2), buf.data()};
        UInt32 frames = 4410;
        ASSERT_EQ(ExtAudioFileRead(x, &frames, &abl), noErr);
        EXPECT_EQ(frames, 4410u);
        EXPECT_GT(*std::max_element(buf.begin(), buf.end()), 8000);   // the tone, not silence
        SInt64 at = 0;
        ExtAudioFileTell(x, &at);
        EXPECT_EQ(at, SInt64(119 * 44100 + 4410));
        ExtAudioFileDispose(x);
    }
}

TEST(AudioFormat, ListsASoftwareAacEncoder) {
    UInt32 id = kAudioFormatMPEG4AAC, size = 0;
    ASSERT_EQ(AudioFormatGetPropertyInfo(kAudioFormatProperty_Encoders, sizeof id, &id, &size), noErr);
    ASSERT_GE(size / sizeof(AudioClassDescription), 1u);
    std::vector<AudioClassDescription> list(size / sizeof(AudioClassDescription));
    ASSERT_EQ(AudioFormatGetProperty(kAudioFormatProperty_Encoders, sizeof id, &id, &size, list.data()), noErr);
    EXPECT_EQ(list[0].mSubType, kAudioFormatMPEG4AAC);
    EXPECT_EQ(list[0].mManufacturer, kAppleSoftwareAudioCodecManufacturer);
}

TEST(ExtAudioFile, AacInCafCarriesItsCookieAndPacketTable) {
    TempDir dir;
    AudioParams params;
    params.seconds = 0.5;
    writeAudio(dir.file("in.caf"), "caf", params);
    AudioStreamBasicDescription aac;
    aac.mFormatID = kAudioFormatMPEG4AAC;
    aac.mSampleRate = 44100;
    aac.mChannelsPerFrame = 2;
    ASSERT_EQ(convert(dir.file("in.caf"), dir.file("out.caf"), kAudioFileCAFType, aac, workingFormat()), noErr);
    auto file = readFile(dir.file("out.caf"));
    ASSERT_GT(file.size(), 100u);
    EXPECT_EQ(std::memcmp(file.data(), "caff", 4), 0);
    EXPECT_EQ(be32(file, 28), kAudioFormatMPEG4AAC);
    EXPECT_EQ(be32(file, 40), 1024u);  // frames per packet
    EXPECT_EQ(std::memcmp(&file[52], "kuki", 4), 0);
    // The packet table counts every packet of the data chunk.
    AudioFileID af = nullptr;
    ASSERT_EQ(AudioFileOpenURL(dir.file("out.caf"), kAudioFileReadPermission, 0, &af), noErr);
    UInt64 packets = packetCount(af);
    AudioFileClose(af);
    auto paktAt = std::search(file.begin(), file.end(), std::begin("pakt"), std::end("pakt") - 1) - file.begin();
    ASSERT_LT(size_t(paktAt), file.size());
    EXPECT_EQ(be64(file, size_t(paktAt) + 12), packets);
    EXPECT_EQ(be64(file, size_t(paktAt) + 20), UInt64(0.5 * 44100));  // valid frames
    EXPECT_EQ(be32(file, size_t(paktAt) + 28), 1024u);                 // priming frames
}

// A call's recording is mostly silence: speech before and after a long silent stretch comes
// back from the file in its place, the stretch decodes to silence, and nothing is lost.
TEST(AmrNbWriter, SoundAroundALongSilenceDecodesInPlace) {
    TempDir dir{"amr"};
    const std::string path = dir.file("call.amr");
    constexpr int rate = AmrNbWriter::kSampleRate;
    auto tone = [](double frequency, int from, int count) {
        std::vector<float> v(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) v[std::size_t(i)] = float(0.5 * std::sin(2 * M_PI * frequency * (from + i) / rate));
        return v;
    };
    AmrNbWriter writer;
    ASSERT_TRUE(writer.open(path));
    // In odd pieces, as the call kit hands them over.
    writer.write(tone(440, 0, rate).data(), rate);
    const std::vector<float> silence(std::size_t(rate) * 3 + 77, 0.0f);
    writer.write(silence.data(), 1000);
    writer.write(silence.data() + 1000, silence.size() - 1000);
    writer.write(tone(1000, 0, rate).data(), rate);
    writer.close();
    EXPECT_EQ(writer.samplesWritten(), std::size_t(rate) * 5 + 77);

    auto sound = readAudioFileMono(path, rate);
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->size(), std::size_t(rate) * 5 + 160);   // whole frames, the last one padded
    auto level = [&](int from, int count) {
        double sum = 0;
        for (int i = from; i < from + count; ++i) sum += double((*sound)[std::size_t(i)]) * (*sound)[std::size_t(i)];
        return std::sqrt(sum / count);
    };
    EXPECT_GT(level(rate / 4, rate / 2), 0.2);                 // the first tone
    EXPECT_LT(level(rate + rate / 2, 2 * rate), 0.002);        // the silence
    EXPECT_GT(level(4 * rate + 77 + rate / 4, rate / 2), 0.2); // the second tone, in its place
}
