// A full redraw of the desktop window at two pixels per point (750 x 1334 pixels for the
// 375-point phone): every visible window's view tree drawn by the renderer into the window's
// surface and shown. Two screens of the launched app against a demo server in a temporary
// folder: the home tab with the sample courses, and the recording screen of the first course
// with its clip and lines. The window is SDL's off-screen one, so no display is needed; the
// goal is under 8 ms a frame (half a 60 Hz frame) in a release build. With
// LARKWELL_SCREENSHOT_DIR set, the last frame of each screen is written there as a PNG.
#include "src/app/AppDelegate.h"
#include "src/app/QMTabBarController.h"
#include "src/app/window/LarkwellWindow.h"
#include "src/studio/QMMyDubbingViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMStudioRoutes.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/TempDir.h"
#include "tools/demo-server/DemoAppBundle.h"
#include "tools/demo-server/DemoServer.h"

#include "platform/store/NSBundle.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct App {
    TempDir dir{"larkwell-redraw"};
    std::unique_ptr<DemoServer> server;
    std::unique_ptr<LarkwellWindow> window;
    UIDriver driver;
    std::string failure;

    App() {
        DemoServer::Options options;
        options.dataFolder = (dir.path() / "data").string();
        auto started = DemoServer::start(options, &failure);
        if (!started) return;
        server = std::move(started);
        const std::string bundle = (dir.path() / "bundle").string();
        if (!demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), bundle, server->baseURL(), &failure)) return;
        ::setenv("LARKWELL_RESOURCES", bundle.c_str(), 1);
        Sandbox::setHome((dir.path() / "phone").string());
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = LarkwellWindow::open({375, 2, "Larkwell"}, &failure);
        if (!window) return;
        AppDelegate::registerDelegateClass();
        // A later launch: the guide and the screens' first-visit hints were seen.
        for (const char* seen : {"kFirstInstalIntroduceDidShow", "kFirstInstall_HomePage_Guide", "kFirstInstall_DubbingClicked_Guide",
                                 "kFirstInstall_Words_Guide", "kFirstInstall_PlayVoice_Guide"})
            NSUserDefaults::standardUserDefaults()->setBool(true, seen);
        if (!UIApplicationLaunch("AppDelegate")) failure = "the app did not launch";
    }
    bool waitFor(const std::function<bool()>& done, double seconds, const std::string& what) {
        if (RunLoop::main().runUntil(done, seconds)) return true;
        failure = "gave up waiting for " + what;
        return false;
    }
    bool home() {
        return waitFor([&] { return driver.findText("A Rainy Morning") != nullptr; }, 60, "the home tab's courses") &&
               (driver.advance(2), true);
    }
    bool tapVisible(const std::string& text) {
        std::shared_ptr<UIView> view;
        if (!waitFor([&] { return (view = driver.findText(text)) && driver.isVisible(view); }, 30, "\"" + text + "\""))
            return false;
        if (driver.tap(view)) return true;
        failure = "could not tap \"" + text + "\"";
        if (const char* dir = std::getenv("LARKWELL_SCREENSHOT_DIR")) ViewRenderer::renderScreenPNG(std::string(dir) + "/redraw-bench-failed.png", 2);
        return false;
    }
    bool recording() {
        // The first course's material page, as a course row opens it.
        auto material = QMRouter::to<QMStudioRoutes>()->courseMaterial("1");
        auto home = std::dynamic_pointer_cast<UINavigationController>(AppDelegate::shared()->tabBarController->selectedViewController());
        if (!material || !home) {
            failure = "no material page";
            return false;
        }
        home->pushViewController(material, false);
        driver.advance(1);
        if (!tapVisible("开启配音")) return false;
        std::shared_ptr<QMMyDubbingViewController> screen;
        return waitFor([&] {
                   auto tabs = AppDelegate::shared()->tabBarController;
                   auto nav = std::dynamic_pointer_cast<UINavigationController>(tabs->selectedViewController());
                   screen = nav ? std::dynamic_pointer_cast<QMMyDubbingViewController>(nav->topViewController()) : nullptr;
                   return screen && !screen->dataSource.empty();
               }, 60, "the recording screen's lines") &&
               (driver.advance(3), true);
    }
};

App& app() {
    static App* made = new App();   // kept: the app's threads outlive main
    return *made;
}

// With LARKWELL_SCREENSHOT_DIR set, the window's last frame is kept there as `name`.png.
void redraw(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        if (!app().window->draw()) {
            state.SkipWithError("drawing failed");
            return;
        }
    }
    if (const char* dir = std::getenv("LARKWELL_SCREENSHOT_DIR"))
        ViewRenderer::writePNG(UIImage::imageWithCGImage(app().window->pixels(), 2), std::string(dir) + "/" + name + ".png");
}

void BM_RedrawHomeTab(benchmark::State& state) {
    if (!app().window || !app().home()) {
        state.SkipWithError(app().failure.c_str());
        return;
    }
    redraw(state, "redraw-home");
}

void BM_RedrawRecordingScreen(benchmark::State& state) {
    if (!app().window || !app().recording()) {
        state.SkipWithError(app().failure.c_str());
        return;
    }
    redraw(state, "redraw-recording");
}

}  // namespace

// LARKWELL_BENCH_LONG=1 redraws for 20 s a screen, long enough to attach a profiler to it.
double minTime() { return std::getenv("LARKWELL_BENCH_LONG") ? 20.0 : 2.0; }

BENCHMARK(BM_RedrawHomeTab)->Unit(benchmark::kMillisecond)->MinTime(minTime());
BENCHMARK(BM_RedrawRecordingScreen)->Unit(benchmark::kMillisecond)->MinTime(minTime());

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}
