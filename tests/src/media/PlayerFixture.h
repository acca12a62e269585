#pragma once
// The shared player's tests: a host screen that turns to landscape with the home button on
// the right, clips made by the test, and a loopback server that serves them with ranges.
#include "platform/media/AVPlayer.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/ui/UIViewController.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/ui/ScreenTest.h"

#include <memory>
#include <string>

// A screen that shows the shared player inline at the top, as the material page does.
class PlayerHostScreen : public UIViewController {
public:
    bool shouldAutorotate() const override { return true; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscapeRight;
    }
    void takePlayer();   // host, reset, place at (0, 0, W, W / 1.777777777)
    std::shared_ptr<QMVideoPlayerView> player;
};

class PlayerTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A test-pattern clip of `seconds` in the test's home (made once per name).
    std::string clip(const std::string& name, double seconds, int fps = 10, bool audio = true);
    // Serves the file at "/<name>" with ranges; returns its URL.
    std::string serve(const std::string& path, const std::string& name);
    // Gives a local file and waits until the item is ready or failed.
    void loadLocal(const std::string& path);
    void waitReady();
    double now() const;   // the platform player's current time

    std::shared_ptr<PlayerHostScreen> host;
    std::shared_ptr<QMVideoPlayerView> player;
    LoopbackHTTPServer server;
};
