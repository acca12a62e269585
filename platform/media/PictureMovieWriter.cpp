#include "platform/media/PictureMovieWriter.h"

#include "platform/media/AVAsset.h"
#include "platform/media/AudioFile.h"
#include "platform/media/MediaInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace media_ff;
using namespace media_internal;

PictureMovieWriter::PictureMovieWriter(std::string outputPath, int width, int height, int framesPerSecond, double seconds)
    : output_(AudioFilePathFromURL(outputPath)),
      width_(width & ~1),
      height_(height & ~1),
      fps_(framesPerSecond),
      seconds_(seconds) {}

bool PictureMovieWriter::run(NSError* outError) {
    auto fail = [&](long code, const std::string& text) {
        if (outError) *outError = avError(code, text);
        std::remove(output_.c_str());
        return false;
    };
    quietLogs();
    if (width_ <= 0 || height_ <= 0 || fps_ <= 0 || !(seconds_ > 0)) {
        return fail(AVErrorInvalidSourceMedia, "Cannot Save: no picture size, frame rate or length");
    }
    InputPtr sound;
    int ai = -1;
    if (!audioPath.empty()) {
        int err = 0;
        sound = openInput(AudioFilePathFromURL(audioPath), &err);
        if (!sound) return fail(AVErrorFileFormatNotRecognized, "Cannot Open: " + errorText(err));
        ai = av_find_best_stream(sound.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (ai < 0 || sound->streams[ai]->codecpar->codec_id != AV_CODEC_ID_AAC) {
            return fail(AVErrorOperationNotSupportedForAsset, "Cannot Open: no AAC sound");
        }
    }

    const AVCodec* x264 = media_internal::findH264Encoder();
    if (!x264) return fail(AVErrorExportFailed, "No H.264 encoder");
    std::remove(output_.c_str());
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "mp4", output_.c_str()) < 0 || !raw) {
        return fail(AVErrorExportFailed, "Cannot Save");
    }
    OutputPtr out(raw);
    CodecPtr enc(avcodec_alloc_context3(x264));
    enc->width = width_;
    enc->height = height_;
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->time_base = AVRational{1, fps_};
    enc->framerate = AVRational{fps_, 1};
    enc->gop_size = fps_;
    AVStream* vout = media_internal::openH264Stream(enc.get(), x264, out.get(), crf);
    if (!vout) return fail(AVErrorExportFailed, "Cannot encode H.264");
    AVStream* aout = ai >= 0 ? media_internal::addCopiedStream(out.get(), sound->streams[ai]) : nullptr;
    if (ai >= 0 && !aout) return fail(AVErrorExportFailed, "Cannot Save");
    if (!media_internal::openOutputAndWriteHeader(out.get(), output_)) return fail(AVErrorExportFailed, "Cannot Save");

    auto writeEncoded = [&]() { return media_internal::writeEncodedPackets(enc.get(), out.get(), vout); };
    // The sound goes in, untouched, up to the time of the pictures written so far.
    auto pkt = makePacket();
    bool soundDone = ai < 0;
    auto writeSoundUntil = [&](double seconds) {
        while (!soundDone) {
            int r = av_read_frame(sound.get(), pkt.get());
            if (r < 0) {
                soundDone = true;
                break;
            }
            bool ok = true;
            double at = 0;
            if (pkt->stream_index == ai) {
                AVRational tb = sound->streams[ai]->time_base;
                at = pkt->pts == AV_NOPTS_VALUE ? 0 : double(pkt->pts) * av_q2d(tb);
                pkt->stream_index = aout->index;
                av_packet_rescale_ts(pkt.get(), tb, aout->time_base);
                pkt->pos = -1;
                ok = av_interleaved_write_frame(out.get(), pkt.get()) >= 0;
            }
            av_packet_unref(pkt.get());
            if (!ok) return false;
            if (at > seconds) break;
        }
        return true;
    };

    std::vector<uint8_t> rgba(size_t(width_) * height_ * 4, 0);
    SwsPtr toYUV(sws_getContext(width_, height_, AV_PIX_FMT_RGBA, width_, height_, AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                                nullptr, nullptr, nullptr));
    auto yuv = makeFrame();
    yuv->format = AV_PIX_FMT_YUV420P;
    yuv->width = width_;
    yuv->height = height_;
    if (!toYUV || av_frame_get_buffer(yuv.get(), 0) < 0) return fail(AVErrorOutOfMemory, "Out of memory");
    const long frames = std::max(1L, long(std::lround(seconds_ * fps_)));
    bool ok = true;
    for (long index = 0; ok && index < frames; ++index) {
        double seconds = double(index) / fps_;
        if (pictureForFrame) {
            VideoFramePtr picture = pictureForFrame(seconds, index);
            if (picture && picture->width == width_ && picture->height == height_ && picture->rgba.size() == rgba.size()) {
                std::copy(picture->rgba.begin(), picture->rgba.end(), rgba.begin());
            } else if (picture && !picture->empty()) {
                // Stretched to the movie's size, nearest pixel.
                for (int y = 0; y < height_; ++y) {
                    int py = std::min(picture->height - 1, int(int64_t(y) * picture->height / height_));
                    for (int x = 0; x < width_; ++x) {
                        int px = std::min(picture->width - 1, int(int64_t(x) * picture->width / width_));
                        std::copy_n(&picture->rgba[(size_t(py) * picture->width + px) * 4], 4,
                                    &rgba[(size_t(y) * width_ + x) * 4]);
                    }
                }
            }
        }
        if (av_frame_make_writable(yuv.get()) < 0) return fail(AVErrorOutOfMemory, "Out of memory");
        const uint8_t* src[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int stride[4] = {width_ * 4, 0, 0, 0};
        sws_scale(toYUV.get(), src, stride, 0, height_, yuv->data, yuv->linesize);
        yuv->pts = index;
        ok = avcodec_send_frame(enc.get(), yuv.get()) >= 0 && writeEncoded() && writeSoundUntil(seconds);
    }
    if (ok) {
        avcodec_send_frame(enc.get(), nullptr);
        ok = writeEncoded() && writeSoundUntil(seconds_);
    }
    if (av_write_trailer(out.get()) < 0) ok = false;
    out.reset();
    if (!ok) return fail(AVErrorExportFailed, "Cannot write the movie");
    return true;
}
