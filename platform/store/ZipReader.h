#pragma once
// Reads zip archives (minizip over zlib). Opening reads the central directory once; the
// entries come back in the archive's order with their stored name, folder flag, sizes and
// Unix mode (0 when the archive was not made on a Unix system). Reading an entry checks
// both its length and its CRC: data that ends early or does not match its CRC is an error,
// never a short or corrupted result.
#include "platform/core/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ZipEntry {
    std::string name;               // as stored (no separator conversion)
    bool isFolder = false;          // the name ends in "/" or "\"
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
    std::uint32_t unixMode = 0;     // st_mode bits, 0 when unknown
    bool isSymbolicLink() const { return (unixMode & 0170000u) == 0120000u; }
};

class ZipReader {
public:
    // Null when the file is missing or is not a readable zip archive.
    static std::unique_ptr<ZipReader> open(const std::string& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<ZipEntry>& entries() const { return entries_; }
    // The whole content of entry `index`; none on any read, length or CRC error.
    std::optional<Bytes> read(std::size_t index);
    // Writes entry `index` to `path` (created or truncated, never through a symbolic link).
    // On failure the partial file is removed and false returned.
    bool extract(std::size_t index, const std::string& path);

private:
    struct Impl;
    explicit ZipReader(std::unique_ptr<Impl> impl);
    template <typename Sink> bool readInto(std::size_t index, Sink&& sink);
    std::unique_ptr<Impl> impl_;
    std::vector<ZipEntry> entries_;
};
