#pragma once
// Writes zip archives (minizip over zlib), the counterpart of ZipReader: entries go in the
// order they are added, each with its Unix mode, deflated or stored. The archive is written
// to a temporary file beside the target and moved onto it by close(), so a reader never meets
// half an archive and a failed write leaves nothing.
#include "platform/core/Types.h"

#include <memory>
#include <string>

class ZipWriter {
public:
    // Null when the file cannot be created.
    static std::unique_ptr<ZipWriter> create(const std::string& path);
    ~ZipWriter();   // without close(): nothing is left behind
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // A file entry (mode 0644 unless given); `compress` false stores it as it is.
    bool addFile(const std::string& name, const Bytes& data, bool compress = true, unsigned unixMode = 0100644u);
    bool addFile(const std::string& name, const std::string& data, bool compress = true, unsigned unixMode = 0100644u);
    // A folder entry; the name gets its trailing "/".
    bool addFolder(const std::string& name);
    // Finishes the archive and moves it into place. False (and nothing left) on any failure.
    bool close();

private:
    struct Impl;
    explicit ZipWriter(std::unique_ptr<Impl> impl);
    bool add(const std::string& name, const void* data, std::size_t size, bool compress, unsigned unixMode);
    std::unique_ptr<Impl> impl_;
};
