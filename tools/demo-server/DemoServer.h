#pragma once
// The demo server: a stand-in for the maker's API server, its cloud file store and its web
// hosts, on 127.0.0.1 only, so the app can be used without them.
//
// It speaks the app's wire protocol: APIs are found by the paths of the app's API dictionary
// ("QMLarkwellConfig.json" of the app's resources), requests are checked against the "sign"
// made with the signing key of the app's network settings, logged-in requests carry "uid" and
// "auth_token" (an expired or unknown token is answered with status 403, which logs the app
// out), "user_auth_login" refreshes the token, and every reply is the envelope
// {"status", "msg", "data"} (status 1: success). An API it does not serve is answered with an
// envelope naming it, which the app shows.
//
// The file store takes the upload client's multipart form at "/upload" with an upload token
// handed out at log-in, and serves every stored file back at "/files/<key>" (Range requests
// too). State lives in the data folder (DemoStore); the first start seeds it (DemoSeed).
#include "platform/core/JsonFwd.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DemoStore;

// The "sign" of a request's parameters as the app's request manager makes it: the names in plain
// text order, then (stably) by the number a name starts with, the key word standing among the
// names with the key as its value; the MD5 of names and values in that order, in capitals.
std::string demoSignature(const std::vector<std::pair<std::string, std::string>>& params, const std::string& key,
                          const std::string& keyWord = "security_key");

class DemoServer {
public:
    struct Options {
        std::string dataFolder;
        int port = 0;                 // 0: a free port
        std::string resourcesPath;    // the app's resources; empty: the built-in ones
        // Lines the server reports (start, seeding, text-message codes); nothing when empty.
        std::function<void(const std::string&)> log;
        // How long a sample user who is not at a window takes to answer a chat message.
        double imAnswerDelay = 1.5;
        // When a sample teacher rings and answers after a call to him (seconds).
        double teacherRingAfter = 1, teacherAnswerAfter = 4;
        // The server's time (seconds since 1970); empty: the system clock.
        std::function<double()> clock = nullptr;
    };

    // Opens the data folder (seeding it on the first start) and starts serving. Nothing, with
    // the reason in `error` (naming the file at fault), when the folder, its database or the
    // port cannot be used.
    static std::unique_ptr<DemoServer> start(const Options& options, std::string* error);
    ~DemoServer();

    void stop();
    int port() const;
    std::string baseURL() const;   // "http://127.0.0.1:<port>"
    DemoStore& store();
    // When the sample teachers ring and answer after a call (seconds).
    void setTeacherTimes(double ringAfter, double answerAfter);

    // The names of the APIs it serves, sorted.
    static std::vector<std::string> servedApis();
    // The default data folder: $XDG_DATA_HOME/larkwell-demo, else ~/.local/share/larkwell-demo.
    static std::string defaultDataFolder();

    // The sample users of the first start: mobile number, password, nickname.
    struct SampleUser {
        std::string mobile;
        std::string password;
        std::string nickname;
    };
    static const std::vector<SampleUser>& sampleUsers();

    struct Impl;

private:
    DemoServer();
    std::unique_ptr<Impl> impl_;
};
