// Costs of the work a chat list and an image list do per row: measuring a message with
// Chinese, Latin and emoticon images, and decoding a JPEG thumbnail.
#include "platform/graphics/CGContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIImage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const kPhrases[] = {
    "今天的配音太棒了", "Let's dub this scene together!", "哈哈", "我觉得第二句的语调可以再自然一点",
    "Nice job 👍", "明天晚上八点一起练习吗?", "The accent is getting better every day", "好的,没问题",
};

std::shared_ptr<UIImage> emoticon() {
    static auto img = [] {
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(20, 20), false, 2);
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::orangeColor());
        UIGraphicsGetCurrentContext()->fillEllipseInRect(CGRectMake(0, 0, 20, 20));
        auto out = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        return out;
    }();
    return img;
}

// Row i: two or three phrases with an emoticon between them, in a fresh font object (as a
// cell configuring itself would make one).
NSAttributedString chatRow(int i) {
    NSStringAttributes a;
    a.font = UIFont::systemFontOfSize(15);
    NSMutableAttributedString text(kPhrases[i % 8], a);
    auto att = std::make_shared<NSTextAttachment>(emoticon(), CGRectMake(0, -4, 20, 20));
    text.appendAttributedString(NSAttributedString::attributedStringWithAttachment(att));
    text.appendAttributedString(NSAttributedString(kPhrases[(i * 3 + 1) % 8], a));
    if (i % 3 == 0) text.appendAttributedString(NSAttributedString(kPhrases[(i + 5) % 8], a));
    return text;
}

constexpr unsigned kWrap = NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading;

// Measures 10,000 rows at the chat bubble's width; reports the cost per row.
void measureRows(benchmark::State& state, bool cachedMetrics, bool pango) {
    UIFont::setMetricsCacheEnabled(cachedMetrics);
    UIFont::clearMetricsCache();
    if (!pango) TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0));
    double total = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            CGRect r = chatRow(i).boundingRectWithSize(CGSizeMake(220, CGFLOAT_MAX), kWrap);
            total += std::ceil(r.size.height) + 10;
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["per_row_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    TextMeasurer::resetToDefault();
    UIFont::setMetricsCacheEnabled(true);
}

void BM_MeasureChatRows_Pango_Uncached(benchmark::State& s) { measureRows(s, false, true); }
void BM_MeasureChatRows_Pango_CachedMetrics(benchmark::State& s) { measureRows(s, true, true); }
void BM_MeasureChatRows_Fixed_Uncached(benchmark::State& s) { measureRows(s, false, false); }
void BM_MeasureChatRows_Fixed_CachedMetrics(benchmark::State& s) { measureRows(s, true, false); }
BENCHMARK(BM_MeasureChatRows_Pango_Uncached)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MeasureChatRows_Pango_CachedMetrics)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MeasureChatRows_Fixed_Uncached)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MeasureChatRows_Fixed_CachedMetrics)->Unit(benchmark::kMillisecond)->Iterations(1);

// 100 thumbnails of 120 x 90 with different content, encoded once, decoded per iteration.
void BM_DecodeJpegThumbnails(benchmark::State& state) {
    std::vector<Bytes> files;
    for (int i = 0; i < 100; ++i) {
        UIGraphicsBeginImageContextWithOptions(CGSizeMake(120, 90), true, 1);
        auto ctx = UIGraphicsGetCurrentContext();
        CGGradient g{{UIColor::colorWithHue(i / 100.0, 0.8, 0.9, 1), UIColor::colorWithHue(1 - i / 100.0, 0.5, 0.4, 1)}, {}};
        ctx->drawLinearGradient(g, {0, 0}, {120, 90}, kCGGradientDrawsAfterEndLocation);
        ctx->setFillColor(UIColor::whiteColor());
        ctx->fillEllipseInRect(CGRectMake(i % 60, 20, 40, 40));
        auto img = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        files.push_back(*UIImageJPEGRepresentation(img, 0.8));
    }
    for (auto _ : state) {
        for (const auto& f : files) benchmark::DoNotOptimize(UIImage::imageWithData(f));
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DecodeJpegThumbnails)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
