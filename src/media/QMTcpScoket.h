#pragma once
// The HLS loopback server: answers a player's requests for a stream prepared by the playlist
// cache (QMM3U8DownLoad) on 127.0.0.1 only. The playlist comes from the stream folder, a
// cached segment from its file in 500-byte pieces, and a missing segment is fetched from the
// origin (QMFileStreamDownLoad) and passed on while it is written into the cache. Names are
// checked: a name with "/" or ".." is refused, so nothing is read or written outside the
// stream folder.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class LoopbackClientSocket;
class LoopbackHTTPServer;
struct LoopbackRequest;
struct LoopbackResponse;

class QMTcpScoket : public Object {
public:
    static constexpr int kDefaultPort = 62348;
    // The port the server listens on (tests that run side by side pick 0: a free port).
    static int listenPort;

    static std::shared_ptr<QMTcpScoket> sharedInstance();
    static void resetForTests();
    ~QMTcpScoket() override;

    void setCacheDir(const std::string& dir, const std::string& fileName, const std::string& playVideoUrl, const std::string& cdn);
    bool initSocket();
    void clearSocket();
    // A client connection of the app's own to the loopback port, and its end; the serving of
    // the player's requests does not use them. The server logs each connection it accepts
    // and each one that ends, these as the player's.
    bool connectSocket();
    void closeWebSocket();
    bool isClientConnected() const;
    bool isListening() const;
    int port() const;
    // "http://127.0.0.1:<port>/"
    std::string localBaseURL() const;

    // The file name a request text asks for ("GET /a/b.ts HTTP/1.1" gives "b.ts"), or nothing.
    static std::optional<std::string> getFileNameFromContent(const std::string& text);
    static bool isSafeName(const std::string& name);
    // The origin URL of a segment: the last record's tsUrl, joined to the CDN base when relative.
    std::optional<std::string> originURLForSegment(const std::string& name);

    std::string cacheEixsitDir, m3u8fileName, playVideoUrl, cdnUrl;

private:
    void handle(const LoopbackRequest& request, LoopbackResponse& response);
    void sendHttpResponseForFileName(const std::string& name, LoopbackResponse& response);
    void sendHttpResponseDataForFileName(const std::string& path, LoopbackResponse& response);
    mutable std::mutex mutex_;
    std::unique_ptr<LoopbackHTTPServer> listenSocket_;
    std::unique_ptr<LoopbackClientSocket> clientSocket_;
};
