#include "platform/media/MediaInternal.h"
#include "platform/media/VideoFrame.h"

#include <cmath>

using namespace media_ff;

namespace media_internal {

VideoDecoder::VideoDecoder(std::shared_ptr<const AVAssetTrackSource> source) : source_(std::move(source)) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(int* err) {
    if (!source_) return false;
    in_ = openSource(source_->url, source_->loader, err);
    if (!in_.input) return false;
    dec_ = openDecoder(in_.input->streams[source_->streamIndex], err);
    last_ = makeFrame();
    return bool(dec_);
}

bool VideoDecoder::decodeNext(AVFrame* out) {
    auto pkt = makePacket();
    for (;;) {
        int r = avcodec_receive_frame(dec_.get(), out);
        if (r == 0) return true;
        if (r == AVERROR_EOF || (r != AVERROR(EAGAIN))) return false;
        if (eof_) return false;
        r = av_read_frame(in_.input.get(), pkt.get());
        if (r < 0) {
            eof_ = true;
            avcodec_send_packet(dec_.get(), nullptr);
            continue;
        }
        if (pkt->stream_index == source_->streamIndex) avcodec_send_packet(dec_.get(), pkt.get());
        av_packet_unref(pkt.get());
    }
}

std::shared_ptr<const VideoFrame> VideoDecoder::frameAt(double seconds, double* actualSeconds) {
    if (!dec_) return nullptr;
    AVRational tb = source_->timeBase;
    auto timeOf = [&](const AVFrame* f) {
        int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
        return ts == AV_NOPTS_VALUE ? 0.0 : double(ts) * av_q2d(tb);
    };
    const double eps = 1e-6;
    bool haveLast = lastTime_ >= 0;
    // Going back, or far ahead, starts again from the key frame before the time.
    if (!haveLast || seconds + eps < lastTime_ || seconds > lastTime_ + 2.0) {
        int64_t target = int64_t(std::floor(seconds / av_q2d(tb)));
        av_seek_frame(in_.input.get(), source_->streamIndex, std::max<int64_t>(target, 0), AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(dec_.get());
        eof_ = false;
        lastTime_ = -1;
        pendingTime_ = -1;
        av_frame_unref(last_.get());
        lastPicture_.reset();
        if (pending_) av_frame_unref(pending_.get());
    }
    if (!pending_) pending_ = makeFrame();
    for (;;) {
        if (pendingTime_ >= 0) {
            if (pendingTime_ > seconds + eps && lastTime_ >= 0) break;  // the next picture is later
            av_frame_unref(last_.get());
            lastPicture_.reset();
            av_frame_move_ref(last_.get(), pending_.get());
            lastTime_ = pendingTime_;
            pendingTime_ = -1;
            continue;
        }
        if (!decodeNext(pending_.get())) break;
        pendingTime_ = timeOf(pending_.get());
    }
    if (lastTime_ < 0) return nullptr;
    if (actualSeconds) *actualSeconds = lastTime_;
    if (!lastPicture_) lastPicture_ = toRGBA(last_.get());
    return lastPicture_;
}

std::shared_ptr<VideoFrame> VideoDecoder::toRGBA(const AVFrame* f) {
    if (!f || !f->data[0] || f->width <= 0 || f->height <= 0) return nullptr;
    sws_.reset(sws_getCachedContext(sws_.release(), f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!sws_) return nullptr;
    auto out = std::make_shared<VideoFrame>();
    out->width = f->width;
    out->height = f->height;
    out->rgba.resize(size_t(f->width) * size_t(f->height) * 4);
    uint8_t* dst[4] = {out->rgba.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {f->width * 4, 0, 0, 0};
    sws_scale(sws_.get(), f->data, f->linesize, 0, f->height, dst, dstStride);
    int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    out->time = toCMTime(ts == AV_NOPTS_VALUE ? 0 : ts, source_->timeBase);
    return out;
}

std::vector<double> VideoDecoder::keyFrameTimes() {
    std::vector<double> out;
    if (!in_.input) return out;
    AVStream* st = in_.input->streams[source_->streamIndex];
    av_seek_frame(in_.input.get(), source_->streamIndex, 0, AVSEEK_FLAG_BACKWARD);
    auto pkt = makePacket();
    while (av_read_frame(in_.input.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == source_->streamIndex && (pkt->flags & AV_PKT_FLAG_KEY) && pkt->pts != AV_NOPTS_VALUE)
            out.push_back(double(pkt->pts) * av_q2d(st->time_base));
        av_packet_unref(pkt.get());
    }
    av_seek_frame(in_.input.get(), source_->streamIndex, 0, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(dec_.get());
    eof_ = false;
    lastTime_ = -1;
    pendingTime_ = -1;
    return out;
}

}  // namespace media_internal
