#include "platform/media/FFmpegUtil.h"

#include "platform/media/AudioFile.h"

#include <cstdlib>
#include <mutex>

namespace media_ff {

void quietLogs() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Quiet, except for the library's own failed checks, which abort the process: their
        // file and line are the only word of why it stopped.
        if (!std::getenv("LARKWELL_FFMPEG_LOG")) av_log_set_level(AV_LOG_PANIC);
    });
}

std::string ffmpegURL(const std::string& url) {
    if (url.rfind("file:", 0) == 0) return AudioFilePathFromURL(url);
    return url;
}

InputPtr openInput(const std::string& url, int* err, AVIOContext* customIO) {
    quietLogs();
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) {
        if (err) *err = AVERROR(ENOMEM);
        return nullptr;
    }
    if (customIO) {
        raw->pb = customIO;
        raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    AVDictionary* opts = nullptr;
    // Network sources must not hang a caller for ever.
    av_dict_set(&opts, "rw_timeout", "20000000", 0);
    // FFmpeg does not check TLS certificates unless asked: media over https is verified
    // against the system's trusted authorities, like every other connection of the app.
    av_dict_set(&opts, "tls_verify", "1", 0);
    int r = avformat_open_input(&raw, customIO ? nullptr : ffmpegURL(url).c_str(), nullptr, &opts);
    av_dict_free(&opts);
    if (r < 0) {
        if (err) *err = r;
        return nullptr;  // avformat_open_input frees the context on failure
    }
    InputPtr in(raw);
    r = avformat_find_stream_info(in.get(), nullptr);
    if (r < 0) {
        if (err) *err = r;
        return nullptr;
    }
    if (err) *err = 0;
    return in;
}

CodecPtr openDecoder(const AVStream* stream, int* err, int threads) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        if (err) *err = AVERROR_DECODER_NOT_FOUND;
        return nullptr;
    }
    CodecPtr ctx(avcodec_alloc_context3(codec));
    int r = avcodec_parameters_to_context(ctx.get(), stream->codecpar);
    if (r >= 0) {
        ctx->thread_count = threads;
        ctx->pkt_timebase = stream->time_base;
        r = avcodec_open2(ctx.get(), codec, nullptr);
    }
    if (r < 0) {
        if (err) *err = r;
        return nullptr;
    }
    if (err) *err = 0;
    return ctx;
}

}  // namespace media_ff
