#include "src/media/QMM3U8DownLoad.h"

#include "platform/core/Crypto.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "src/media/QMHLSHTTPConnection.h"
#include "src/media/QMModelStore.h"
#include "src/media/QMTcpScoket.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::shared_ptr<QMM3U8DownLoad>& m3u8Slot() {
    static std::shared_ptr<QMM3U8DownLoad> slot;
    return slot;
}

std::string hlsTrim(const std::string& s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

std::string hlsLastComponent(const std::string& uri) {
    std::string path = uri.substr(0, uri.find_first_of("?#"));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> hlsLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string hlsReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::shared_ptr<QMM3U8DownLoad> QMM3U8DownLoad::sharedInstance() {
    auto& slot = m3u8Slot();
    if (!slot) slot = std::make_shared<QMM3U8DownLoad>();
    return slot;
}

void QMM3U8DownLoad::resetForTests() { m3u8Slot().reset(); }

QMM3U8DownLoad::QMM3U8DownLoad() {
    createDir(cacheRoot());
    createDir(tempRoot());
}

std::string QMM3U8DownLoad::cacheRoot() { return Sandbox::documentsPath() + "/playVideoCache"; }
std::string QMM3U8DownLoad::tempRoot() { return Sandbox::documentsPath() + "/playVideoCacheTemp"; }

void QMM3U8DownLoad::createDir(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        if (!fs::is_directory(path, ec)) Log::info("Cannot proceed!");
        return;
    }
    fs::create_directories(path, ec);
}

std::optional<std::string> QMM3U8DownLoad::identityForURL(const std::string& url) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(url.substr(0, url.find_first_of("?#")));
    while (std::getline(in, part, '/')) parts.push_back(part);
    if (parts.size() <= 2) return std::nullopt;
    std::string last = parts.back();
    if (auto dot = last.rfind('.'); dot != std::string::npos) last = last.substr(0, dot);
    return parts[parts.size() - 2] + "/" + last;
}

bool QMM3U8DownLoad::isSafeIdentity(const std::string& identity) {
    if (identity.empty() || identity.front() == '/') return false;
    std::istringstream in(identity);
    for (std::string part; std::getline(in, part, '/');)
        if (part == ".." || part == ".") return false;
    return true;
}

bool QMM3U8DownLoad::initM3u8PlayFromIdenty(const std::optional<std::string>& identity, const std::optional<std::string>& cdn,
                                            const std::string& playUrl, Completion completion) {
    std::string ident;
    if (identity && !identity->empty()) ident = *identity;
    else if (auto derived = identityForURL(playUrl)) ident = *derived;
    // A playlist URL too short to name its stream gets a folder named by the URL's digest.
    else ident = Crypto::hex(Crypto::md5(playUrl));
    const std::string name = hlsLastComponent(playUrl);
    if (!isSafeIdentity(ident) || !QMTcpScoket::isSafeName(name)) {
        Log::error("HLS cache: refused stream \"%@\" / \"%@\"", ident, name);
        return false;
    }
    std::string base = cdn.value_or("");
    if (base.empty()) {
        auto scheme = playUrl.find("://");
        if (scheme != std::string::npos) {
            auto hostEnd = playUrl.find('/', scheme + 3);
            base = playUrl.substr(0, hostEnd == std::string::npos ? playUrl.size() : hostEnd);
        }
    }
    strCacheIdenty = ident;
    videoSoureUrl = playUrl;
    cdnUrl = base;
    cacheDir = format("%@/%@", cacheRoot(), ident);
    createDir(cacheDir);
    createDir(tempRoot());

    auto server = QMTcpScoket::sharedInstance();
    server->setCacheDir(cacheDir, name, playUrl, base);
    if (connection_) connection_->setDocumentRoot(cacheDir);
    QMModelStore::saveVideoData({playUrl, cacheDir + "/" + name, "", "", "", ""});

    const std::string local = server->localBaseURL() + name;
    if (fs::exists(cacheDir + "/" + name)) {
        if (completion) completion(local);
        return true;
    }
    const std::string temp = tempRoot() + "/" + name;
    const std::string folder = cacheDir;
    downloadFileFrom(playUrl, temp, [](const std::string&, float) {},
                     guarded(this, [temp, folder, name, local, completion](QMM3U8DownLoad& self, const HTTPResponse&) {
                         if (!fs::exists(temp)) return;
                         QMDiskDocumentsManager().checkAndReleaseFolderSize(cacheRoot());
                         // The trim goes in listing order and may take this stream's own folder.
                         createDir(folder);
                         std::error_code ec;
                         const std::string target = folder + "/" + name;
                         fs::remove(target, ec);
                         fs::rename(temp, target, ec);
                         if (ec) return;
                         self.getAccurateDownloadFile(hlsReadText(target), target);
                         if (completion) completion(local);
                     }));
    return true;
}

void QMM3U8DownLoad::downloadFileFrom(const std::string& url, const std::string& desPath,
                                      std::function<void(const std::string&, float)> progressBlock,
                                      std::function<void(const HTTPResponse&)> completionBlock) {
    download_ = HTTPClient::shared().downloadTask(
        HTTPRequest::GET(url), DownloadDestination{desPath, ""},
        [progressBlock](std::int64_t done, std::int64_t total) {
            if (progressBlock && total > 0) progressBlock("下载...", float(double(done) / double(total)));
        },
        [progressBlock, completionBlock, desPath](const HTTPResponse& response, const std::optional<NSError>& error) {
            if (error) {
                if (progressBlock) progressBlock("下载失败", 0);
                return;
            }
            std::error_code ec;
            (void)fs::file_size(desPath, ec);
            if (progressBlock) progressBlock(ec ? "下载失败" : "下载成功", ec ? 0.f : 1.f);
            if (completionBlock) completionBlock(response);
        });
}

std::vector<std::string> QMM3U8DownLoad::getMediaUriList(const std::string& text) {
    // The URI of a segment is the first line after its "#EXTINF" tag that is not a tag, so a
    // title after the tag's comma stays out of the URI.
    std::vector<std::string> uris;
    auto lines = hlsLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (hlsTrim(lines[i]).rfind("#EXTINF", 0) != 0) continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const std::string line = hlsTrim(lines[j]);
            if (line.empty() || line.front() == '#') continue;
            if (line.find(".ts") != std::string::npos) uris.push_back(line.substr(0, line.find(".ts") + 3));
            break;
        }
    }
    return uris;
}

std::map<std::string, std::string> QMM3U8DownLoad::getStreamInf(const std::string& text) {
    std::map<std::string, std::string> variants;
    auto lines = hlsLines(text);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string line = hlsTrim(lines[i]);
        if (line.rfind("#EXT-X-STREAM-INF:", 0) != 0) continue;
        std::istringstream attributes(line.substr(18));
        for (std::string attribute; std::getline(attributes, attribute, ',');) {
            if (attribute.find("BANDWIDTH") == std::string::npos) continue;
            variants[attribute.substr(attribute.find('=') + 1)] = hlsTrim(lines[i + 1]);
            break;
        }
    }
    return variants;
}

std::string QMM3U8DownLoad::getAccurateDownloadFile(const std::string& text, const std::string& filePath) {
    if (text.empty()) return text;
    if (text.find("EXTM3U") == std::string::npos) {
        Log::info("it's not a m3u8 file");
        return text;
    }
    if (text.find("EXT-X-STREAM-INF:") != std::string::npos) {
        getStreamInf(text);   // a master playlist stays as it is
        return text;
    }
    if (text.find("#EXTINF") == std::string::npos) return text;
    const auto uris = getMediaUriList(text);
    if (uris.empty()) return text;
    const std::string local = QMTcpScoket::sharedInstance()->localBaseURL();
    std::vector<VideoData> records;
    records.reserve(uris.size());
    for (const auto& uri : uris) {
        const std::string name = hlsLastComponent(uri);
        if (!QMTcpScoket::isSafeName(name)) continue;
        records.push_back({videoSoureUrl, "", uri, name, cacheDir + "/" + name, ""});
    }
    // One record per segment, saved together.
    if (!QMModelStore::saveVideoData(records)) Log::error("HLS cache: the segments of %@ were not recorded", videoSoureUrl);
    // Each segment line becomes the loopback address of its file name.
    std::string out;
    auto lines = hlsLines(text);
    std::size_t next = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const std::string trimmed = hlsTrim(line);
        if (next < uris.size() && !trimmed.empty() && trimmed.front() != '#' && trimmed.rfind(uris[next], 0) == 0) {
            line = local + hlsLastComponent(uris[next]);
            ++next;
        }
        out += line;
        if (i + 1 < lines.size() || (!text.empty() && text.back() == '\n')) out += "\n";
    }
    std::error_code ec;
    fs::remove(filePath, ec);
    const std::string target = cacheDir + "/" + hlsLastComponent(filePath);
    const std::string tmp = target + ".writing";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << out;
    }
    fs::rename(tmp, target, ec);
    return out;
}

void QMM3U8DownLoad::clearUpM3u8() { QMTcpScoket::sharedInstance()->clearSocket(); }

QMM3U8DownLoad::~QMM3U8DownLoad() { disableHttpServer(); }

bool QMM3U8DownLoad::startServer() {
    std::lock_guard<std::mutex> lock(serverLock);
    if (isServerGoOn && httpServer) return true;
    if (!connection_) connection_ = std::make_shared<QMHLSHTTPConnection>();
    connection_->setDocumentRoot(cacheDir);
    auto server = std::make_shared<LoopbackHTTPServer>();
    std::weak_ptr<QMHLSHTTPConnection> weak = connection_;
    server->setHandler([weak](const LoopbackRequest& request, LoopbackResponse& response) {
        if (auto connection = weak.lock()) connection->handle(request, response);
        else response.status = 404;
    });
    if (!server->start(QMTcpScoket::listenPort)) {
        Log::info("Error starting HTTP Server: %@", server->lastError());
        isServerGoOn = false;
        return false;
    }
    httpServer = std::move(server);
    isServerGoOn = true;
    return true;
}

void QMM3U8DownLoad::disableHttpServer() {
    std::lock_guard<std::mutex> lock(serverLock);
    if (httpServer) {
        httpServer->stop();
        httpServer.reset();
    }
    isServerGoOn = false;
}
