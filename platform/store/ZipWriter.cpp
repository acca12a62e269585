#include "platform/store/ZipWriter.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>

struct ZipWriter::Impl {
    std::string path;
    std::string tempPath;
    zipFile zip = nullptr;
    bool failed = false;

    void discard() {
        if (zip) zipClose(zip, nullptr);
        zip = nullptr;
        std::error_code ec;
        if (!tempPath.empty()) std::filesystem::remove(tempPath, ec);
        tempPath.clear();
    }
};

std::unique_ptr<ZipWriter> ZipWriter::create(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->tempPath = path + ".writing";
    impl->zip = zipOpen64(impl->tempPath.c_str(), APPEND_STATUS_CREATE);
    if (!impl->zip) return nullptr;
    return std::unique_ptr<ZipWriter>(new ZipWriter(std::move(impl)));
}

ZipWriter::ZipWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ZipWriter::~ZipWriter() { impl_->discard(); }

bool ZipWriter::add(const std::string& name, const void* data, std::size_t size, bool compress, unsigned unixMode) {
    if (!impl_->zip || impl_->failed) return false;
    zip_fileinfo info{};
    info.external_fa = static_cast<uLong>(unixMode) << 16;
    const int method = compress ? Z_DEFLATED : 0;
    // "Made by" Unix (3) so readers take the mode from the external attributes.
    bool ok = zipOpenNewFileInZip4_64(impl_->zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                      compress ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                      Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 0, size >= 0xffffffffu ? 1 : 0) == ZIP_OK;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t done = 0; ok && done < size;) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size - done, 1u << 30));
        ok = zipWriteInFileInZip(impl_->zip, bytes + done, chunk) == ZIP_OK;
        done += chunk;
    }
    ok = zipCloseFileInZip(impl_->zip) == ZIP_OK && ok;
    if (!ok) impl_->failed = true;
    return ok;
}

bool ZipWriter::addFile(const std::string& name, const Bytes& data, bool compress, unsigned unixMode) {
    return add(name, data.data(), data.size(), compress, unixMode);
}

bool ZipWriter::addFile(const std::string& name, const std::string& data, bool compress, unsigned unixMode) {
    return add(name, data.data(), data.size(), compress, unixMode);
}

bool ZipWriter::addFolder(const std::string& name) {
    std::string folder = name;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return add(folder, nullptr, 0, false, 040755u);
}

bool ZipWriter::close() {
    if (!impl_->zip) return false;
    const bool closed = zipClose(impl_->zip, nullptr) == ZIP_OK;
    impl_->zip = nullptr;
    std::error_code ec;
    if (closed && !impl_->failed) std::filesystem::rename(impl_->tempPath, impl_->path, ec);
    if (!closed || impl_->failed || ec) {
        impl_->discard();
        return false;
    }
    impl_->tempPath.clear();
    return true;
}
