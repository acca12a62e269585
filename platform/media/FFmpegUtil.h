#pragma once
// Internal to platform/media: small owners and helpers around FFmpeg's C types. Included only
// by .cpp files of this folder, so FFmpeg's headers stay out of every public header.
// FFmpeg's own `enum AVMediaType` is renamed while its headers are read, so the platform's
// media type name (AVAsset.h) can keep its name in the same translation unit.
#define AVMediaType FFmpegMediaType
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
#include <libavutil/audio_fifo.h>
}
#undef AVMediaType

#include <memory>
#include <string>

namespace media_ff {

struct FormatInputDeleter {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct FormatOutputDeleter {
    void operator()(AVFormatContext* c) const {
        if (!c) return;
        if (c->pb && !(c->oformat->flags & AVFMT_NOFILE)) avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwrDeleter {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct SwsDeleter {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

using InputPtr = std::unique_ptr<AVFormatContext, FormatInputDeleter>;
using OutputPtr = std::unique_ptr<AVFormatContext, FormatOutputDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using SwrPtr = std::unique_ptr<SwrContext, SwrDeleter>;
using SwsPtr = std::unique_ptr<SwsContext, SwsDeleter>;

inline FramePtr makeFrame() { return FramePtr(av_frame_alloc()); }
inline PacketPtr makePacket() { return PacketPtr(av_packet_alloc()); }

inline std::string errorText(int err) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(err, buf, sizeof buf);
    return buf;
}

// Opens a media file or URL for reading, quietly; returns nullptr and the error code on failure.
InputPtr openInput(const std::string& url, int* err = nullptr, AVIOContext* customIO = nullptr);

// Opens the decoder for a stream (threads off: tests run many processes at once).
// `threads` 1 decodes on the caller's thread alone; 0 lets the decoder use every core (frame
// threads: a few frames of delay, for whole-file jobs rather than players).
CodecPtr openDecoder(const AVStream* stream, int* err = nullptr, int threads = 1);

// FFmpeg's URL for a path or a URL text: "file://" is dropped, http(s) and others pass.
std::string ffmpegURL(const std::string& url);

// Keeps FFmpeg's console quiet unless LARKWELL_FFMPEG_LOG is set.
void quietLogs();

}  // namespace media_ff
