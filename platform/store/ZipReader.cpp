#include "platform/store/ZipReader.h"

#include <minizip/unzip.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

struct ZipReader::Impl {
    unzFile file = nullptr;
    std::vector<unz64_file_pos> positions;
};

ZipReader::ZipReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ZipReader::~ZipReader() {
    if (impl_ && impl_->file) unzClose(impl_->file);
}

std::unique_ptr<ZipReader> ZipReader::open(const std::string& path) {
    unzFile file = unzOpen64(path.c_str());
    if (!file) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    std::unique_ptr<ZipReader> reader(new ZipReader(std::move(impl)));
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(file, &global) != UNZ_OK) return nullptr;
    int rc = unzGoToFirstFile(file);
    for (std::uint64_t i = 0; i < global.number_entry; ++i) {
        if (rc != UNZ_OK) return nullptr;
        unz_file_info64 info{};
        std::array<char, 4096> name{};
        if (unzGetCurrentFileInfo64(file, &info, name.data(), name.size() - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            return nullptr;
        unz64_file_pos pos{};
        if (unzGetFilePos64(file, &pos) != UNZ_OK) return nullptr;
        ZipEntry entry;
        entry.name.assign(name.data(), std::min<std::size_t>(info.size_filename, name.size() - 1));
        entry.isFolder = !entry.name.empty() && (entry.name.back() == '/' || entry.name.back() == '\\');
        entry.compressedSize = info.compressed_size;
        entry.uncompressedSize = info.uncompressed_size;
        // Made on Unix (host 3): the high half of the external attributes is st_mode.
        if ((info.version >> 8) == 3) entry.unixMode = static_cast<std::uint32_t>(info.external_fa >> 16);
        reader->entries_.push_back(std::move(entry));
        reader->impl_->positions.push_back(pos);
        rc = unzGoToNextFile(file);
    }
    return reader;
}

template <typename Sink> bool ZipReader::readInto(std::size_t index, Sink&& sink) {
    if (index >= entries_.size()) return false;
    unzFile file = impl_->file;
    if (unzGoToFilePos64(file, &impl_->positions[index]) != UNZ_OK) return false;
    if (unzOpenCurrentFile(file) != UNZ_OK) return false;
    std::array<char, 64 * 1024> buffer{};
    std::uint64_t total = 0;
    bool ok = true;
    for (;;) {
        int n = unzReadCurrentFile(file, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0) { ok = false; break; }
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        if (total > entries_[index].uncompressedSize || !sink(buffer.data(), static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    // The CRC is checked only once all declared bytes were read; a short entry is an error too.
    if (total != entries_[index].uncompressedSize) ok = false;
    if (unzCloseCurrentFile(file) != UNZ_OK) ok = false;
    return ok;
}

std::optional<Bytes> ZipReader::read(std::size_t index) {
    Bytes out;
    bool ok = readInto(index, [&](const char* data, std::size_t n) {
        out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(data),
                   reinterpret_cast<const std::uint8_t*>(data) + n);
        return true;
    });
    if (!ok) return std::nullopt;
    return out;
}

bool ZipReader::extract(std::size_t index, const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = readInto(index, [&](const char* data, std::size_t n) {
        while (n > 0) {
            ssize_t w = ::write(fd, data, n);
            if (w <= 0) return false;
            data += w;
            n -= static_cast<std::size_t>(w);
        }
        return true;
    });
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(path.c_str());
    return ok;
}
