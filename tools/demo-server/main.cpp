// demo-server: the stand-in for the maker's API server, file store and web hosts, for running
// the app on this machine. See DemoServer.h.
#include "tools/demo-server/DemoAppBundle.h"
#include "tools/demo-server/DemoServer.h"

#include "platform/store/NSBundle.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

constexpr int kDefaultPort = 8710;

void printHelp() {
    std::printf(
        "Usage: demo-server [--data DIR] [--port N] [--resources DIR] [--app-bundle DIR]\n"
        "       demo-server --write-app-bundle DIR --port N [--resources DIR]\n"
        "\n"
        "Serves the Larkwell app's API, its file store and its web pages on 127.0.0.1 only,\n"
        "with sample content, so the app can be used without the real servers.\n"
        "\n"
        "  --data DIR       the data folder: the database demo.sqlite and the stored files\n"
        "                   (default: %s)\n"
        "  --port N         the port on 127.0.0.1 (default %d; 0 picks a free one)\n"
        "  --resources DIR  the app's resources, for its API dictionary and signing key\n"
        "                   (default: the resources of this build)\n"
        "  --app-bundle DIR writes the app's resources pointed at this server into DIR, once\n"
        "                   the server runs; start the app with LARKWELL_RESOURCES=DIR\n"
        "  --write-app-bundle DIR\n"
        "                   only writes that folder, for a server already running on the\n"
        "                   port, and ends\n"
        "  --help           this text\n"
        "\n"
        "The first start fills the data folder with sample users, albums and clips (made on\n"
        "the spot, nothing is downloaded). Sample users (mobile number / password):\n",
        DemoServer::defaultDataFolder().c_str(), kDefaultPort);
    for (const auto& user : DemoServer::sampleUsers()) {
        std::printf("  %s / %s  (%s)\n", user.mobile.c_str(), user.password.c_str(), user.nickname.c_str());
    }
    std::printf(
        "\n"
        "Registering a new user works too: the text-message code is printed by the server.\n"
        "The app reaches the server through its API hosts (apiHosts in QMNetworkSettings.json,\n"
        "every API of QMLarkwellConfig.json over http) and the file store through\n"
        "fileStoreUploadHost (http://127.0.0.1:PORT/upload); --app-bundle writes them.\n"
        "Stop it with Ctrl-C; everything it has answered for is already on disk.\n");
}

}  // namespace

int main(int argc, char** argv) {
    DemoServer::Options options;
    std::string appBundle;
    std::string bundleOnly;
    options.dataFolder = DemoServer::defaultDataFolder();
    options.port = kDefaultPort;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "demo-server: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        } else if (arg == "--data") {
            options.dataFolder = value("--data");
        } else if (arg == "--port") {
            std::string text = value("--port");
            char* end = nullptr;
            long port = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || port < 0 || port > 65535) {
                std::fprintf(stderr, "demo-server: --port takes a number from 0 to 65535, not \"%s\"\n", text.c_str());
                return 2;
            }
            options.port = static_cast<int>(port);
        } else if (arg == "--resources") {
            options.resourcesPath = value("--resources");
        } else if (arg == "--app-bundle") {
            appBundle = value("--app-bundle");
        } else if (arg == "--write-app-bundle") {
            bundleOnly = value("--write-app-bundle");
        } else {
            std::fprintf(stderr, "demo-server: unknown option \"%s\" (see --help)\n", arg.c_str());
            return 2;
        }
    }

    if (!bundleOnly.empty()) {
        if (options.port == 0) {
            std::fprintf(stderr, "demo-server: --write-app-bundle needs the running server's --port\n");
            return 2;
        }
        std::string error;
        const std::string resources = options.resourcesPath.empty() ? NSBundle::builtInResourcesPath() : options.resourcesPath;
        if (!demo_app_bundle::prepare(resources, bundleOnly, "http://127.0.0.1:" + std::to_string(options.port), &error)) {
            std::fprintf(stderr, "demo-server: %s\n", error.c_str());
            return 1;
        }
        std::printf("demo-server: app bundle for the server on port %d in %s\n", options.port, bundleOnly.c_str());
        return 0;
    }

    // Ctrl-C and termination are taken by sigwait below, on the main thread; the server's
    // threads start with these signals blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    static std::mutex printing;
    options.log = [](const std::string& line) {
        std::lock_guard<std::mutex> lock(printing);
        std::printf("demo-server: %s\n", line.c_str());
        std::fflush(stdout);
    };
    std::string error;
    auto server = DemoServer::start(options, &error);
    if (!server) {
        std::fprintf(stderr, "demo-server: %s\n", error.c_str());
        return 1;
    }
    if (!appBundle.empty()) {
        const std::string resources = options.resourcesPath.empty() ? NSBundle::builtInResourcesPath() : options.resourcesPath;
        if (!demo_app_bundle::prepare(resources, appBundle, server->baseURL(), &error)) {
            std::fprintf(stderr, "demo-server: %s\n", error.c_str());
            return 1;
        }
        std::printf("demo-server: app bundle for this server in %s (LARKWELL_RESOURCES=%s)\n", appBundle.c_str(),
                    appBundle.c_str());
    }
    std::printf("demo-server: ready on %s\n", server->baseURL().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    std::printf("demo-server: stopping (%s)\n", received == SIGINT ? "interrupt" : "terminate");
    server->stop();
    return 0;
}
