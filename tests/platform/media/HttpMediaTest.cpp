#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVPlayer.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <thread>

using namespace media_fixtures;

namespace {

// A file server on 127.0.0.1 (with byte ranges, as media players need).
class LoopbackServer {
public:
    explicit LoopbackServer(const std::string& folder) {
        server_.set_mount_point("/media", folder);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& name) const { return "http://127.0.0.1:" + std::to_string(port_) + "/media/" + name; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace

TEST(HttpMedia, PlayerLoadsAndPlaysAClipOverHttp) {
    Clock::useVirtual(1700000000);
    RunLoop::main().reset();
    TempDir dir;
    VideoParams params;
    params.seconds = 2;
    writeVideo(dir.file("clip.mp4"), params);
    LoopbackServer server(dir.path());

    auto item = AVPlayerItem::playerItemWithURL(server.url("clip.mp4"));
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
    auto missing = AVPlayerItem::playerItemWithURL(server.url("none.mp4"));
    auto p2 = AVPlayer::playerWithPlayerItem(missing);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return missing->status() != AVPlayerItemStatus::Unknown; }, 30));
    EXPECT_EQ(missing->status(), AVPlayerItemStatus::Failed);
    RunLoop::main().reset();
}

TEST(HttpMedia, PlayerPlaysAnHlsPlaylistFromTheLoopback) {
    Clock::useVirtual(1700000000);
    RunLoop::main().reset();
    TempDir dir;
    VideoParams params;
    params.seconds = 3;
    writeVideo(dir.file("clip.mp4"), params);
    remux(dir.file("clip.mp4"), dir.file("index.m3u8"), "hls");
    LoopbackServer server(dir.path());

    auto item = AVPlayerItem::playerItemWithURL(server.url("index.m3u8"));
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

namespace {

// A self-signed certificate for 127.0.0.1, written as PEM files: trusted by nobody.
void writeSelfSigned(const std::string& certPath, const std::string& keyPath) {
    const TestCertificate cert = TestCertificates::makeSelfSigned({"127.0.0.1"});
    std::ofstream(certPath, std::ios::binary) << cert.certificatePem;
    std::ofstream(keyPath, std::ios::binary) << cert.privateKeyPem;
}

}  // namespace

TEST(HttpMedia, HttpsWithAnUntrustedCertificateIsRefused) {
    Clock::useVirtual(1700000000);
    RunLoop::main().reset();
    TempDir dir;
    VideoParams params;
    params.seconds = 1;
    writeVideo(dir.file("clip.mp4"), params);
    writeSelfSigned(dir.file("cert.pem"), dir.file("key.pem"));
    httplib::SSLServer server(dir.file("cert.pem").c_str(), dir.file("key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    server.set_mount_point("/media", dir.path());
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    auto item = AVPlayerItem::playerItemWithURL("https://127.0.0.1:" + std::to_string(port) + "/media/clip.mp4");
    auto player = AVPlayer::playerWithPlayerItem(item);
    bool settled = RunLoop::main().runUntil([&] { return item->status() != AVPlayerItemStatus::Unknown; }, 30);
    server.stop();
    thread.join();
    ASSERT_TRUE(settled);
    EXPECT_EQ(item->status(), AVPlayerItemStatus::Failed);
    RunLoop::main().reset();
}
