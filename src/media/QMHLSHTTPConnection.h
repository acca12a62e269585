#pragma once
// The connection of the playlist cache's embedded HTTP server: answers every request, whatever
// its method, with the file of that path under the document root (the folder of the stream
// being played), as a plain static file server does: ranges, a content type by extension, 404
// for anything else. A path that leads out of the document root is answered 404.
#include <mutex>
#include <string>

struct LoopbackRequest;
struct LoopbackResponse;

class QMHLSHTTPConnection {
public:
    void setDocumentRoot(const std::string& folder);
    std::string documentRoot() const;
    // Called on the server's threads.
    void handle(const LoopbackRequest& request, LoopbackResponse& response) const;

private:
    mutable std::mutex mutex_;
    std::string documentRoot_;
};
