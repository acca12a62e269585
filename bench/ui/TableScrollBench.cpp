// Cost of one scroll step of a 10,000-row table with varied row heights: the visible rows are
// found from the offset, cells leaving the screen go back to the pool and new ones are
// dequeued, configured and placed. A frame at 60 Hz allows 16 ms for everything on the main
// thread; this step should be a small part of it.
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"

#include <benchmark/benchmark.h>

namespace {

class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    NSInteger tableViewNumberOfRowsInSection(UITableView&, NSInteger) override { return 10000; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& t, const NSIndexPath& ip) override {
        auto cell = t.dequeueReusableCellWithIdentifier("row", ip);
        cell->textLabel()->setText("第 " + std::to_string(ip.row) + " 行");
        return cell;
    }
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        return 40 + (ip.row * 37) % 61;
    }
};

struct Setup {
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<UITableView> table = std::make_shared<UITableView>(CGRect{{0, 0}, {375, 667}});
    Setup() {
        Clock::useVirtual(1'700'000'000);
        table->registerClass<UITableViewCell>("row");
        table->dataSource = rows;
        table->delegate = rows;
        window->addSubview(table);
        table->reloadData();
    }
};

// One finger-drag step (a few rows) per iteration, wrapping at the end.
void BM_TableScrollStep(benchmark::State& state) {
    Setup s;
    CGFloat step = CGFloat(state.range(0));
    CGFloat maxY = s.table->contentSize().height - 667;
    CGFloat y = 0;
    for (auto _ : state) {
        y += step;
        if (y > maxY) y = 0;
        s.table->setContentOffset({0, y});
        benchmark::DoNotOptimize(s.table->indexPathsForVisibleRows().size());
    }
    state.counters["cellsMade"] = double(s.table->cellsCreated());
}
BENCHMARK(BM_TableScrollStep)->Arg(8)->Arg(60)->Arg(667);

// Jumping to arbitrary offsets (scroll-to-row, index titles): every visible cell changes.
void BM_TableJump(benchmark::State& state) {
    Setup s;
    CGFloat maxY = s.table->contentSize().height - 667;
    unsigned k = 1;
    for (auto _ : state) {
        k = k * 1103515245u + 12345u;
        s.table->setContentOffset({0, CGFloat(k % unsigned(maxY))});
        benchmark::DoNotOptimize(s.table->visibleCells().size());
    }
}
BENCHMARK(BM_TableJump);

// Reloading the whole table: heights of all 10,000 rows are read again.
void BM_TableReload(benchmark::State& state) {
    Setup s;
    for (auto _ : state) s.table->reloadData();
}
BENCHMARK(BM_TableReload);

}  // namespace

BENCHMARK_MAIN();
