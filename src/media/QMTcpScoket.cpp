#include "src/media/QMTcpScoket.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/media/QMFileStreamDownLoad.h"
#include "src/media/QMModelStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

int QMTcpScoket::listenPort = QMTcpScoket::kDefaultPort;

namespace {

constexpr std::size_t kSegmentChunk = 500;
const char* kPlaylistType = "application/vnd.apple.mpegurl";

std::shared_ptr<QMTcpScoket>& socketSlot() {
    static std::shared_ptr<QMTcpScoket> slot;
    return slot;
}

std::string socketTrim(const std::string& s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Takes a socket out of its slot under the lock; it is closed outside it, since closing waits
// for the server's threads, whose requests take the lock.
template <class Socket>
std::unique_ptr<Socket> takeSocket(std::mutex& mutex, std::unique_ptr<Socket>& slot) {
    std::lock_guard<std::mutex> lock(mutex);
    return std::move(slot);
}

}  // namespace

std::shared_ptr<QMTcpScoket> QMTcpScoket::sharedInstance() {
    auto& slot = socketSlot();
    if (!slot) slot = std::make_shared<QMTcpScoket>();
    return slot;
}

void QMTcpScoket::resetForTests() {
    if (auto& slot = socketSlot()) slot->clearSocket();
    socketSlot().reset();
    listenPort = kDefaultPort;
}

QMTcpScoket::~QMTcpScoket() {
    closeWebSocket();
    clearSocket();
}

void QMTcpScoket::setCacheDir(const std::string& dir, const std::string& fileName, const std::string& url, const std::string& cdn) {
    initSocket();
    std::lock_guard<std::mutex> lock(mutex_);
    cacheEixsitDir = dir;
    m3u8fileName = fileName;
    playVideoUrl = url;
    cdnUrl = cdn;
}

bool QMTcpScoket::initSocket() {
    clearSocket();
    // Bound to 127.0.0.1 only: nothing outside the device can ask for the cache.
    auto server = std::make_unique<LoopbackHTTPServer>();
    std::weak_ptr<QMTcpScoket> weak = sharedAs<QMTcpScoket>();
    server->setHandler([weak](const LoopbackRequest& request, LoopbackResponse& response) {
        if (auto self = weak.lock()) self->handle(request, response);
        else response.dropConnection = true;
    });
    // A connection ends without a socket error of its own: closed by either side.
    server->setConnectionObservers(
        [](const LoopbackPeer& peer) {
            Log::info("Accepted new socket from %@:%hu", peer.address, static_cast<unsigned short>(peer.port));
        },
        [](const LoopbackPeer&) { Log::info("didDisconnect error %@", "(null)"); });
    if (!server->start(listenPort)) {
        Log::error("Error in acceptOnPort:error: -> %@", server->lastError());
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    listenSocket_ = std::move(server);
    return true;
}

void QMTcpScoket::clearSocket() {
    if (auto server = takeSocket(mutex_, listenSocket_)) server->stop();
}

bool QMTcpScoket::connectSocket() {
    auto socket = std::make_unique<LoopbackClientSocket>();
    std::string error;
    if (!socket->connect(port(), &error)) {
        Log::error("Error connecting: %@", error);
        closeWebSocket();
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    clientSocket_ = std::move(socket);
    return true;
}

void QMTcpScoket::closeWebSocket() {
    if (auto socket = takeSocket(mutex_, clientSocket_)) socket->disconnect();
}

bool QMTcpScoket::isClientConnected() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return clientSocket_ && clientSocket_->isConnected();
}

bool QMTcpScoket::isListening() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return listenSocket_ && listenSocket_->isRunning();
}

int QMTcpScoket::port() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return listenSocket_ ? listenSocket_->port() : listenPort;
}

std::string QMTcpScoket::localBaseURL() const { return format("http://127.0.0.1:%d/", port()); }

bool QMTcpScoket::isSafeName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::optional<std::string> QMTcpScoket::getFileNameFromContent(const std::string& text) {
    std::string extension;
    if (text.find(".ts") != std::string::npos) extension = ".ts";
    else if (text.find(".m3u8") != std::string::npos) extension = ".m3u8";
    else return std::nullopt;
    auto get = text.find("GET");
    if (get == std::string::npos) return std::nullopt;
    auto end = text.find(extension, get);
    if (end == std::string::npos) return std::nullopt;
    std::string path = socketTrim(text.substr(get + 3, end + extension.size() - (get + 3)));
    // A ".." anywhere in the asked path is refused, not resolved.
    if (path.find("..") != std::string::npos) return std::nullopt;
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!isSafeName(name)) return std::nullopt;
    return name;
}

std::optional<std::string> QMTcpScoket::originURLForSegment(const std::string& name) {
    std::string url, base;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        url = playVideoUrl;
        base = cdnUrl;
    }
    auto records = QMModelStore::fetchVideoData(url, name);
    if (records.empty()) return std::nullopt;
    std::string tsUrl = records.back().tsUrl;
    if (tsUrl.find("http") == std::string::npos) {
        if (!base.empty() && base.back() == '/') {
            base.pop_back();
            std::lock_guard<std::mutex> lock(mutex_);
            cdnUrl = base;
        }
        if (!tsUrl.empty() && tsUrl.front() == '/') tsUrl.erase(0, 1);
        tsUrl = format("%@/%@", base, tsUrl);
    }
    return tsUrl;
}

void QMTcpScoket::handle(const LoopbackRequest& request, LoopbackResponse& response) {
    Log::debug("MSG: %@ %@", request.method, request.target);
    auto name = getFileNameFromContent("GET " + request.target + " HTTP/1.1");
    if (!name) {
        response.dropConnection = true;   // no answer
        return;
    }
    if (name->size() > 5 && name->substr(name->size() - 5) == ".m3u8") {
        std::string playlist;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            playlist = m3u8fileName;
        }
        sendHttpResponseForFileName(playlist, response);
        return;
    }
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        folder = cacheEixsitDir;
    }
    const std::string cached = folder + "/" + *name;
    if (fs::exists(cached)) {
        sendHttpResponseDataForFileName(cached, response);
        return;
    }
    auto origin = originURLForSegment(*name);
    if (!origin) {
        response.dropConnection = true;   // neither cached nor recorded
        return;
    }
    QMFileStreamDownLoad::serve(*origin, folder, *name, response);
}

void QMTcpScoket::sendHttpResponseForFileName(const std::string& name, LoopbackResponse& response) {
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        folder = cacheEixsitDir;
    }
    std::ifstream in(folder + "/" + name, std::ios::binary);
    if (!in) {
        response.dropConnection = true;
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    response.setHeader("Connection", "close");
    response.contentType = kPlaylistType;
    // The body is the playlist alone, so Content-Length counts every byte sent.
    response.body = text.str();
}

void QMTcpScoket::sendHttpResponseDataForFileName(const std::string& path, LoopbackResponse& response) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        response.dropConnection = true;
        return;
    }
    response.setHeader("Connection", "close");
    response.contentType = kPlaylistType;
    response.contentLength = size;
    response.provider = [path](std::uint64_t offset, std::size_t max, std::string& out) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        in.seekg(std::streamoff(offset));
        std::string chunk(std::min<std::size_t>(max, kSegmentChunk), '\0');
        in.read(chunk.data(), std::streamsize(chunk.size()));
        chunk.resize(std::size_t(in.gcount()));
        out += chunk;
        return true;
    };
}
