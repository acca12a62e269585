#include "src/Utility/audioUtils/AudioCreateFiles.h"
#include "src/Utility/audioUtils/AudioOperater.h"

#include "platform/media/AudioFile.h"
#include "platform/store/Sandbox.h"
#include "tests/src/Utility/WorkingAudioFiles.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <filesystem>
#include <numbers>

using namespace working_files;
using media_fixtures::TempDir;
using media_fixtures::readFile;

namespace {

constexpr std::size_t kHeader = 68;

bool exists(const std::string& p) { return std::filesystem::exists(p); }

// First stereo frame whose left sample is not zero, or -1.
long firstNonZeroFrame(const Samples& s) {
    for (std::size_t i = 0; i < s.size(); i += 2)
        if (s[i] != 0) return static_cast<long>(i / 2);
    return -1;
}

std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// The many-file mix as one two-file mix per take through intermediate files: the reference
// the single-pass mix must match byte for byte.
// With a progress callback it reports what the compose screen reads: (k - 1)/n + p/n while
// take k of n is mixed, p being that step's own progress.
OSStatus stepByStepMix(const std::vector<AudioOperaterPath>& files, const std::vector<float>& times,
                       const std::string& out, const std::string& scratch,
                       const std::function<void(std::size_t k, float)>& progress = nullptr) {
    std::size_t n = 0;
    for (std::size_t j = 1; j < files.size(); ++j)
        if (files[j]) ++n;
    std::size_t k = 0;
    std::string previous = *files[0];
    OSStatus status = 0;
    for (std::size_t j = 1; j < files.size(); ++j) {
        if (!files[j]) continue;
        ++k;
        const std::string dest = k == n ? out : scratch + "/" + std::to_string(j) + ".caf";
        const SInt32 offset = static_cast<SInt32>(times[j] * 44100.0f * (1.0f / 1024.0f));
        AudioOperater::Progress step;
        if (progress)
            step = [&progress, k, n](float p) { progress(k, float(double(k - 1) / double(n) + double(p) / double(n))); };
        status = AudioOperater::mix(previous, files[j], offset, dest, step);
        if (status != 0) return status;
        previous = dest;
    }
    return status;
}

class AudioOperaterTest : public ::testing::Test {
protected:
    void SetUp() override { Sandbox::setHome(home.path()); }
    void TearDown() override { Sandbox::setHome({}); }
    std::string file(const std::string& name) { return dir.file(name); }
    TempDir home, dir;
};

}  // namespace

TEST_F(AudioOperaterTest, SixtySecondsOfSilenceIsWholeBlocksInTheWorkingFormatByteForByte) {
    const std::string path = file("blank.caf");
    ASSERT_EQ(AudioCreateFiles::createBlankAudioFileAudioDuration(60, path), 0);
    auto b = readFile(path);
    ASSERT_EQ(b.size(), kHeader + 2646016u * 4);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "caff");
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(b[5], 1);  // version 1
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "desc");
    EXPECT_EQ(be32(b, 16), 32u);
    const std::uint8_t rate[8] = {0x40, 0xE5, 0x88, 0x80, 0, 0, 0, 0};  // 44100.0 as a big-endian double
    EXPECT_TRUE(std::equal(rate, rate + 8, b.begin() + 20));
    EXPECT_EQ(std::string(b.begin() + 28, b.begin() + 32), "lpcm");
    EXPECT_EQ(be32(b, 32), 2u);   // CAF's little-endian flag (signed integer is implied)
    EXPECT_EQ(be32(b, 36), 4u);   // bytes per packet
    EXPECT_EQ(be32(b, 40), 1u);   // frames per packet
    EXPECT_EQ(be32(b, 44), 2u);   // channels
    EXPECT_EQ(be32(b, 48), 16u);  // bits
    EXPECT_EQ(std::string(b.begin() + 52, b.begin() + 56), "data");
    EXPECT_EQ(be32(b, 60), 4u + 2646016u * 4);
    EXPECT_TRUE(std::all_of(b.begin() + kHeader, b.end(), [](std::uint8_t v) { return v == 0; }));

    AudioStreamBasicDescription f;
    AudioOperater::_setDefaultAudioFormatFlags(&f, 2);
    EXPECT_EQ(f, (AudioStreamBasicDescription{44100.0, kAudioFormatLinearPCM, 12, 4, 1, 4, 2, 16, 0}));
}

TEST_F(AudioOperaterTest, ShortDurationsStillHoldWholeBlocks) {
    ASSERT_EQ(AudioCreateFiles::createBlankAudioFileAudioDuration(0, file("zero.caf")), 0);
    EXPECT_EQ(readWorking(file("zero.caf")).size(), 256u * 2);
    ASSERT_EQ(AudioCreateFiles::createBlankAudioFileAudioDuration(1, file("one.caf")), 0);
    EXPECT_EQ(readWorking(file("one.caf")).size(), 44288u * 2);  // 173 blocks
}

TEST_F(AudioOperaterTest, ToneFollowsTheSineRuleAndRefusesFrequenciesWithoutAPeriod) {
    ASSERT_EQ(AudioCreateFiles::createBlankAudioFileAudioDuration(0, file("tone.caf"), 441), 0);
    auto s = readWorking(file("tone.caf"));
    ASSERT_EQ(s.size(), 512u);
    const unsigned period = 88200 / 441;
    for (unsigned i = 0; i < 512; ++i) {
        const float phase = static_cast<float>((i + 1) % period) / static_cast<float>(period);
        EXPECT_EQ(s[i], static_cast<std::int16_t>(std::trunc(std::sin(phase * 2 * std::numbers::pi) * 30000))) << i;
    }
    // The counter runs on: the next file starts where this one stopped.
    ASSERT_EQ(AudioCreateFiles::createBlankAudioFileAudioDuration(0, file("tone2.caf"), 441), 0);
    auto s2 = readWorking(file("tone2.caf"));
    const float phase = static_cast<float>((512 + 1) % period) / static_cast<float>(period);
    EXPECT_EQ(s2[0], static_cast<std::int16_t>(std::trunc(std::sin(phase * 2 * std::numbers::pi) * 30000)));

    for (SInt32 bad : {0, -5, 100000}) {
        EXPECT_EQ(AudioCreateFiles::createBlankAudioFileAudioDuration(1, file("bad.caf"), bad), kAudio_ParamError) << bad;
        EXPECT_FALSE(exists(file("bad.caf")));
    }
}

TEST_F(AudioOperaterTest, TakeAtZeroEntersAtFrame256AndSumsClip) {
    writeWorking(file("base.caf"), constant(1024, 32767));
    writeWorking(file("take.caf"), constant(300, 32767));
    ASSERT_EQ(AudioOperater::mix(file("base.caf"), file("take.caf"), 0, file("out.caf"), nullptr), 0);
    auto out = readWorking(file("out.caf"));
    ASSERT_EQ(out.size(), 1024u * 2);
    EXPECT_EQ(out[255 * 2], 32767);
    EXPECT_EQ(out[256 * 2], 32767);  // 32767 + 32767 clipped

    writeWorking(file("nbase.caf"), constant(1024, -32768));
    writeWorking(file("ntake.caf"), constant(300, -32768));
    ASSERT_EQ(AudioOperater::mix(file("nbase.caf"), file("ntake.caf"), 0, file("nout.caf"), nullptr), 0);
    EXPECT_EQ(readWorking(file("nout.caf"))[300 * 2], -32768);

    writeWorking(file("silent.caf"), constant(1024, 0));
    writeWorking(file("r.caf"), ramp(300));
    ASSERT_EQ(AudioOperater::mix(file("silent.caf"), file("r.caf"), 0, file("o.caf"), nullptr), 0);
    auto o = readWorking(file("o.caf"));
    EXPECT_EQ(firstNonZeroFrame(o), 256);
    EXPECT_EQ(o[256 * 2], 1);
    EXPECT_EQ(o[256 * 2 + 1], -1);
}

TEST_F(AudioOperaterTest, TakeAtTenSecondsEntersAtFrame440576) {
    ASSERT_EQ(AudioCreateFiles::createBlankAudioFileAudioDuration(12, file("base.caf")), 0);
    writeWorking(file("take.caf"), ramp(1000));
    ASSERT_EQ(AudioOperater::mixFiles({file("base.caf"), file("take.caf")}, {0.f, 10.0f}, file("mix.caf"), nullptr), 0);
    auto out = readWorking(file("mix.caf"));
    EXPECT_EQ(firstNonZeroFrame(out), 440576);
    EXPECT_EQ(out.size(), readWorking(file("base.caf")).size());
}

TEST_F(AudioOperaterTest, TakesPastTheBaseLengthenTheMixAndGapsAreSilent) {
    writeWorking(file("base.caf"), constant(1000, 5));
    writeWorking(file("long.caf"), constant(2000, 7));
    ASSERT_EQ(AudioOperater::mix(file("base.caf"), file("long.caf"), 0, file("tail.caf"), nullptr), 0);
    auto tail = readWorking(file("tail.caf"));
    ASSERT_EQ(tail.size(), (256u + 2000u) * 2);
    EXPECT_EQ(tail[999 * 2], 12);
    EXPECT_EQ(tail[1000 * 2], 7);  // the take alone after the base
    EXPECT_EQ(tail.back(), 7);

    // Offset 2 units = 2048 frames, far beyond the 1000-frame base: silence, then the take at 2049.
    writeWorking(file("short.caf"), constant(10, 9));
    ASSERT_EQ(AudioOperater::mix(file("base.caf"), file("short.caf"), 2, file("gap.caf"), nullptr), 0);
    auto gap = readWorking(file("gap.caf"));
    ASSERT_EQ(gap.size(), (2049u + 10u) * 2);
    EXPECT_EQ(gap[999 * 2], 5);
    EXPECT_EQ(gap[1000 * 2], 0);
    EXPECT_EQ(gap[2048 * 2], 0);
    EXPECT_EQ(gap[2049 * 2], 9);
}

TEST_F(AudioOperaterTest, SecondFileWithoutPacketsEndsTheMix) {
    writeWorking(file("base.caf"), constant(1000, 5));
    writeWorking(file("empty.caf"), {});
    ASSERT_EQ(AudioOperater::mix(file("base.caf"), file("empty.caf"), 0, file("a.caf"), nullptr), 0);
    EXPECT_EQ(readWorking(file("a.caf")).size(), 1000u * 2);
    ASSERT_EQ(AudioOperater::mix(file("base.caf"), file("empty.caf"), 1, file("b.caf"), nullptr), 0);
    EXPECT_EQ(readWorking(file("b.caf")).size(), 1025u * 2);  // silence until the offset is passed
}

TEST_F(AudioOperaterTest, SinglePassMixMatchesTheStepByStepMixByteForByte) {
    // Base of 3 s with a ramp; takes overlapping each other, clipping, running past the base,
    // starting after it, and null markers between them.
    writeWorking(file("base.caf"), ramp(3 * 44100 + 77));
    writeWorking(file("t1.caf"), constant(30000, 20000));
    writeWorking(file("t2.caf"), constant(25000, 20000));   // overlaps t1: clips at 32767
    writeWorking(file("t3.caf"), ramp(44100));              // runs past the end of the base
    writeWorking(file("t4.caf"), constant(1000, -30000));   // starts after the end of the base
    writeWorking(file("t5.caf"), constant(513, -30000));    // at 0 s, against the ramp
    writeWorking(file("t6.caf"), {});                        // no packets at all
    const std::vector<AudioOperaterPath> files = {file("base.caf"), file("t1.caf"), std::nullopt, file("t2.caf"),
                                                  file("t3.caf"),   std::nullopt,   file("t4.caf"), file("t5.caf"),
                                                  file("t6.caf")};
    const std::vector<float> times = {0.f, 0.5f, 9.f, 0.7f, 2.5f, 1.f, 4.2f, 0.f, 1.3f};
    TempDir scratch;
    ASSERT_EQ(stepByStepMix(files, times, file("ref.caf"), scratch.path()), 0);
    std::vector<float> progress;
    ASSERT_EQ(AudioOperater::mixFiles(files, times, file("one.caf"), [&](float p) { progress.push_back(p); }), 0);
    const auto ref = readFile(file("ref.caf"));
    const auto one = readFile(file("one.caf"));
    ASSERT_EQ(one.size(), ref.size());
    EXPECT_TRUE(one == ref);
    ASSERT_FALSE(progress.empty());

    // A few cases more, each compared the same way.
    struct Case {
        std::vector<AudioOperaterPath> files;
        std::vector<float> times;
    };
    const std::vector<Case> cases = {
        {{file("base.caf"), file("t3.caf")}, {0.f, 0.f}},
        {{file("base.caf"), file("t4.caf"), file("t4.caf")}, {0.f, 5.f, 5.f}},
        {{file("t6.caf"), file("t1.caf")}, {0.f, 0.3f}},                      // empty base
        {{file("base.caf"), std::nullopt, file("t2.caf")}, {0.f, 0.f, 2.99f}},
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::string r = file("ref" + std::to_string(i) + ".caf"), o = file("one" + std::to_string(i) + ".caf");
        ASSERT_EQ(stepByStepMix(c.files, c.times, r, scratch.path()), 0) << i;
        ASSERT_EQ(AudioOperater::mixFiles(c.files, c.times, o, nullptr), 0) << i;
        EXPECT_TRUE(readFile(r) == readFile(o)) << "case " << i;
        ++i;
    }
}

TEST_F(AudioOperaterTest, ManyFileMixReportsTheProgressOfTheTakeByTakeMix) {
    writeWorking(file("base.caf"), ramp(3 * 44100));
    writeWorking(file("t1.caf"), constant(20000, 100));
    writeWorking(file("t2.caf"), constant(44100, 200));   // runs 1.5 s past the base
    writeWorking(file("t3.caf"), constant(3000, 300));
    const std::vector<AudioOperaterPath> files = {file("base.caf"), file("t1.caf"), std::nullopt, file("t2.caf"),
                                                  file("t3.caf")};
    const std::vector<float> times = {0.f, 0.5f, 0.f, 2.5f, 1.f};
    std::vector<float> single;
    ASSERT_EQ(AudioOperater::mixFiles(files, times, file("one.caf"), [&](float p) { single.push_back(p); }), 0);
    // The take-by-take mix, after the many-file mix has set the base size its progress uses.
    std::vector<float> stepEnds(3, -1.f);
    float highest = 0;
    TempDir scratch;
    ASSERT_EQ(stepByStepMix(files, times, file("ref.caf"), scratch.path(),
                            [&](std::size_t k, float p) {
                                stepEnds.at(k - 1) = p;
                                highest = std::max(highest, p);
                            }),
              0);
    ASSERT_FALSE(single.empty());
    // Each take's last value comes as the take-by-take mix gives it: the second take runs past
    // the base, so its step goes beyond 2/3.
    EXPECT_GT(stepEnds[1], 2.f / 3.f);
    for (std::size_t k = 0; k < stepEnds.size(); ++k)
        EXPECT_NE(std::find(single.begin(), single.end(), stepEnds[k]), single.end()) << "take " << k + 1;
    EXPECT_EQ(single.back(), stepEnds.back());
    for (float p : single) {
        EXPECT_GE(p, 0.f);
        EXPECT_LE(p, highest);
    }
}

TEST_F(AudioOperaterTest, ManyFileMixListRules) {
    writeWorking(file("base.caf"), constant(1000, 1));
    writeWorking(file("take.caf"), constant(10, 1));
    const std::string out = file("out.caf");
    struct Case {
        std::vector<AudioOperaterPath> files;
        std::vector<float> times;
        OSStatus status;
    };
    const std::vector<Case> cases = {
        {{}, {}, kAudioOperaterBadListsError},
        {{file("base.caf")}, {}, kAudioOperaterBadListsError},
        {{file("base.caf"), file("take.caf")}, {0.f}, kAudioOperaterBadListsError},
        {{std::nullopt, file("take.caf")}, {0.f, 0.f}, kAudioOperaterBadListsError},
        {{std::string(), file("take.caf")}, {0.f, 0.f}, kAudioOperaterBadListsError},
        {{file("base.caf")}, {0.f}, 0},
        {{file("base.caf"), std::nullopt, std::nullopt}, {0.f, 1.f, 2.f}, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(AudioOperater::mixFiles(cases[i].files, cases[i].times, out, nullptr), cases[i].status) << i;
        EXPECT_FALSE(exists(out)) << i;
    }
    EXPECT_EQ(AudioOperater::mix(std::nullopt, file("take.caf"), 0, out, nullptr), kAudioOperaterMissingPathError);
    EXPECT_EQ(AudioOperater::mix(file("base.caf"), std::nullopt, 0, out, nullptr), kAudioOperaterMissingPathError);
    EXPECT_FALSE(exists(out));
}

TEST_F(AudioOperaterTest, InputsOutsideTheWorkingFormatAreRefused) {
    writeWorking(file("base.caf"), constant(1000, 1));
    const AudioStreamBasicDescription mono{44100.0, kAudioFormatLinearPCM, 12, 2, 1, 2, 1, 16, 0};
    const AudioStreamBasicDescription rate48{48000.0, kAudioFormatLinearPCM, 12, 4, 1, 4, 2, 16, 0};
    const AudioStreamBasicDescription floats{44100.0, kAudioFormatLinearPCM, kAudioFormatFlagsNativeFloatPacked, 8, 1, 8, 2, 32, 0};
    const AudioStreamBasicDescription bigEndian{44100.0, kAudioFormatLinearPCM, 14, 4, 1, 4, 2, 16, 0};
    writeOther(file("mono.caf"), kAudioFileCAFType, mono, 100);
    writeOther(file("48k.caf"), kAudioFileCAFType, rate48, 100);
    writeOther(file("float.caf"), kAudioFileCAFType, floats, 100);
    writeOther(file("be.aiff"), kAudioFileAIFFType, bigEndian, 100);
    media_fixtures::writeAudio(file("aac.aac"), "adts", {});
    for (const char* name : {"mono.caf", "48k.caf", "float.caf", "be.aiff", "aac.aac"}) {
        const std::string out = file("out.caf");
        EXPECT_EQ(AudioOperater::mix(file("base.caf"), file(name), 0, out, nullptr), kAudioOperaterFormatError) << name;
        EXPECT_EQ(AudioOperater::mix(file(name), file("base.caf"), 0, out, nullptr), kAudioOperaterFormatError) << name;
        EXPECT_EQ(AudioOperater::mixFiles({file("base.caf"), file(name)}, {0.f, 0.f}, out, nullptr),
                  kAudioOperaterFormatError) << name;
        EXPECT_EQ(AudioOperater::trimFile(file(name), 0.f, 1.f, out), kAudioOperaterFormatError) << name;
        EXPECT_FALSE(exists(out)) << name;
    }
    // A missing file passes the open call's own status through.
    const OSStatus missing = AudioOperater::mix(file("base.caf"), file("nothing.caf"), 0, file("out.caf"), nullptr);
    EXPECT_NE(missing, 0);
    EXPECT_NE(missing, kAudioOperaterFormatError);
}

TEST_F(AudioOperaterTest, FailingTakeStopsTheManyFileMixAndLeftoversAreNeverRead) {
    writeWorking(file("base.caf"), constant(5000, 1));
    writeWorking(file("good.caf"), constant(100, 2));
    // Intermediate files another mix might have left in the temporary folder.
    writeWorking(NSTemporaryDirectory() + "1.caf", constant(99999, 1234));
    writeWorking(NSTemporaryDirectory() + "2.caf", constant(99999, 1234));
    writeWorking(file("mono.caf"), {});
    writeOther(file("mono.caf"), kAudioFileCAFType, {44100.0, kAudioFormatLinearPCM, 12, 2, 1, 2, 1, 16, 0}, 10);
    const std::string out = file("Mix.caf");
    EXPECT_EQ(AudioOperater::mixFiles({file("base.caf"), file("good.caf"), file("mono.caf"), file("good.caf")},
                                      {0.f, 0.f, 0.05f, 0.1f}, out, nullptr),
              kAudioOperaterFormatError);
    EXPECT_FALSE(exists(out));
    EXPECT_NE(AudioOperater::mixFiles({file("base.caf"), file("missing.caf"), file("good.caf")}, {0.f, 0.f, 0.1f}, out,
                                      nullptr),
              0);
    EXPECT_FALSE(exists(out));
    // A good mix afterwards holds only its own takes.
    ASSERT_EQ(AudioOperater::mixFiles({file("base.caf"), file("good.caf")}, {0.f, 0.f}, out, nullptr), 0);
    auto mixed = readWorking(out);
    EXPECT_EQ(mixed.size(), 5000u * 2);
    EXPECT_EQ(*std::max_element(mixed.begin(), mixed.end()), 3);
}

TEST_F(AudioOperaterTest, TrimCutsWholeBlocksBetweenTheTimes) {
    writeWorking(file("in.caf"), ramp(3 * 44100));
    ASSERT_EQ(AudioOperater::trimFile(file("in.caf"), 1.0f, 2.0f, file("cut.caf")), 0);
    auto cut = readWorking(file("cut.caf"));
    ASSERT_EQ(cut.size(), (88064u - 44032u) * 2);
    EXPECT_EQ(cut[0], 44032 % 30000 + 1);
    EXPECT_EQ(cut[cut.size() - 2], 88063 % 30000 + 1);

    ASSERT_EQ(AudioOperater::trimFile(file("in.caf"), 2.5f, 10.0f, file("end.caf")), 0);
    EXPECT_EQ(readWorking(file("end.caf")).size(), (3u * 44100u - 110080u) * 2);  // stops at the input's end

    for (auto [from, to] : {std::pair{1.0f, 1.0f}, {2.0f, 1.0f}, {0.f, 0.f}, {-1.f, 0.001f}}) {
        ASSERT_EQ(AudioOperater::trimFile(file("in.caf"), from, to, file("none.caf")), 0);
        EXPECT_TRUE(readWorking(file("none.caf")).empty()) << from << " " << to;
    }
    ASSERT_EQ(AudioOperater::trimFile(file("in.caf"), -3.f, 0.01f, file("neg.caf")), 0);
    EXPECT_EQ(readWorking(file("neg.caf")).size(), 256u * 2);
}

TEST_F(AudioOperaterTest, InPlaceTrimReplacesTheInputOnlyWhenItSucceeded) {
    writeWorking(file("in.caf"), ramp(44100));
    ASSERT_EQ(AudioOperater::trimFile(file("in.caf"), 0.5f, 0.75f), 0);
    auto s = readWorking(file("in.caf"));
    EXPECT_EQ(s.size(), (33024u - 22016u) * 2);
    EXPECT_EQ(s[0], 22016 % 30000 + 1);
    EXPECT_FALSE(exists(Sandbox::documentsPath() + "/trim.caf"));

    writeOther(file("mono.caf"), kAudioFileCAFType, {44100.0, kAudioFormatLinearPCM, 12, 2, 1, 2, 1, 16, 0}, 1000);
    const auto before = readFile(file("mono.caf"));
    EXPECT_EQ(AudioOperater::trimFile(file("mono.caf"), 0.f, 0.01f), kAudioOperaterFormatError);
    EXPECT_TRUE(readFile(file("mono.caf")) == before);
}

TEST_F(AudioOperaterTest, VolumeDownWritesThreePercentAndABlockOfSilence) {
    writeWorking(file("in.caf"), constant(1000, 10000));
    ASSERT_EQ(AudioOperater::VolumeDown(file("in.caf"), 50.f), 0);
    auto s = readWorking(Sandbox::documentsPath() + "/backMusicDownVolum.caf");
    ASSERT_EQ(s.size(), (1000u + 256u) * 2);
    EXPECT_EQ(s[0], 300);
    EXPECT_EQ(s[999 * 2], 300);
    EXPECT_EQ(s[1000 * 2], 0);

    writeWorking(file("short.caf"), constant(100, -10001));
    ASSERT_EQ(AudioOperater::VolumeDown(file("short.caf"), 0.f), 0);
    auto t = readWorking(Sandbox::documentsPath() + "/backMusicDownVolum.caf");
    ASSERT_EQ(t.size(), 200u * 2);
    EXPECT_EQ(t[0], -300);  // truncated toward zero
}
