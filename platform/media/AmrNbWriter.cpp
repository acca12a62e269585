#include "platform/media/AmrNbWriter.h"

#include "platform/media/ExtAudioFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

extern "C" {
#include <opencore-amrnb/interf_enc.h>
}

namespace {

using Frame = std::array<short, AmrNbWriter::kFrameSamples>;

// What a newly made encoder writes for a frame of digital silence.
const std::vector<unsigned char>& silenceFrame() {
    static const std::vector<unsigned char> bytes = [] {
        void* encoder = Encoder_Interface_init(0);
        const Frame zeros{};
        unsigned char out[64];
        const int n = Encoder_Interface_Encode(encoder, MR122, zeros.data(), out, 0);
        Encoder_Interface_exit(encoder);
        return std::vector<unsigned char>(out, out + std::max(n, 0));
    }();
    return bytes;
}

bool isSilent(const Frame& frame) {
    for (short s : frame)
        if (s != 0) return false;
    return true;
}

// Silent frames the encoder still codes after sound, so the decoder's filters ring out as they
// would; after that, silence is written as one fixed frame without running the encoder.
constexpr int kSettlingFrames = 25;

}  // namespace

// Digital silence (a muted microphone and a quiet peer, most of a call's length in practice)
// would cost the encoder as much as speech, so it is written as the frame a new encoder makes
// of silence, and the encoder starts anew when sound returns: the file decodes to silence
// there and to the sound around it as before.
struct AmrNbWriter::Impl {
    std::FILE* file = nullptr;
    void* encoder = nullptr;
    Frame pending{};
    std::size_t pendingCount = 0;
    bool encoderUsed = false;   // has coded a frame since it was made
    int silentRun = 0;          // silent frames coded since the last sound

    void encodeFrame(const Frame& frame) {
        const bool silent = isSilent(frame);
        const bool settled = !encoderUsed || silentRun >= kSettlingFrames;
        if (silent && settled) {
            const auto& bytes = silenceFrame();
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            return;
        }
        if (encoderUsed && settled) {
            Encoder_Interface_exit(encoder);
            encoder = Encoder_Interface_init(0);
            encoderUsed = false;
        }
        unsigned char out[64];
        const int n = Encoder_Interface_Encode(encoder, MR122, frame.data(), out, 0);
        if (n > 0) std::fwrite(out, 1, static_cast<std::size_t>(n), file);
        encoderUsed = true;
        silentRun = silent ? silentRun + 1 : 0;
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
    impl_->encoderUsed = false;
    impl_->silentRun = 0;
    impl_->pendingCount = 0;
    written_ = 0;
    return true;
}

bool AmrNbWriter::isOpen() const { return impl_->file != nullptr; }

void AmrNbWriter::write(const float* samples, std::size_t count) {
    if (!impl_->file) return;
    Impl& d = *impl_;
    for (std::size_t i = 0; i < count;) {
        const std::size_t take = std::min(count - i, kFrameSamples - d.pendingCount);
        short* to = d.pending.data() + d.pendingCount;
        for (std::size_t k = 0; k < take; ++k) {
            const float v = samples[i + k];
            to[k] = static_cast<short>((v < -1.0f ? -1.0f : v > 1.0f ? 1.0f : v) * 32767.0f);
        }
        d.pendingCount += take;
        i += take;
        if (d.pendingCount == kFrameSamples) {
            d.encodeFrame(d.pending);
            d.pendingCount = 0;
        }
    }
    written_ += count;
}

void AmrNbWriter::close() {
    if (!impl_->file) return;
    if (impl_->pendingCount > 0) {
        std::fill(impl_->pending.begin() + std::ptrdiff_t(impl_->pendingCount), impl_->pending.end(), short(0));
        impl_->encodeFrame(impl_->pending);
        impl_->pendingCount = 0;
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
