// MD5 of a 100 MB file through Crypto::md5HexOfFile against coreutils' md5sum on the same
// file, in the same run. Prints both times and their ratio (ours / md5sum; below 1 is faster).
#include "platform/core/Crypto.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kFileSize = 100u * 1024 * 1024;

std::string& filePath() {
    static std::string path;
    return path;
}

void makeFile() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "larkwell-md5-XXXXXX").string();
    const int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        std::perror("mkstemp");
        std::exit(1);
    }
    close(fd);
    filePath() = tmpl;
    std::ofstream out(tmpl, std::ios::binary);
    std::vector<char> chunk(1 << 20);
    std::uint32_t x = 2463534242u;
    for (std::size_t written = 0; written < kFileSize; written += chunk.size()) {
        for (auto& c : chunk) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        out.write(chunk.data(), static_cast<long>(chunk.size()));
    }
}

std::string md5sumOf(const std::string& path) {
    const std::string cmd = "md5sum '" + path + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    char buf[128] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, p);
    pclose(p);
    std::string out(buf, n);
    return out.substr(0, out.find(' '));
}

void BM_Md5OfFile(benchmark::State& state) {
    for (auto _ : state) {
        auto digest = Crypto::md5HexOfFile(filePath());
        if (!digest) state.SkipWithError("md5HexOfFile failed");
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFileSize));
}
BENCHMARK(BM_Md5OfFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Md5sumCommand(benchmark::State& state) {
    for (auto _ : state) {
        auto digest = md5sumOf(filePath());
        if (digest.size() != 32) state.SkipWithError("md5sum failed");
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFileSize));
}
BENCHMARK(BM_Md5sumCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each benchmark's mean real time per iteration to report the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs)
            if (r.iterations > 0 && r.run_type == Run::RT_Iteration)
                seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    makeFile();
    const auto ours = Crypto::md5HexOfFile(filePath());
    const auto theirs = md5sumOf(filePath());
    if (!ours || *ours != theirs) {
        std::fprintf(stderr, "digests differ: ours %s, md5sum %s\n", ours ? ours->c_str() : "(none)", theirs.c_str());
        std::filesystem::remove(filePath());
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::filesystem::remove(filePath());

    double a = 0, b = 0;
    for (const auto& [name, s] : reporter.seconds) {
        if (name.rfind("BM_Md5OfFile", 0) == 0) a = s;
        if (name.rfind("BM_Md5sumCommand", 0) == 0) b = s;
    }
    if (a > 0 && b > 0)
        std::printf("MD5 of 100 MB: Crypto::md5HexOfFile %.1f ms, md5sum %.1f ms, ratio %.2f\n", a * 1e3, b * 1e3, a / b);
    benchmark::Shutdown();
    return 0;
}
