#pragma once
// A light fixture for the network tests: the virtual clock, the fake API server and a
// scratch folder, without the rest of the app.
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HTTPClient.h"
#include "tests/support/FakeApiServer.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

// What a request's callbacks reported.
struct Outcome {
    bool done = false;
    int completions = 0;
    bool completedOnMain = false;
    HTTPResponse response;
    std::optional<NSError> error;
    std::vector<std::pair<std::int64_t, std::int64_t>> uploadProgress;
    std::vector<std::pair<std::int64_t, std::int64_t>> downloadProgress;
    bool progressOnMain = true;

    long errorCode() const { return error ? error->code : 0; }
};

class NetTest : public PlatformTest {
protected:
    static constexpr Date kStart = kStartDate;

    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(api.start()) << api.server().lastError();
    }

    void TearDown() override {
        HTTPClient::shared().cancelAll();
        api.stop();
        PlatformTest::TearDown();
    }

    HTTPClient::Completion record(const std::shared_ptr<Outcome>& o) {
        return [o](const HTTPResponse& response, const std::optional<NSError>& error) {
            o->done = true;
            ++o->completions;
            o->completedOnMain = RunLoop::isMainThread();
            o->response = response;
            o->error = error;
        };
    }

    HTTPClient::Progress recordUpload(const std::shared_ptr<Outcome>& o) {
        return [o](std::int64_t done, std::int64_t total) {
            o->progressOnMain = o->progressOnMain && RunLoop::isMainThread();
            o->uploadProgress.emplace_back(done, total);
        };
    }

    HTTPClient::Progress recordDownload(const std::shared_ptr<Outcome>& o) {
        return [o](std::int64_t done, std::int64_t total) {
            o->progressOnMain = o->progressOnMain && RunLoop::isMainThread();
            o->downloadProgress.emplace_back(done, total);
        };
    }

    std::shared_ptr<Outcome> send(HTTPRequest request) {
        auto o = std::make_shared<Outcome>();
        HTTPClient::shared().dataTask(std::move(request), record(o), recordUpload(o), recordDownload(o));
        return o;
    }

    // Sends and waits for the completion.
    std::shared_ptr<Outcome> fetch(HTTPRequest request) {
        auto o = send(std::move(request));
        EXPECT_TRUE(finish(o));
        return o;
    }

    bool finish(const std::shared_ptr<Outcome>& o) {
        return RunLoop::main().runUntil([&] { return o->done; }, 20.0);
    }

    static std::string patterned(std::size_t size) {
        std::string s(size, '\0');
        for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
        return s;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void writeFile(const std::string& path, const std::string& content) {
        std::ofstream out(path, std::ios::binary);
        out << content;
    }

    FakeApiServer api;
    TempDir scratchDir{"larkwell-net"};
    const std::string scratch = scratchDir.str();
};
