#pragma once
// The HLS playlist cache: takes a playlist URL, keeps a rewritten copy of the playlist whose
// segment URIs point at the loopback server, records the playlist and its segments in the
// object store (VideoData), configures the loopback server and hands back the local playlist
// URL for the player. Everything it writes stays inside Documents/playVideoCache: an identity
// that is absolute or has a ".." component, or a playlist name with "/" or "..", is refused.
#include "platform/core/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class HTTPTask;
class LoopbackHTTPServer;
class QMHLSHTTPConnection;
struct HTTPResponse;

class QMM3U8DownLoad : public Object {
public:
    using Completion = std::function<void(const std::string& localPlaylistURL)>;
    static std::shared_ptr<QMM3U8DownLoad> sharedInstance();
    static void resetForTests();
    QMM3U8DownLoad();

    static std::string cacheRoot();   // Documents/playVideoCache
    static std::string tempRoot();    // Documents/playVideoCacheTemp

    // Prepares the stream and tells `completion` the local playlist URL; false (nothing written,
    // no completion) when the identity or the playlist name is refused.
    bool initM3u8PlayFromIdenty(const std::optional<std::string>& identity, const std::optional<std::string>& cdn,
                                const std::string& playUrl, Completion completion);
    void downloadFileFrom(const std::string& url, const std::string& desPath,
                          std::function<void(const std::string&, float)> progressBlock,
                          std::function<void(const HTTPResponse&)> completionBlock);
    std::string getAccurateDownloadFile(const std::string& text, const std::string& filePath);
    static std::vector<std::string> getMediaUriList(const std::string& text);
    static std::map<std::string, std::string> getStreamInf(const std::string& text);
    static void createDir(const std::string& path);
    void clearUpM3u8();

    // The identity a playlist URL gives when the caller names none ("…/abc/index.m3u8" gives
    // "abc/index"), or nothing.
    static std::optional<std::string> identityForURL(const std::string& url);
    static bool isSafeIdentity(const std::string& identity);

    std::string strCacheIdenty, videoSoureUrl, cacheDir, cdnUrl;

    // The embedded-server alternative to the loopback server: an HTTP server on the loopback
    // port whose connections (QMHLSHTTPConnection) serve the files of the stream folder.
    // Nothing in the app starts it; playing goes through QMTcpScoket.
    bool startServer();          // sets isServerGoOn when the server runs; false otherwise
    void disableHttpServer();    // stops and drops a running server under serverLock
    ~QMM3U8DownLoad() override;
    std::shared_ptr<LoopbackHTTPServer> httpServer;
    std::mutex serverLock;
    bool isServerGoOn = false;

private:
    std::shared_ptr<HTTPTask> download_;
    std::shared_ptr<QMHLSHTTPConnection> connection_;
};
