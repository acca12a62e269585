#include "platform/media/MovieOverlayWriter.h"

#include "platform/media/AVAsset.h"
#include "platform/media/AudioFile.h"
#include "platform/media/MediaInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

using namespace media_ff;
using namespace media_internal;

MovieOverlayWriter::MovieOverlayWriter(std::string inputPath, std::string outputPath, CGSize outputSize)
    : input_(AudioFilePathFromURL(inputPath)), output_(AudioFilePathFromURL(outputPath)), size_(outputSize) {}

MovieOverlayWriter::~MovieOverlayWriter() = default;

void MovieOverlayWriter::startWithCompletion(std::function<void(bool, const NSError&)> completion) {
    auto self = std::static_pointer_cast<MovieOverlayWriter>(shared_from_this());
    std::thread([self, completion = std::move(completion)] {
        NSError error;
        bool ok = self->run(&error);
        if (completion) completion(ok, error);
    }).detach();
}

namespace {

// Blends `overlay` (straight alpha, stretched to the picture) over `rgba` with extra opacity.
void blend(std::vector<uint8_t>& rgba, int w, int h, const VideoFrame& overlay, float alpha) {
    if (overlay.empty() || alpha <= 0) return;
    alpha = std::min(alpha, 1.0f);
    for (int y = 0; y < h; ++y) {
        int oy = std::min(overlay.height - 1, int(int64_t(y) * overlay.height / h));
        for (int x = 0; x < w; ++x) {
            int ox = std::min(overlay.width - 1, int(int64_t(x) * overlay.width / w));
            const uint8_t* o = &overlay.rgba[(size_t(oy) * overlay.width + ox) * 4];
            float a = o[3] / 255.0f * alpha;
            if (a <= 0) continue;
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::lround(o[c] * a + p[c] * (1 - a)));
        }
    }
}

}  // namespace

bool MovieOverlayWriter::run(NSError* outError) {
    auto fail = [&](long code, const std::string& text) {
        if (outError) *outError = avError(code, text);
        std::remove(output_.c_str());
        return false;
    };
    quietLogs();
    int err = 0;
    InputPtr in = openInput(input_, &err);
    if (!in) return fail(AVErrorFileFormatNotRecognized, "Cannot Open: " + errorText(err));
    int vi = av_find_best_stream(in.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (vi < 0) return fail(AVErrorOperationNotSupportedForAsset, "Cannot Open: no video");
    int ai = av_find_best_stream(in.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    AVStream* vin = in->streams[vi];
    CodecPtr dec = openDecoder(vin, &err, 0);
    if (!dec) return fail(AVErrorDecodeFailed, "Cannot Decode");
    int W = size_.width > 0 ? int(size_.width) & ~1 : vin->codecpar->width & ~1;
    int H = size_.height > 0 ? int(size_.height) & ~1 : vin->codecpar->height & ~1;
    if (W <= 0 || H <= 0) return fail(AVErrorInvalidSourceMedia, "Cannot Decode: no picture size");

    const AVCodec* x264 = media_internal::findH264Encoder();
    if (!x264) return fail(AVErrorExportFailed, "No H.264 encoder");
    std::remove(output_.c_str());  // the output is replaced
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "mp4", output_.c_str()) < 0 || !raw) return fail(AVErrorExportFailed, "Cannot Save");
    OutputPtr out(raw);
    CodecPtr enc(avcodec_alloc_context3(x264));
    enc->width = W;
    enc->height = H;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->time_base = vin->time_base;
    AVRational fr = av_guess_frame_rate(in.get(), vin, nullptr);
    if (fr.num > 0) enc->framerate = fr;
    enc->sample_aspect_ratio = vin->codecpar->sample_aspect_ratio;
    AVStream* vout = media_internal::openH264Stream(enc.get(), x264, out.get(), crf);
    if (!vout) return fail(AVErrorExportFailed, "Cannot encode H.264");
    vout->time_base = vin->time_base;
    // The display matrix (rotation) travels with the picture.
    size_t msize = 0;
    if (const uint8_t* m = av_stream_get_side_data(vin, AV_PKT_DATA_DISPLAYMATRIX, &msize)) {
        if (uint8_t* copy = av_stream_new_side_data(vout, AV_PKT_DATA_DISPLAYMATRIX, msize)) std::copy_n(m, msize, copy);
    }
    AVStream* aout = ai >= 0 ? media_internal::addCopiedStream(out.get(), in->streams[ai]) : nullptr;
    if (ai >= 0 && !aout) return fail(AVErrorExportFailed, "Cannot Save");
    if (!media_internal::openOutputAndWriteHeader(out.get(), output_)) return fail(AVErrorExportFailed, "Cannot Save");

    double total = in->duration > 0 ? double(in->duration) / AV_TIME_BASE : 0;
    std::vector<uint8_t> rgba(size_t(W) * H * 4);
    SwsPtr toRGBA, toYUV, direct;
    auto yuv = makeFrame();
    yuv->format = AV_PIX_FMT_YUV420P;
    yuv->width = W;
    yuv->height = H;
    if (av_frame_get_buffer(yuv.get(), 0) < 0) return fail(AVErrorOutOfMemory, "Out of memory");
    long index = 0;
    bool ok = true;
    auto writeEncoded = [&]() { return media_internal::writeEncodedPackets(enc.get(), out.get(), vout); };
    auto frame = makeFrame();
    auto handleFrame = [&](AVFrame* f) {
        int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
        double seconds = ts == AV_NOPTS_VALUE ? 0 : double(ts) * av_q2d(vin->time_base);
        Overlay o;
        if (overlayForFrame) o = overlayForFrame(seconds, index);
        if (av_frame_make_writable(yuv.get()) < 0) return false;
        if (!o.image || o.image->empty() || o.alpha <= 0) {
            // Nothing to blend: the picture goes straight to the encoder's format and size.
            direct.reset(sws_getCachedContext(direct.release(), f->width, f->height, AVPixelFormat(f->format), W, H,
                                              AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
            if (!direct) return false;
            sws_scale(direct.get(), f->data, f->linesize, 0, f->height, yuv->data, yuv->linesize);
        } else {
            toRGBA.reset(sws_getCachedContext(toRGBA.release(), f->width, f->height, AVPixelFormat(f->format), W, H,
                                              AV_PIX_FMT_RGBA, SWS_BICUBIC, nullptr, nullptr, nullptr));
            toYUV.reset(sws_getCachedContext(toYUV.release(), W, H, AV_PIX_FMT_RGBA, W, H, AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                                             nullptr, nullptr, nullptr));
            if (!toRGBA || !toYUV) return false;
            uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
            int stride[4] = {W * 4, 0, 0, 0};
            sws_scale(toRGBA.get(), f->data, f->linesize, 0, f->height, dst, stride);
            blend(rgba, W, H, *o.image, o.alpha);
            const uint8_t* src[4] = {rgba.data(), nullptr, nullptr, nullptr};
            sws_scale(toYUV.get(), src, stride, 0, H, yuv->data, yuv->linesize);
        }
        yuv->pts = ts;
        ++index;
        if (total > 0) progress_ = float(std::min(0.99, seconds / total));
        return avcodec_send_frame(enc.get(), yuv.get()) >= 0 && writeEncoded();
    };
    auto pkt = makePacket();
    while (ok && !cancelled_ && av_read_frame(in.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == vi) {
            if (avcodec_send_packet(dec.get(), pkt.get()) >= 0)
                while (ok && avcodec_receive_frame(dec.get(), frame.get()) == 0) {
                    ok = handleFrame(frame.get());
                    av_frame_unref(frame.get());
                }
        } else if (aout && pkt->stream_index == ai) {
            // The sound goes through untouched.
            pkt->stream_index = aout->index;
            av_packet_rescale_ts(pkt.get(), in->streams[ai]->time_base, aout->time_base);
            pkt->pos = -1;
            if (av_interleaved_write_frame(out.get(), pkt.get()) < 0) ok = false;
        }
        av_packet_unref(pkt.get());
    }
    if (ok && !cancelled_) {
        avcodec_send_packet(dec.get(), nullptr);
        while (ok && avcodec_receive_frame(dec.get(), frame.get()) == 0) {
            ok = handleFrame(frame.get());
            av_frame_unref(frame.get());
        }
        avcodec_send_frame(enc.get(), nullptr);
        ok = ok && writeEncoded();
    }
    if (av_write_trailer(out.get()) < 0) ok = false;
    out.reset();
    if (cancelled_) return fail(AVErrorExportFailed, "Cancelled");
    if (!ok || index == 0) return fail(AVErrorExportFailed, "Cannot write the movie");
    progress_ = 1.0f;
    return true;
}
