#pragma once
// Downloads a lesson's card archive (or any file) by address into the Documents folder, or
// a sub-folder of it named at creation, with progress and completion callbacks delivered on
// the main queue. A file already stored under the address's last path component is handed
// back without a request. A started download keeps its manager alive until it reported, so
// an owner need not hold it. A failed transfer leaves no file behind.
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMMCDownloadFileManager : public Object {
public:
    static std::shared_ptr<QMMCDownloadFileManager> initWithDownloadPath(const std::optional<std::string>& subFolder = {});

    std::string downloadPath;
    std::function<void(const std::string& path)> success;
    std::function<void()> failureError;
    std::function<void(double fraction)> fractionCompleted;

    void downloadRecordFile(const std::string& address);
    bool isExistedWithFileUrl(const std::string& address) const;
    bool removeDownloadedFile(const std::string& address) const;
    std::string filePathWithFileName(const std::string& name) const;
    // The stored archive's path for an address; empty when the address's last component is
    // not a plain file name (then no stored file can stand for it).
    std::string filePathWithFileURL(const std::string& address) const;
    static bool is_file_exist(const std::string& path);
    static bool remove_file_exist(const std::string& path);
};
