#pragma once
// One origin fetch of one HLS segment for the loopback server: the bytes are passed on to the
// player's connection as they arrive and written to Documents/playVideoCacheTemp/<name>, which
// moves into the stream folder under the requested name once the fetch is complete. A failed
// fetch closes the player's connection and leaves nothing in the cache. The player is served
// from the temporary file as it grows, so a segment of any size passes through in pieces.
#include "platform/core/Object.h"

#include <cstddef>
#include <cstdio>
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

    ~QMFileStreamDownLoad() override;

    // The most bytes of a segment any fetch has held in memory at once (one piece from the
    // origin, or one piece on its way to the player).
    static std::size_t largestBufferHeld();

    std::string destPath, destFilePath, destTempFilePath;
    std::FILE* writeHandle = nullptr;   // the open temporary file
    long long totalLength = 0, currentLength = 0;

    struct Shared;
    std::shared_ptr<Shared> shared;
    void downloadFromFileUrl(const std::string& url);

private:
    std::shared_ptr<HTTPTask> connection_;
};
