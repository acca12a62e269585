#include "tests/support/media/MediaFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace media_fixtures {
namespace {

void check(int r, const char* what) {
    if (r < 0) {
        char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
        av_strerror(r, buf, sizeof buf);
        throw std::runtime_error(std::string(what) + ": " + buf);
    }
}

struct Muxer {
    AVFormatContext* oc = nullptr;
    ~Muxer() {
        if (oc) {
            if (oc->pb) avio_closep(&oc->pb);
            avformat_free_context(oc);
        }
    }
};

struct Enc {
    AVCodecContext* ctx = nullptr;
    AVStream* st = nullptr;
    ~Enc() { avcodec_free_context(&ctx); }
};

void drain(Enc& e, AVFormatContext* oc, bool flush) {
    if (flush) avcodec_send_frame(e.ctx, nullptr);
    AVPacket* pkt = av_packet_alloc();
    while (avcodec_receive_packet(e.ctx, pkt) == 0) {
        pkt->stream_index = e.st->index;
        // Every picture lasts one frame, so the last one counts in the track's duration.
        if (e.ctx->codec_type == AVMEDIA_TYPE_VIDEO && pkt->duration == 0) pkt->duration = 1;
        av_packet_rescale_ts(pkt, e.ctx->time_base, e.st->time_base);
        check(av_interleaved_write_frame(oc, pkt), "write packet");
    }
    av_packet_free(&pkt);
}

void openAudioEncoder(Enc& e, AVFormatContext* oc, AVCodecID id, const char* name, const AudioParams& s) {
    const AVCodec* codec = name ? avcodec_find_encoder_by_name(name) : avcodec_find_encoder(id);
    if (!codec) throw std::runtime_error("no audio encoder");
    e.ctx = avcodec_alloc_context3(codec);
    e.ctx->sample_rate = s.sampleRate;
    av_channel_layout_default(&e.ctx->ch_layout, s.channels);
    e.ctx->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    e.ctx->bit_rate = 64000 * s.channels;
    e.ctx->time_base = AVRational{1, s.sampleRate};
    e.ctx->thread_count = 1;
    if (oc->oformat->flags & AVFMT_GLOBALHEADER) e.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(e.ctx, codec, nullptr), "open audio encoder");
    e.st = avformat_new_stream(oc, nullptr);
    avcodec_parameters_from_context(e.st->codecpar, e.ctx);
    e.st->time_base = e.ctx->time_base;
}

// Sends samples [from, from + n) of the interleaved signal as one frame.
void sendAudio(Enc& e, AVFormatContext* oc, const std::vector<int16_t>& pcm, int channels, long from, int n, long pts) {
    AVFrame* f = av_frame_alloc();
    f->nb_samples = n;
    f->format = e.ctx->sample_fmt;
    f->sample_rate = e.ctx->sample_rate;
    av_channel_layout_copy(&f->ch_layout, &e.ctx->ch_layout);
    check(av_frame_get_buffer(f, 0), "frame buffer");
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) {
            int16_t v = pcm[size_t((from + i) * channels + c)];
            switch (e.ctx->sample_fmt) {
            case AV_SAMPLE_FMT_S16: reinterpret_cast<int16_t*>(f->data[0])[i * channels + c] = v; break;
            case AV_SAMPLE_FMT_S16P: reinterpret_cast<int16_t*>(f->data[c])[i] = v; break;
            case AV_SAMPLE_FMT_S32P: reinterpret_cast<int32_t*>(f->data[c])[i] = int32_t(v) << 16; break;
            case AV_SAMPLE_FMT_FLTP: reinterpret_cast<float*>(f->data[c])[i] = float(v) / 32768.0f; break;
            case AV_SAMPLE_FMT_FLT: reinterpret_cast<float*>(f->data[0])[i * channels + c] = float(v) / 32768.0f; break;
            default: throw std::runtime_error("sample format");
            }
        }
    }
    f->pts = pts;
    check(avcodec_send_frame(e.ctx, f), "send audio");
    av_frame_free(&f);
    drain(e, oc, false);
}

}  // namespace

std::vector<int16_t> samplesFor(const AudioParams& s) {
    long frames = std::lround(s.seconds * s.sampleRate);
    std::vector<int16_t> out(size_t(frames * s.channels));
    for (long i = 0; i < frames; ++i) {
        double t = double(i) / s.sampleRate;
        double v = 0;
        if (s.signal == Signal::Tone) {
            v = std::sin(2 * M_PI * s.frequency * t);
        } else if (s.signal == Signal::Voice) {
            double env = 0.5 - 0.5 * std::cos(2 * M_PI * 3.0 * t);  // three syllables a second
            for (int h = 1; h <= 4; ++h) v += std::sin(2 * M_PI * s.frequency * h * t) / h;
            v *= env / 2.1;
        }
        auto q = int16_t(std::lround(std::clamp(v * s.amplitude, -1.0, 1.0) * 32767));
        for (int c = 0; c < s.channels; ++c) out[size_t(i * s.channels + c)] = q;
    }
    return out;
}

static void encodeAudio(const std::string& path, const std::string& container, const AudioParams& params) {
    av_log_set_level(AV_LOG_PANIC);
    AVCodecID id = AV_CODEC_ID_PCM_S16LE;
    const char* encName = nullptr;
    if (container == "aiff") id = AV_CODEC_ID_PCM_S16BE;
    else if (container == "mp3") encName = "libmp3lame";
    else if (container == "adts" || container == "ipod") id = AV_CODEC_ID_AAC;
    Muxer m;
    check(avformat_alloc_output_context2(&m.oc, nullptr, container.c_str(), path.c_str()), "muxer");
    Enc e;
    openAudioEncoder(e, m.oc, id, encName, params);
    check(avio_open(&m.oc->pb, path.c_str(), AVIO_FLAG_WRITE), "open output");
    check(avformat_write_header(m.oc, nullptr), "header");
    auto pcm = samplesFor(params);
    long total = long(pcm.size()) / params.channels;
    int fs = e.ctx->frame_size > 0 ? e.ctx->frame_size : 1024;
    for (long at = 0; at < total; at += fs) {
        int n = int(std::min<long>(fs, total - at));
        if (n < fs && e.ctx->frame_size > 0 && !(e.ctx->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)) {
            // Pad the last frame with silence for encoders that need whole frames.
            std::vector<int16_t> tail(size_t(fs * params.channels), 0);
            std::copy(pcm.begin() + at * params.channels, pcm.end(), tail.begin());
            sendAudio(e, m.oc, tail, params.channels, 0, fs, at);
        } else {
            sendAudio(e, m.oc, pcm, params.channels, at, n, at);
        }
    }
    drain(e, m.oc, true);
    check(av_write_trailer(m.oc), "trailer");
}

void remux(const std::string& inPath, const std::string& outPath, const std::string& format) {
    av_log_set_level(AV_LOG_PANIC);
    AVFormatContext* in = nullptr;
    check(avformat_open_input(&in, inPath.c_str(), nullptr, nullptr), "open");
    check(avformat_find_stream_info(in, nullptr), "info");
    Muxer m;
    check(avformat_alloc_output_context2(&m.oc, nullptr, format.c_str(), outPath.c_str()), "muxer");
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        AVStream* st = avformat_new_stream(m.oc, nullptr);
        avcodec_parameters_copy(st->codecpar, in->streams[i]->codecpar);
        st->codecpar->codec_tag = 0;
        st->time_base = in->streams[i]->time_base;
    }
    AVDictionary* opts = nullptr;
    if (format == "hls") {
        av_dict_set(&opts, "hls_time", "1", 0);
        av_dict_set(&opts, "hls_playlist_type", "vod", 0);
    }
    if (!(m.oc->oformat->flags & AVFMT_NOFILE)) check(avio_open(&m.oc->pb, outPath.c_str(), AVIO_FLAG_WRITE), "open output");
    check(avformat_write_header(m.oc, &opts), "header");
    av_dict_free(&opts);
    AVPacket* pkt = av_packet_alloc();
    while (av_read_frame(in, pkt) >= 0) {
        av_packet_rescale_ts(pkt, in->streams[pkt->stream_index]->time_base, m.oc->streams[pkt->stream_index]->time_base);
        pkt->pos = -1;
        check(av_interleaved_write_frame(m.oc, pkt), "write");
    }
    av_packet_free(&pkt);
    check(av_write_trailer(m.oc), "trailer");
    avformat_close_input(&in);
}

int markerLuma(int frameIndex) { return 16 + (frameIndex * 8) % 224; }

static void encodeVideo(const std::string& path, const VideoParams& params) {
    av_log_set_level(AV_LOG_PANIC);
    Muxer m;
    check(avformat_alloc_output_context2(&m.oc, nullptr, "mp4", path.c_str()), "muxer");
    Enc v;
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) throw std::runtime_error("no libx264");
    v.ctx = avcodec_alloc_context3(codec);
    v.ctx->width = params.width;
    v.ctx->height = params.height;
    v.ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    v.ctx->time_base = AVRational{1, params.fps};
    v.ctx->framerate = AVRational{params.fps, 1};
    v.ctx->gop_size = params.fps;
    v.ctx->max_b_frames = 0;
    v.ctx->thread_count = 1;
    v.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(v.ctx->priv_data, "preset", "ultrafast", 0);
    av_opt_set(v.ctx->priv_data, "crf", "18", 0);
    check(avcodec_open2(v.ctx, codec, nullptr), "open x264");
    v.st = avformat_new_stream(m.oc, nullptr);
    avcodec_parameters_from_context(v.st->codecpar, v.ctx);
    v.st->time_base = v.ctx->time_base;
    Enc a;
    if (params.withAudio) {
        AudioParams as = params.audio;
        as.seconds = params.seconds;
        openAudioEncoder(a, m.oc, AV_CODEC_ID_AAC, nullptr, as);
    }
    check(avio_open(&m.oc->pb, path.c_str(), AVIO_FLAG_WRITE), "open output");
    check(avformat_write_header(m.oc, nullptr), "header");

    int frames = int(std::lround(params.seconds * params.fps));
    std::vector<int16_t> pcm;
    long audioTotal = 0, audioAt = 0;
    int afs = 1024;
    if (params.withAudio) {
        AudioParams as = params.audio;
        as.seconds = params.seconds;
        pcm = samplesFor(as);
        audioTotal = long(pcm.size()) / as.channels;
        afs = a.ctx->frame_size > 0 ? a.ctx->frame_size : 1024;
    }
    AVFrame* f = av_frame_alloc();
    f->format = AV_PIX_FMT_YUV420P;
    f->width = params.width;
    f->height = params.height;
    check(av_frame_get_buffer(f, 0), "video buffer");
    // Luma (x + y + 4n) % 200 + 28: every row is a stretch of one repeating ramp, starting at
    // (y + 4n) % 200.
    std::vector<uint8_t> ramp(size_t(params.width) + 200);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = uint8_t(i % 200 + 28);
    for (int n = 0; n < frames; ++n) {
        check(av_frame_make_writable(f), "writable");
        for (int y = 0; y < params.height; ++y) {
            uint8_t* row = f->data[0] + y * f->linesize[0];
            std::memcpy(row, ramp.data() + (y + 4 * n) % 200, size_t(params.width));
            if (y < 16) std::memset(row, markerLuma(n), size_t(std::min(16, params.width)));
        }
        for (int y = 0; y < params.height / 2; ++y) {
            std::memset(f->data[1] + y * f->linesize[1], 128, size_t(params.width / 2));
            std::memset(f->data[2] + y * f->linesize[2], 128, size_t(params.width / 2));
        }
        f->pts = n;
        check(avcodec_send_frame(v.ctx, f), "send video");
        drain(v, m.oc, false);
        // Keep the audio up with the picture so the file interleaves.
        double until = double(n + 1) / params.fps;
        while (params.withAudio && audioAt < audioTotal && double(audioAt) / params.audio.sampleRate < until) {
            int cnt = int(std::min<long>(afs, audioTotal - audioAt));
            sendAudio(a, m.oc, pcm, params.audio.channels, audioAt, cnt, audioAt);
            audioAt += cnt;
        }
    }
    av_frame_free(&f);
    drain(v, m.oc, true);
    if (params.withAudio) drain(a, m.oc, true);
    check(av_write_trailer(m.oc), "trailer");
}

namespace {

// Media made once in this program, by what was asked: a fixture that makes the same clip before
// every test copies the first file instead of encoding it again. The encoders run on one thread
// with fixed settings, so the copy has the bytes a new encoding would give.
std::mutex madeMutex;
std::map<std::string, std::vector<uint8_t>> made;
std::size_t madeBytes = 0;
constexpr std::size_t kMadeBudget = std::size_t(256) << 20;

std::string describe(const AudioParams& a) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%a %d %d %d %a %a", a.seconds, a.sampleRate, a.channels, int(a.signal), a.frequency,
                  a.amplitude);
    return buf;
}

template <typename Encode>
void writeOnce(const std::string& key, const std::string& path, Encode encode) {
    {
        std::lock_guard lock(madeMutex);
        auto it = made.find(key);
        if (it != made.end()) {
            writeFile(path, it->second);
            if (std::filesystem::file_size(path) != it->second.size()) throw std::runtime_error("cannot write " + path);
            return;
        }
    }
    encode();
    auto bytes = readFile(path);
    std::lock_guard lock(madeMutex);
    if (madeBytes + bytes.size() > kMadeBudget) return;
    madeBytes += bytes.size();
    made.emplace(key, std::move(bytes));
}

}  // namespace

void writeAudio(const std::string& path, const std::string& container, const AudioParams& params) {
    writeOnce("audio " + container + " " + describe(params), path, [&] { encodeAudio(path, container, params); });
}

void writeVideo(const std::string& path, const VideoParams& params) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "video %a %d %d %d %d ", params.seconds, params.width, params.height, params.fps,
                  int(params.withAudio));
    writeOnce(buf + describe(params.audio), path, [&] { encodeVideo(path, params); });
}

std::vector<PacketInfo> packetsOf(const std::string& path, const std::string& kind) {
    av_log_set_level(AV_LOG_PANIC);
    AVFormatContext* in = nullptr;
    check(avformat_open_input(&in, path.c_str(), nullptr, nullptr), "open");
    std::vector<PacketInfo> out;
    if (avformat_find_stream_info(in, nullptr) >= 0) {
        int si = av_find_best_stream(in, kind == "video" ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        AVPacket* pkt = av_packet_alloc();
        while (si >= 0 && av_read_frame(in, pkt) >= 0) {
            if (pkt->stream_index == si) {
                double tb = av_q2d(in->streams[si]->time_base);
                out.push_back(PacketInfo{std::vector<uint8_t>(pkt->data, pkt->data + pkt->size), double(pkt->pts) * tb,
                                         double(pkt->dts) * tb, (pkt->flags & AV_PKT_FLAG_KEY) != 0});
            }
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
    }
    avformat_close_input(&in);
    return out;
}

bool indexBeforeMedia(const std::string& path) {
    auto b = readFile(path);
    size_t pos = 0;
    while (pos + 8 <= b.size()) {
        uint64_t size = (uint64_t(b[pos]) << 24) | (uint64_t(b[pos + 1]) << 16) | (uint64_t(b[pos + 2]) << 8) | b[pos + 3];
        std::string type(b.begin() + long(pos) + 4, b.begin() + long(pos) + 8);
        if (type == "moov") return true;
        if (type == "mdat") return false;
        if (size == 1 && pos + 16 <= b.size()) {
            size = 0;
            for (int i = 0; i < 8; ++i) size = (size << 8) | b[pos + 8 + size_t(i)];
        }
        if (size < 8) return false;
        pos += size;
    }
    return false;
}

std::vector<int> lumaAt(const std::string& path, int x, int y) {
    av_log_set_level(AV_LOG_PANIC);
    AVFormatContext* in = nullptr;
    check(avformat_open_input(&in, path.c_str(), nullptr, nullptr), "open");
    std::vector<int> out;
    check(avformat_find_stream_info(in, nullptr), "info");
    int si = av_find_best_stream(in, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec = avcodec_find_decoder(in->streams[si]->codecpar->codec_id);
    AVCodecContext* dec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(dec, in->streams[si]->codecpar);
    dec->thread_count = 1;
    check(avcodec_open2(dec, codec, nullptr), "decoder");
    AVPacket* pkt = av_packet_alloc();
    AVFrame* f = av_frame_alloc();
    auto drainFrames = [&] {
        while (avcodec_receive_frame(dec, f) == 0) {
            out.push_back(f->data[0][y * f->linesize[0] + x]);
            av_frame_unref(f);
        }
    };
    while (av_read_frame(in, pkt) >= 0) {
        if (pkt->stream_index == si && avcodec_send_packet(dec, pkt) >= 0) drainFrames();
        av_packet_unref(pkt);
    }
    avcodec_send_packet(dec, nullptr);
    drainFrames();
    av_frame_free(&f);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    avformat_close_input(&in);
    return out;
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return bytes;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace media_fixtures
