#include "platform/media/AmrNbWriter.h"

#include "platform/media/ExtAudioFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

extern "C" {
#include <opencore-amrnb/interf_enc.h>
}

struct AmrNbWriter::Impl {
    std::FILE* file = nullptr;
    void* encoder = nullptr;
    std::vector<short> pending;
    void encodeFrame(const short* frame) {
        unsigned char out[64];
        int n = Encoder_Interface_Encode(encoder, MR122, frame, out, 0);
        if (n > 0) std::fwrite(out, 1, static_cast<std::size_t>(n), file);
    }
};

AmrNbWriter::AmrNbWriter() : impl_(std::make_unique<Impl>()) {}

AmrNbWriter::~AmrNbWriter() { close(); }

bool AmrNbWriter::open(const std::string& path) {
    close();
    impl_->file = std::fopen(path.c_str(), "wb");
    if (!impl_->file) return false;
    static const char header[] = "#!AMR\n";
    std::fwrite(header, 1, sizeof header - 1, impl_->file);
    impl_->encoder = Encoder_Interface_init(0);
    written_ = 0;
    return true;
}

bool AmrNbWriter::isOpen() const { return impl_->file != nullptr; }

void AmrNbWriter::write(const float* samples, std::size_t count) {
    if (!impl_->file) return;
    for (std::size_t i = 0; i < count; ++i) {
        float v = std::clamp(samples[i], -1.0f, 1.0f);
        impl_->pending.push_back(static_cast<short>(v * 32767.0f));
        if (impl_->pending.size() == kFrameSamples) {
            impl_->encodeFrame(impl_->pending.data());
            impl_->pending.clear();
        }
    }
    written_ += count;
}

void AmrNbWriter::close() {
    if (!impl_->file) return;
    if (!impl_->pending.empty()) {
        impl_->pending.resize(kFrameSamples, 0);
        impl_->encodeFrame(impl_->pending.data());
        impl_->pending.clear();
    }
    Encoder_Interface_exit(impl_->encoder);
    impl_->encoder = nullptr;
    std::fclose(impl_->file);
    impl_->file = nullptr;
}

std::optional<std::vector<float>> readAudioFileMono(const std::string& path, double sampleRate) {
    ExtAudioFileRef f = nullptr;
    if (ExtAudioFileOpenURL(path, &f) != noErr) return std::nullopt;
    const AudioStreamBasicDescription c = monoFloatFormat(sampleRate);
    std::vector<float> all;
    bool ok = ExtAudioFileSetProperty(f, kExtAudioFileProperty_ClientDataFormat, sizeof c, &c) == noErr;
    std::vector<float> buf(4096);
    while (ok) {
        AudioBufferList abl;
        abl.mBuffers[0] = AudioBuffer{1, UInt32(buf.size() * 4), buf.data()};
        UInt32 n = UInt32(buf.size());
        if (ExtAudioFileRead(f, &n, &abl) != noErr) ok = false;
        if (!ok || n == 0) break;
        all.insert(all.end(), buf.begin(), buf.begin() + n);
    }
    ExtAudioFileDispose(f);
    if (!ok) return std::nullopt;
    return all;
}
