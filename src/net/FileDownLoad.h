#pragma once
// Streams a file from a URL into a file on the device, reporting progress with a short status
// text: "下载..." while data arrives (bytes so far / bytes expected, negative when the server
// gave no length), then "下载成功" with 1, or "下载失败" with 0 on any failure. The completion
// runs only after a successful transfer. The body goes to a temporary file first and replaces
// the destination only when complete, so a failed download never leaves a truncated file.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <string>

inline constexpr const char* kFileDownLoadRunning = "下载...";
inline constexpr const char* kFileDownLoadSucceeded = "下载成功";
inline constexpr const char* kFileDownLoadFailed = "下载失败";

class FileDownLoad : public Object {
public:
    using ProgressBlock = std::function<void(const std::string& status, float progress)>;
    // The reply object of the transfer: nothing for a file streamed to disk.
    using CompletionBlock = std::function<void(std::shared_ptr<const Json> responseObject)>;

    static std::shared_ptr<FileDownLoad> sharedInstance();

    void downloadFileFrom(const std::string& url, const std::string& desPath, ProgressBlock progressBlock,
                          CompletionBlock completionBlock);
};
