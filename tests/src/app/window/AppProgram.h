#pragma once
// The `larkwell` program run by a window test in a process of its own (the tour, the gallery),
// with its resources pointed at a demo server's app bundle.
#include "platform/store/NSBundle.h"
#include "tools/demo-server/DemoAppBundle.h"
#include "tools/demo-server/DemoServer.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace app_program {

// Starts the program with LARKWELL_RESOURCES set; its output goes to `outputFile`. Its process
// id, for `wait`.
inline pid_t start(const std::vector<std::string>& args, const std::string& resources, const std::string& outputFile) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::setenv("LARKWELL_RESOURCES", resources.c_str(), 1);
        // The program's own process: leaks of the app's process-wide singletons are not the test's.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// The exit code of the program started as `pid`, or 128 plus the signal that ended it.
inline int wait(pid_t pid) {
    if (pid <= 0) return 127;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the program to its end (see `start`); its exit code.
inline int run(const std::vector<std::string>& args, const std::string& resources, const std::string& outputFile) {
    return wait(start(args, resources, outputFile));
}

inline std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh demo server with its data in `folder`/data, and the app's resources pointed at it
// in `folder`/bundle (written into `bundle`). Nothing, with the reason in `error`, on failure.
inline std::unique_ptr<DemoServer> startDemo(const std::filesystem::path& folder, std::string* bundle, std::string* error) {
    DemoServer::Options options;
    options.dataFolder = (folder / "data").string();
    options.port = 0;
    auto server = DemoServer::start(options, error);
    if (!server) return nullptr;
    *bundle = (folder / "bundle").string();
    if (!demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), *bundle, server->baseURL(), error)) return nullptr;
    return server;
}

// A demo server in a process of its own (the `demo-server` program at `program`), with its data
// in `folder`/data and the app's resources pointed at it in `folder`/bundle: the IM service it
// hosts is its own too, where demo servers in one process share the process's. Its output goes
// to `folder`/server.txt.
class DemoProcess {
public:
    // Started and ready, or not running with the reason in `error`.
    DemoProcess(const std::string& program, const std::filesystem::path& folder, std::string* error) {
        std::filesystem::create_directories(folder);
        bundle_ = (folder / "bundle").string();
        int fds[2];
        if (::pipe(fds) != 0) {
            *error = "no pipe for the demo server";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::close(fds[1]);
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            const std::string data = (folder / "data").string();
            const char* argv[] = {program.c_str(), "--port", "0", "--data", data.c_str(), "--app-bundle", bundle_.c_str(), nullptr};
            ::execv(argv[0], const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Its output is read to its end into server.txt; the server is ready once it says so.
        auto ready = std::make_shared<std::promise<bool>>();
        reader_ = std::thread([fd = fds[0], log = (folder / "server.txt").string(), ready] {
            std::ofstream out(log);
            std::string line;
            bool told = false;
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
                out.write(buffer, n);
                out.flush();
                for (ssize_t i = 0; i < n && !told; ++i) {
                    if (buffer[i] != '\n') {
                        line += buffer[i];
                        continue;
                    }
                    if (line.rfind("demo-server: ready on ", 0) == 0) {
                        ready->set_value(true);
                        told = true;
                    }
                    line.clear();
                }
            }
            ::close(fd);
            if (!told) ready->set_value(false);
        });
        if (!ready->get_future().get()) *error = "the demo server did not start: " + readAll((folder / "server.txt").string());
    }
    ~DemoProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (reader_.joinable()) reader_.join();
    }
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    const std::string& bundle() const { return bundle_; }

private:
    pid_t pid_ = -1;
    std::string bundle_;
    std::thread reader_;
};

}  // namespace app_program
