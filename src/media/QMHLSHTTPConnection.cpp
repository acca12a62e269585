#include "src/media/QMHLSHTTPConnection.h"

#include "platform/net/LoopbackHTTPServer.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string contentTypeOf(const fs::path& path) {
    const auto ext = path.extension().string();
    if (ext == ".m3u8") return "application/vnd.apple.mpegurl";
    if (ext == ".ts") return "video/mp2t";
    return "application/octet-stream";
}

// The file a request path names under `root`, or nothing when it is not a regular file inside it.
std::optional<fs::path> fileUnder(const std::string& root, const std::string& requestPath) {
    if (root.empty()) return std::nullopt;
    fs::path relative = fs::path(requestPath).relative_path();
    for (const auto& part : relative) {
        if (part == ".." || part == ".") return std::nullopt;
    }
    std::error_code ec;
    const fs::path file = fs::path(root) / relative;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

}  // namespace

void QMHLSHTTPConnection::setDocumentRoot(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    documentRoot_ = folder;
}

std::string QMHLSHTTPConnection::documentRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return documentRoot_;
}

void QMHLSHTTPConnection::handle(const LoopbackRequest& request, LoopbackResponse& response) const {
    auto file = fileUnder(documentRoot(), request.path);
    if (!file) {
        response.status = 404;
        response.body = "Not Found";
        return;
    }
    std::error_code ec;
    const auto size = fs::file_size(*file, ec);
    if (ec) {
        response.status = 404;
        return;
    }
    response.contentType = contentTypeOf(*file);
    response.contentLength = size;
    const std::string path = file->string();
    response.provider = [path](std::uint64_t offset, std::size_t maxLength, std::string& out) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        in.seekg(static_cast<std::streamoff>(offset));
        std::string chunk(maxLength, '\0');
        in.read(chunk.data(), static_cast<std::streamsize>(maxLength));
        chunk.resize(static_cast<std::size_t>(in.gcount()));
        out += chunk;
        return true;
    };
}
