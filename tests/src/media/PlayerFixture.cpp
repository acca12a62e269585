#include "tests/src/media/PlayerFixture.h"

#include "platform/media/CoreMedia.h"
#include "platform/ui/UIWindow.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace media_fixtures;

void PlayerHostScreen::takePlayer() {
    player = QMVideoPlayerView::sharedInstance();
    player->setSuperController(sharedAs<UIViewController>());
    player->resetVideoStauts();
    player->removeFromSuperview();
    const CGFloat w = UIScreen::mainScreen()->bounds().size.width;
    player->setFrame({{0, 0}, {w, w / 1.777777777}});
    view()->addSubview(player);
}

void PlayerTest::SetUp() {
    ScreenTest::SetUp();
    host = push<PlayerHostScreen>();
    host->takePlayer();
    player = host->player;
    ASSERT_TRUE(server.start());
}

void PlayerTest::TearDown() {
    server.stop();
    player.reset();
    host.reset();
    ScreenTest::TearDown();
}

std::string PlayerTest::clip(const std::string& name, double seconds, int fps, bool audio) {
    const std::string path = file(name);
    if (!std::filesystem::exists(path)) {
        VideoParams params;
        params.seconds = seconds;
        params.width = 64;
        params.height = 48;
        params.fps = fps;
        params.withAudio = audio;
        params.audio.seconds = seconds;
        writeVideo(path, params);
    }
    return path;
}

std::string PlayerTest::serve(const std::string& path, const std::string& name) {
    auto bytes = std::make_shared<std::string>();
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        *bytes = s.str();
    }
    server.route("GET", "/" + name, [bytes](const LoopbackRequest&, LoopbackResponse& response) {
        response.contentType = "video/mp4";
        response.contentLength = bytes->size();
        response.provider = [bytes](std::uint64_t offset, std::size_t max, std::string& out) {
            if (offset >= bytes->size()) return true;
            out.append(*bytes, offset, std::min<std::size_t>(max, bytes->size() - offset));
            return true;
        };
    });
    return server.baseURL() + "/" + name;
}

void PlayerTest::loadLocal(const std::string& path) {
    player->setSourceFilePathSring(path);
    waitReady();
}

void PlayerTest::waitReady() {
    ASSERT_TRUE(runUntil([&] { return player->statusModel->status != 0; }, 60));
}

double PlayerTest::now() const { return CMTimeGetSeconds(player->getPlayer()->currentTime()); }
