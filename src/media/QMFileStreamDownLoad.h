#pragma once
// One origin fetch of one HLS segment for the loopback server: the bytes are passed on to the
// player's connection as they arrive and written to Documents/playVideoCacheTemp/<name>, which
// moves into the stream folder under the requested name once the fetch is complete. A failed
// fetch closes the player's connection and leaves nothing in the cache.
#include "platform/core/Object.h"

#include <memory>
#include <string>

class HTTPTask;
struct LoopbackResponse;

class QMFileStreamDownLoad : public Object {
public:
    // Fills `response` (on the server's thread) with the segment fetched from `originURL`;
    // the fetch itself runs on the main queue.
    static void serve(const std::string& originURL, const std::string& destPath, const std::string& name,
                      LoopbackResponse& response);

    std::string destPath, destFilePath, destTempFilePath;
    long long totalLength = 0, currentLength = 0;

    struct Shared;
    std::shared_ptr<Shared> shared;
    void downloadFromFileUrl(const std::string& url);

private:
    std::shared_ptr<HTTPTask> connection_;
};
