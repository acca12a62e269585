// The headless tour run as the program is run (`larkwell --tour DIR`) against a freshly seeded
// demo server in a temporary folder: every step passes, the composed video has the clip's own
// picture and an AAC track of the clip's length, the published work is in the server's list, and
// the requests sent are the ones recorded before (RequestRecordCheck.h).
#include "platform/core/Json.h"
#include "platform/store/NSBundle.h"
#include "tests/src/app/window/AppProgram.h"
#include "tests/src/app/window/RequestRecordCheck.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/media/MediaFixtures.h"
#include "tools/demo-server/DemoAppBundle.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoStore.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct AudioTrack {
    bool aac = false;
    double seconds = 0;
};

AudioTrack audioOf(const std::string& path) {
    AudioTrack track;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) != 0) return track;
    if (avformat_find_stream_info(format, nullptr) >= 0) {
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            const AVStream* s = format->streams[i];
            if (s->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
            track.aac = s->codecpar->codec_id == AV_CODEC_ID_AAC;
            if (s->duration > 0) track.seconds = double(s->duration) * av_q2d(s->time_base);
            break;
        }
    }
    avformat_close_input(&format);
    return track;
}

}  // namespace

TEST(LarkwellTourTest, TheTourWalksTheMainRoadAgainstAFreshDemoServer) {
    TempDir dir("larkwell-tour");
    std::string error, bundle;
    auto server = app_program::startDemo(dir.path(), &bundle, &error);
    ASSERT_TRUE(server) << error;

    const std::string tour = (dir.path() / "tour").string();
    const std::string output = (dir.path() / "tour.txt").string();
    const int code = app_program::run({builtProgram(LARKWELL_PROGRAM), "--tour", tour}, bundle, output);
    const std::string printed = app_program::readAll(output);
    ASSERT_EQ(code, 0) << printed << "\n(the app's log: " << tour << "/app.log)";
    for (const char* step : {"launch", "guide", "course", "log-in", "recording", "line-1", "line-2", "line-3", "compose",
                             "publish", "work"})
        EXPECT_NE(printed.find(std::string(" ") + step + " ok ("), std::string::npos) << step << "\n" << printed;
    // Every request the tour sent, as sent before.
    const std::string requests =
        request_record::differences(tour + "/requests.txt", request_record::recordedFile("tour"), "The distinct requests the tour sends, pictures left out.");
    EXPECT_TRUE(requests.empty()) << requests;

    // The composed video: the clip's own picture, packet for packet, and the takes' AAC
    // track as long as the clip.
    const std::string composed = tour + "/composed.mp4";
    ASSERT_TRUE(fs::exists(composed));
    auto clip = server->store().pathOfKey("clips/1/video.mp4");
    ASSERT_TRUE(clip);
    const auto clipVideo = media_fixtures::packetsOf(*clip, "video");
    const auto workVideo = media_fixtures::packetsOf(composed, "video");
    ASSERT_FALSE(clipVideo.empty());
    // The composition ends with the clip's duration, which its last frame may outlast.
    ASSERT_GE(workVideo.size() + 1, clipVideo.size());
    ASSERT_LE(workVideo.size(), clipVideo.size());
    // Every frame kept is the clip's own, at the same time.
    for (const auto& frame : workVideo) {
        auto same = std::find_if(clipVideo.begin(), clipVideo.end(),
                                 [&](const media_fixtures::PacketInfo& p) { return std::abs(p.pts - frame.pts) < 0.001; });
        ASSERT_NE(same, clipVideo.end()) << frame.pts;
        EXPECT_TRUE(same->data == frame.data) << frame.pts;
    }
    const AudioTrack clipAudio = audioOf(*clip), workAudio = audioOf(composed);
    EXPECT_TRUE(workAudio.aac);
    EXPECT_NEAR(workAudio.seconds, clipAudio.seconds, 0.25);

    // The work is in the server's list of the course's works, by the sample user.
    const auto works = server->store().query(
        "SELECT shows.id AS id FROM shows JOIN users ON users.id = shows.uid WHERE shows.course_id = 1 AND users.mobile = ?",
        {Json("13800000001")});
    EXPECT_EQ(works.size(), 1u);
    // A picture of every screen passed.
    for (const char* picture : {"01-launch.png", "02-guide.png"}) EXPECT_TRUE(fs::exists(tour + "/" + picture)) << picture;
    // The log-in screen as filled in, then where the log-in led.
    std::vector<std::string> logIn;
    for (const auto& entry : fs::directory_iterator(tour)) {
        const std::string name = entry.path().filename().string();
        if (name.find("-log-in") != std::string::npos) logIn.push_back(name);
    }
    std::sort(logIn.begin(), logIn.end());
    ASSERT_EQ(logIn.size(), 2u);
    EXPECT_NE(logIn[0].find("-log-in-form.png"), std::string::npos) << logIn[0];
    EXPECT_NE(logIn[1].find("-log-in.png"), std::string::npos) << logIn[1];
    server->stop();
}
