#include "platform/media/AVAssetExportSession.h"

#include "platform/media/AVAsset.h"
#include "platform/media/AudioFile.h"
#include "platform/media/MediaInternal.h"

#include <algorithm>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

using namespace media_ff;
using namespace media_internal;

namespace {

// Packets of one output track, segment after segment, in decoding order.
struct TrackCursor {
    std::vector<AVCompositionTrackSegment> segments;
    size_t segment = 0;
    int outIndex = -1;
    AVRational srcTb{1, 1};
    OpenedInput opened;
    int stream = -1;
    int64_t srcEnd = 0;     // in the source's time base
    int64_t offset = 0;     // added to source timestamps to place them in the output
    bool started = false;
    bool isVideo = false;
    int64_t lastDts = AV_NOPTS_VALUE;
    PacketPtr next = makePacket();
    bool hasNext = false;
    bool done = false;
    int error = 0;

    bool openSegment() {
        opened = {};
        while (segment < segments.size() && segments[segment].isEmpty()) ++segment;
        if (segment >= segments.size()) return false;
        const auto& seg = segments[segment];
        const auto& src = seg.sourceTrack->source;
        if (!src) {
            error = AVERROR(EINVAL);
            return false;
        }
        opened = openSource(src->url, src->loader, &error);
        if (!opened.input) return false;
        stream = src->streamIndex;
        srcTb = opened.input->streams[stream]->time_base;
        int64_t srcStart = fromCMTime(seg.sourceRange.start, srcTb);
        srcEnd = fromCMTime(CMTimeRangeGetEnd(seg.sourceRange), srcTb);
        if (srcStart > 0) av_seek_frame(opened.input.get(), stream, srcStart, AVSEEK_FLAG_BACKWARD);
        started = false;
        offset = fromCMTime(seg.targetRange.start, srcTb) - srcStart;
        return true;
    }

    // Loads the next packet to write, or marks the cursor done.
    void advance() {
        hasNext = false;
        while (!done) {
            if (!opened.input && !openSegment()) {
                done = true;
                return;
            }
            const auto& seg = segments[segment];
            int64_t srcStart = fromCMTime(seg.sourceRange.start, srcTb);
            int r = av_read_frame(opened.input.get(), next.get());
            if (r < 0) {
                opened = {};
                ++segment;
                continue;
            }
            if (next->stream_index != stream) {
                av_packet_unref(next.get());
                continue;
            }
            int64_t pts = next->pts != AV_NOPTS_VALUE ? next->pts : next->dts;
            int64_t dts = next->dts != AV_NOPTS_VALUE ? next->dts : pts;
            if (dts != AV_NOPTS_VALUE && dts >= srcEnd && (pts == AV_NOPTS_VALUE || pts >= srcEnd)) {
                av_packet_unref(next.get());
                opened = {};
                ++segment;
                continue;
            }
            if (pts != AV_NOPTS_VALUE && pts >= srcEnd) {  // a reordered frame past the end
                av_packet_unref(next.get());
                continue;
            }
            if (!started) {
                if (isVideo) {
                    // The picture starts at the key frame at or before the range start.
                    if (!(next->flags & AV_PKT_FLAG_KEY)) {
                        av_packet_unref(next.get());
                        continue;
                    }
                    if (pts < srcStart) offset = fromCMTime(seg.targetRange.start, srcTb) - pts;
                } else if (pts != AV_NOPTS_VALUE && pts < srcStart && !(pts < 0 && srcStart <= 0)) {
                    // Audio before the range is dropped, except the encoder's priming packets
                    // (negative times), which the decoder needs and the file's edit list hides.
                    av_packet_unref(next.get());
                    continue;
                }
                started = true;
            }
            if (next->pts != AV_NOPTS_VALUE) next->pts += offset;
            if (next->dts != AV_NOPTS_VALUE) next->dts += offset;
            if (lastDts != AV_NOPTS_VALUE && next->dts != AV_NOPTS_VALUE && next->dts <= lastDts) {
                int64_t shift = lastDts + 1 - next->dts;
                next->dts += shift;
                if (next->pts != AV_NOPTS_VALUE && next->pts < next->dts) next->pts = next->dts;
            }
            if (next->dts != AV_NOPTS_VALUE) lastDts = next->dts;
            hasNext = true;
            return;
        }
    }

    double nextSeconds() const {
        int64_t t = next->dts != AV_NOPTS_VALUE ? next->dts : next->pts;
        return t == AV_NOPTS_VALUE ? 0 : double(t) * av_q2d(srcTb);
    }
};

const char* muxerFor(const AVFileType& type) {
    if (type == AVFileTypeMPEG4) return "mp4";
    if (type == AVFileTypeQuickTimeMovie) return "mov";
    if (type == AVFileTypeAppleM4A) return "ipod";
    return nullptr;
}

}  // namespace

std::shared_ptr<AVAssetExportSession> AVAssetExportSession::exportSessionWithAsset(const std::shared_ptr<AVAsset>& asset,
                                                                                  const std::string& presetName) {
    if (!asset || presetName != AVAssetExportPresetPassthrough) return nullptr;
    return std::make_shared<AVAssetExportSession>(asset, presetName);
}

AVAssetExportSession::AVAssetExportSession(std::shared_ptr<AVAsset> asset, std::string presetName)
    : asset_(std::move(asset)), preset_(std::move(presetName)) {}

AVAssetExportSession::~AVAssetExportSession() = default;

std::vector<std::string> AVAssetExportSession::allExportPresets() { return {AVAssetExportPresetPassthrough}; }

std::vector<AVFileType> AVAssetExportSession::supportedFileTypes() const {
    bool video = asset_ && !asset_->tracksWithMediaType(AVMediaTypeVideo).empty();
    if (video) return {AVFileTypeQuickTimeMovie, AVFileTypeMPEG4};
    return {AVFileTypeQuickTimeMovie, AVFileTypeMPEG4, AVFileTypeAppleM4A};
}

AVAssetExportSessionStatus AVAssetExportSession::status() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
}

NSError AVAssetExportSession::error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

float AVAssetExportSession::progress() const { return progress_.load(); }

void AVAssetExportSession::cancelExport() { cancelled_ = true; }

void AVAssetExportSession::exportAsynchronouslyWithCompletionHandler(std::function<void()> handler) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (status_ != AVAssetExportSessionStatus::Unknown) return;  // one export per session
        status_ = AVAssetExportSessionStatus::Waiting;
        handler_ = std::move(handler);
    }
    auto self = std::static_pointer_cast<AVAssetExportSession>(shared_from_this());
    std::thread([self] {
        self->run();
        std::function<void()> h;
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            h = std::move(self->handler_);
        }
        if (h) h();
    }).detach();
}

void AVAssetExportSession::run() {
    auto fail = [&](long code, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = AVAssetExportSessionStatus::Failed;
        error_ = avError(code, text);
    };
    {
        std::lock_guard<std::mutex> lock(mutex_);
        status_ = AVAssetExportSessionStatus::Exporting;
    }
    quietLogs();
    std::string path = AudioFilePathFromURL(outputURL);
    const char* muxer = muxerFor(outputFileType);
    if (path.empty() || !muxer) return fail(AVErrorExportFailed, "Operation Stopped: no output file or file type");
    if (::access(path.c_str(), F_OK) == 0) return fail(AVErrorFileAlreadyExists, "Cannot Save: the file already exists");
    if (!asset_->isPlayable()) return fail(AVErrorFileFormatNotRecognized, "Cannot Open");

    // Every track as a list of segments in the output's time line, cut to the export range.
    std::vector<TrackCursor> cursors;
    CMTime exportStart = CMTIME_IS_NUMERIC(timeRange.start) ? timeRange.start : kCMTimeZero;
    CMTime exportEnd = CMTimeRangeGetEnd(timeRange);
    double total = 0;
    for (const auto& track : asset_->tracks()) {
        if (outputFileType == AVFileTypeAppleM4A && track->mediaType != AVMediaTypeAudio) continue;
        std::vector<AVCompositionTrackSegment> segs;
        if (auto comp = std::dynamic_pointer_cast<AVMutableCompositionTrack>(track)) {
            segs = comp->segments();
        } else if (track->source) {
            AVCompositionTrackSegment s;
            s.sourceTrack = track;
            s.sourceRange = track->timeRange;
            s.targetRange = track->timeRange;
            segs.push_back(s);
        }
        TrackCursor c;
        for (auto& s : segs) {
            if (s.isEmpty()) continue;
            CMTime end = CMTIME_IS_NUMERIC(exportEnd) ? exportEnd : CMTimeRangeGetEnd(s.targetRange);
            CMTimeRange cut = CMTimeRangeGetIntersection(s.targetRange, CMTimeRangeFromTimeToTime(exportStart, end));
            if (CMTimeCompare(cut.duration, kCMTimeZero) <= 0) continue;
            AVCompositionTrackSegment p = s;
            p.sourceRange = CMTimeRangeMake(CMTimeAdd(s.sourceRange.start, CMTimeSubtract(cut.start, s.targetRange.start)), cut.duration);
            p.targetRange = CMTimeRangeMake(CMTimeSubtract(cut.start, exportStart), cut.duration);
            total = std::max(total, CMTimeGetSeconds(CMTimeRangeGetEnd(p.targetRange)));
            c.segments.push_back(p);
        }
        if (c.segments.empty()) continue;
        // Copied packets keep one format per track: pieces coded differently cannot share it.
        const AVCodecParameters* first = c.segments.front().sourceTrack->source->codecpar.get();
        for (const auto& seg : c.segments) {
            const AVCodecParameters* p = seg.sourceTrack->source ? seg.sourceTrack->source->codecpar.get() : nullptr;
            bool same = p && p->codec_id == first->codec_id && p->sample_rate == first->sample_rate &&
                        p->ch_layout.nb_channels == first->ch_layout.nb_channels && p->width == first->width &&
                        p->height == first->height && p->extradata_size == first->extradata_size &&
                        (p->extradata_size == 0 || std::equal(p->extradata, p->extradata + p->extradata_size, first->extradata));
            if (!same) return fail(AVErrorInvalidSourceMedia, "Operation Stopped: the pieces of a track are coded differently");
        }
        c.isVideo = track->mediaType == AVMediaTypeVideo;
        cursors.push_back(std::move(c));
    }
    if (cursors.empty()) return fail(AVErrorOperationNotSupportedForAsset, "Operation Stopped: nothing to export");

    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, muxer, path.c_str()) < 0 || !raw)
        return fail(AVErrorExportFailed, "Operation Stopped");
    OutputPtr out(raw);
    for (auto& c : cursors) {
        const auto& src = c.segments.front().sourceTrack->source;
        AVStream* st = avformat_new_stream(out.get(), nullptr);
        if (!st || avcodec_parameters_copy(st->codecpar, src->codecpar.get()) < 0) return fail(AVErrorOutOfMemory, "Out of memory");
        st->codecpar->codec_tag = 0;
        st->time_base = src->timeBase;
        c.outIndex = st->index;
    }
    // O_EXCL keeps an existing file safe even if one appeared since the check above.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return fail(AVErrorFileAlreadyExists, "Cannot Save: the file already exists");
    ::close(fd);
    bool ok = false;
    std::string why = "Operation Stopped";
    if (avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0) {
        AVDictionary* opts = nullptr;
        if (shouldOptimizeForNetworkUse) av_dict_set(&opts, "movflags", "+faststart", 0);
        int r = avformat_write_header(out.get(), &opts);
        av_dict_free(&opts);
        if (r >= 0) {
            for (auto& c : cursors) c.advance();
            ok = true;
            for (;;) {
                if (cancelled_) {
                    ok = false;
                    break;
                }
                TrackCursor* pick = nullptr;
                for (auto& c : cursors)
                    if (c.hasNext && (!pick || c.nextSeconds() < pick->nextSeconds())) pick = &c;
                if (!pick) break;
                double at = pick->nextSeconds();
                pick->next->stream_index = pick->outIndex;
                av_packet_rescale_ts(pick->next.get(), pick->srcTb, out->streams[pick->outIndex]->time_base);
                pick->next->pos = -1;
                if (av_interleaved_write_frame(out.get(), pick->next.get()) < 0) {
                    ok = false;
                    why = "Cannot write the file";
                    break;
                }
                if (total > 0) progress_ = float(std::min(1.0, std::max<double>(progress_.load(), at / total)));
                pick->advance();
            }
            for (auto& c : cursors)
                if (c.error < 0 && c.segments.size() > 0 && !c.hasNext && c.done && c.error != AVERROR_EOF) {
                    ok = false;
                    why = "Cannot read the source media";
                }
            if (av_write_trailer(out.get()) < 0) ok = false;
        }
    }
    out.reset();
    if (!ok) {
        ::unlink(path.c_str());
        if (cancelled_) {
            std::lock_guard<std::mutex> lock(mutex_);
            status_ = AVAssetExportSessionStatus::Cancelled;
            return;
        }
        return fail(AVErrorExportFailed, why);
    }
    progress_ = 1.0f;
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = AVAssetExportSessionStatus::Completed;
}
