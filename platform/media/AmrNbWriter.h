#pragma once
// AMR-NB files ("#!AMR\n" then 12.2 kbit/s frames): the call kit's recordings and the call
// tones. Samples are 8 kHz mono in -1...1; whole 20 ms frames (160 samples) are encoded as they
// fill, and close() pads the last one with silence. Long stretches of digital silence are written
// as one fixed silent frame without running the encoder.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AmrNbWriter {
public:
    static constexpr int kSampleRate = 8000;
    static constexpr std::size_t kFrameSamples = 160;

    AmrNbWriter();
    ~AmrNbWriter();
    AmrNbWriter(const AmrNbWriter&) = delete;
    AmrNbWriter& operator=(const AmrNbWriter&) = delete;

    // Creates (or replaces) the file and writes the header; false when it cannot be written.
    bool open(const std::string& path);
    bool isOpen() const;
    void write(const float* samples, std::size_t count);
    // Encodes what is left and closes the file.
    void close();
    // Samples written so far (what the file holds once closed, before padding).
    std::size_t samplesWritten() const { return written_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::size_t written_ = 0;
};

// The sound of an audio file, mixed to mono at `sampleRate` in -1...1; nothing when the file
// cannot be read.
std::optional<std::vector<float>> readAudioFileMono(const std::string& path, double sampleRate);
