// The whiteboard's drawing.
// - The last move of a 2,000-point stroke on a full-screen board (375 × 667 points at scale 2):
//   each move renders the whole stroke over the board so far; "frames_of_60Hz" is that one
//   move's time over a 60 Hz frame (below 1 keeps up with the finger).
// - A board opened late replaying 500 strokes received before: a new whiteboard window with
//   its first page laid out, every stroke drawn; "frames_of_60Hz" as above.
#include "platform/graphics/CGContext.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/DoodleDrawView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/DoodleViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/DoodleWindow.h"
#include "src/CommonLib/api/DrawAction.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;

CGPoint strokePoint(int i, int of) {
    const double t = static_cast<double>(i) / of;
    return CGPoint{20 + 335 * t, 333 + 250 * std::sin(t * 40)};
}

void BM_LastMoveOfA2000PointStroke(benchmark::State& state) {
    UIScreen::setMainScreenSize(CGSize{375, 667}, 2);
    auto board = std::make_shared<DoodleDrawView>(CGRect{0, 0, 375, 667});
    board->initialize();
    CGPath path;
    CGPoint last = strokePoint(0, 2000);
    path.moveToPoint(last);
    for (int i = 1; i < 1999; ++i) {
        const CGPoint p = strokePoint(i, 2000);
        path.addQuadCurveToPoint(last, CGPoint{(last.x + p.x) / 2, (last.y + p.y) / 2});
        last = p;
    }
    board->drawPath(path, 4, UIColor::redColor());
    const CGPoint p = strokePoint(1999, 2000);
    path.addQuadCurveToPoint(last, CGPoint{(last.x + p.x) / 2, (last.y + p.y) / 2});
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        board->drawPath(path, 4, UIColor::redColor());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frames_of_60Hz"] = seconds / static_cast<double>(state.iterations()) / kFrame;
}
BENCHMARK(BM_LastMoveOfA2000PointStroke)->Unit(benchmark::kMillisecond);

void BM_ReplayOf500ReceivedStrokes(benchmark::State& state) {
    UIScreen::setMainScreenSize(CGSize{375, 667}, 2);
    std::vector<DoodleAction> strokes;
    for (int s = 0; s < 500; ++s) {
        DrawAction a(s % 7 == 6 ? 1 : 0, CGSize{375, 667}, 0, 4, UIColor::blueColor());
        for (int i = 0; i < 30; ++i) {
            const CGPoint p = strokePoint(i + s, 530);
            a.addPoint(CGPoint{p.x, std::fmod(p.y + s, 667)});
        }
        strokes.push_back(a.action);
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto window = DoodleWindow::create(CGRect{0, 0, 375, 667}, 1, {});
        for (const auto& s : strokes) window->procAction(s);
        window->show();
        window->layoutIfNeeded();
        benchmark::DoNotOptimize(window->page(0)->drawView->image);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        window->setHidden(true);
    }
    state.counters["frames_of_60Hz"] = seconds / static_cast<double>(state.iterations()) / kFrame;
}
BENCHMARK(BM_ReplayOf500ReceivedStrokes)->Unit(benchmark::kMillisecond);

}  // namespace
