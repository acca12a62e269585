#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVPlayer.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/media/MediaFixtures.h"

#include <filesystem>
#include <fstream>
#include <memory>

using namespace media_fixtures;

namespace {

class HttpMedia : public PlatformTest {};

// Serves the files of `folder` under /media/ with their lengths, so media players can ask
// for byte ranges.
void serveFolder(LoopbackHTTPServer& server, const std::string& folder) {
    server.routePrefix("GET", "/media/", [folder](const LoopbackRequest& request, LoopbackResponse& response) {
        const std::filesystem::path file = std::filesystem::path(folder) / request.path.substr(7);
        std::error_code ec;
        if (request.path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file, ec)) {
            response.status = 404;
            return;
        }
        response.contentType = file.extension() == ".m3u8" ? "application/vnd.apple.mpegurl" : "video/mp4";
        response.contentLength = std::filesystem::file_size(file, ec);
        auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
        response.provider = [in](std::uint64_t offset, std::size_t most, std::string& out) {
            in->clear();
            in->seekg(std::streamoff(offset));
            std::string piece(most, '\0');
            in->read(piece.data(), std::streamsize(most));
            piece.resize(std::size_t(in->gcount()));
            out += piece;
            return true;
        };
    });
}

std::string mediaURL(const LoopbackHTTPServer& server, const std::string& scheme, const std::string& name) {
    return scheme + "://127.0.0.1:" + std::to_string(server.port()) + "/media/" + name;
}

}  // namespace

TEST_F(HttpMedia, PlayerLoadsAndPlaysAClipOverHttp) {
    TempDir dir;
    VideoParams params;
    params.seconds = 2;
    writeVideo(dir.file("clip.mp4"), params);
    LoopbackHTTPServer server;
    serveFolder(server, dir.str());
    ASSERT_TRUE(server.start()) << server.lastError();

    auto item = AVPlayerItem::playerItemWithURL(mediaURL(server, "http", "clip.mp4"));
    auto player = AVPlayer::playerWithPlayerItem(item);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 30));
    ASSERT_EQ(item->status(), AVPlayerItemStatus::ReadyToPlay) << item->error().localizedDescription;
    EXPECT_NEAR(CMTimeGetSeconds(item->duration()), 2.0, 0.05);
    auto layer = AVPlayerLayer::playerLayerWithPlayer(player);
    player->seekToTime(CMTimeMake(1, 1), kCMTimeZero, kCMTimeZero);
    auto frame = layer->currentFrame();
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->pixelAt(4, 4).g, (markerLuma(25) - 16) * 255.0 / 219.0, 3);

    // A missing resource fails the item with an error.
    auto missing = AVPlayerItem::playerItemWithURL(mediaURL(server, "http", "none.mp4"));
    auto p2 = AVPlayer::playerWithPlayerItem(missing);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return missing->status() != AVPlayerItemStatus::Unknown; }, 30));
    EXPECT_EQ(missing->status(), AVPlayerItemStatus::Failed);
    RunLoop::main().reset();
}

TEST_F(HttpMedia, PlayerPlaysAnHlsPlaylistFromTheLoopback) {
    TempDir dir;
    VideoParams params;
    params.seconds = 3;
    writeVideo(dir.file("clip.mp4"), params);
    remux(dir.file("clip.mp4"), dir.file("index.m3u8"), "hls");
    LoopbackHTTPServer server;
    serveFolder(server, dir.str());
    ASSERT_TRUE(server.start()) << server.lastError();

    auto item = AVPlayerItem::playerItemWithURL(mediaURL(server, "http", "index.m3u8"));
    auto player = AVPlayer::playerWithPlayerItem(item);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 30));
    ASSERT_EQ(item->status(), AVPlayerItemStatus::ReadyToPlay) << item->error().localizedDescription;
    EXPECT_NEAR(CMTimeGetSeconds(item->duration()), 3.0, 0.2);
    EXPECT_EQ(item->asset()->tracksWithMediaType(AVMediaTypeVideo).size(), 1u);
    player->play();
    RunLoop::main().advance(1.5);
    EXPECT_NEAR(CMTimeGetSeconds(player->currentTime()), 1.5, 1e-6);
    RunLoop::main().reset();
}


TEST_F(HttpMedia, HttpsWithAnUntrustedCertificateIsRefused) {
    TempDir dir;
    VideoParams params;
    params.seconds = 1;
    writeVideo(dir.file("clip.mp4"), params);
    // A self-signed certificate for 127.0.0.1: trusted by nobody.
    const TestCertificate cert = TestCertificates::makeSelfSigned({"127.0.0.1"});
    LoopbackHTTPServer server(cert.certificatePem, cert.privateKeyPem);
    serveFolder(server, dir.str());
    ASSERT_TRUE(server.start()) << server.lastError();

    auto item = AVPlayerItem::playerItemWithURL(mediaURL(server, "https", "clip.mp4"));
    auto player = AVPlayer::playerWithPlayerItem(item);
    bool settled = RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 30);
    server.stop();
    ASSERT_TRUE(settled);
    EXPECT_EQ(item->status(), AVPlayerItemStatus::Failed);
    RunLoop::main().reset();
}
