#include "platform/media/AVAsset.h"

#include "platform/media/AVAssetResourceLoader.h"
#include "platform/media/MediaInternal.h"

#include <algorithm>
#include <cmath>
#include <thread>

using namespace media_ff;
using namespace media_internal;

namespace media_internal {

CMTime toCMTime(int64_t ts, AVRational tb) {
    if (ts == AV_NOPTS_VALUE) return kCMTimeInvalid;
    // Keep the stream's own timescale when it fits, so timestamps stay exact.
    if (tb.num == 1 && tb.den > 0) return CMTimeMake(ts, tb.den);
    return CMTimeMake(av_rescale_q(ts, tb, AVRational{1, 90000}), 90000);
}

int64_t fromCMTime(const CMTime& t, AVRational tb) {
    if (!CMTIME_IS_NUMERIC(t)) return AV_NOPTS_VALUE;
    return av_rescale_q_rnd(t.value, AVRational{1, t.timescale}, tb, AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

NSError avError(long code, const std::string& description) { return NSError(AVFoundationErrorDomain, code, description); }

AVStream* addCopiedStream(AVFormatContext* out, const AVStream* from) {
    AVStream* stream = avformat_new_stream(out, nullptr);
    if (!stream) return nullptr;
    avcodec_parameters_copy(stream->codecpar, from->codecpar);
    stream->codecpar->codec_tag = 0;
    stream->time_base = from->time_base;
    return stream;
}

bool openOutputAndWriteHeader(AVFormatContext* out, const std::string& path) {
    if (avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "movflags", "+faststart", 0);
    int written = avformat_write_header(out, &opts);
    av_dict_free(&opts);
    return written >= 0;
}

const AVCodec* findH264Encoder() {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    return codec ? codec : avcodec_find_encoder(AV_CODEC_ID_H264);
}

AVStream* openH264Stream(AVCodecContext* encoder, const AVCodec* codec, AVFormatContext* out, int crf) {
    // Re-encoding is a whole-file job the user waits for: the encoder takes every core.
    encoder->thread_count = 0;
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(encoder->priv_data, "preset", "veryfast", 0);
    av_opt_set(encoder->priv_data, "crf", std::to_string(crf).c_str(), 0);
    if (avcodec_open2(encoder, codec, nullptr) < 0) return nullptr;
    AVStream* stream = avformat_new_stream(out, nullptr);
    if (!stream) return nullptr;
    avcodec_parameters_from_context(stream->codecpar, encoder);
    stream->time_base = encoder->time_base;
    return stream;
}

bool writeEncodedPackets(AVCodecContext* encoder, AVFormatContext* out, AVStream* stream) {
    auto pkt = media_ff::makePacket();
    while (avcodec_receive_packet(encoder, pkt.get()) == 0) {
        pkt->stream_index = stream->index;
        av_packet_rescale_ts(pkt.get(), encoder->time_base, stream->time_base);
        if (av_interleaved_write_frame(out, pkt.get()) < 0) return false;
    }
    return true;
}

bool isCustomScheme(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    return scheme != "file" && scheme != "http" && scheme != "https";
}

}  // namespace media_internal

// ---- AVAsset ------------------------------------------------------------------------------

std::shared_ptr<AVAsset> AVAsset::assetWithURL(const std::string& url) { return AVURLAsset::URLAssetWithURL(url); }

CMTime AVAsset::duration() { return kCMTimeInvalid; }
std::vector<std::shared_ptr<AVAssetTrack>> AVAsset::tracks() { return {}; }
bool AVAsset::isPlayable() { return false; }

std::vector<std::shared_ptr<AVAssetTrack>> AVAsset::tracksWithMediaType(const AVMediaType& type) {
    std::vector<std::shared_ptr<AVAssetTrack>> out;
    for (auto& t : tracks())
        if (t->mediaType == type) out.push_back(t);
    return out;
}

std::shared_ptr<AVAssetTrack> AVAsset::trackWithTrackID(CMPersistentTrackID trackID) {
    for (auto& t : tracks())
        if (t->trackID == trackID) return t;
    return nullptr;
}

void AVAsset::loadValuesAsynchronouslyForKeys(const std::vector<std::string>&, std::function<void()> handler) {
    if (handler) handler();
}

AVKeyValueStatus AVAsset::statusOfValueForKey(const std::string&, NSError*) { return AVKeyValueStatus::Loaded; }

// ---- AVURLAsset ---------------------------------------------------------------------------

std::shared_ptr<AVURLAsset> AVURLAsset::URLAssetWithURL(const std::string& url, const std::map<std::string, std::string>&) {
    return std::make_shared<AVURLAsset>(url);
}

AVURLAsset::AVURLAsset(std::string url) : url_(std::move(url)), loader_(std::make_shared<AVAssetResourceLoader>()) {}
AVURLAsset::~AVURLAsset() = default;

std::shared_ptr<AVAssetResourceLoader> AVURLAsset::resourceLoader() { return loader_; }

bool AVURLAsset::isCancelled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cancelled_;
}

void AVURLAsset::cancelLoading() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
}

bool AVURLAsset::load(NSError* outError) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (loaded_ || failed_) {
            if (failed_ && outError) *outError = error_;
            return loaded_;
        }
    }
    int err = 0;
    OpenedInput opened = openSource(url_, loader_, &err);
    std::vector<std::shared_ptr<AVAssetTrack>> tracks;
    CMTime duration = kCMTimeInvalid;
    NSError error;
    bool ok = bool(opened.input);
    if (!ok) {
        error = avError(err == AVERROR(ENOENT) ? AVErrorContentIsUnavailable : AVErrorFileFormatNotRecognized,
                        "Cannot Open: " + errorText(err));
    } else {
        AVFormatContext* in = opened.input.get();
        CMPersistentTrackID nextID = 1;
        double longest = 0;
        for (unsigned i = 0; i < in->nb_streams; ++i) {
            AVStream* st = in->streams[i];
            AVMediaType type;
            if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
                type = AVMediaTypeVideo;
            else if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
                type = AVMediaTypeAudio;
            else
                continue;
            auto t = std::make_shared<AVAssetTrack>();
            t->trackID = nextID++;
            t->mediaType = type;
            t->asset = std::static_pointer_cast<AVAsset>(weak_from_this().lock());
            auto src = std::make_shared<AVAssetTrackSource>();
            src->url = url_;
            src->loader = loader_;
            src->streamIndex = int(i);
            src->timeBase = st->time_base;
            src->codecpar = std::shared_ptr<AVCodecParameters>(avcodec_parameters_alloc(),
                                                               [](AVCodecParameters* p) { avcodec_parameters_free(&p); });
            avcodec_parameters_copy(src->codecpar.get(), st->codecpar);
            t->source = src;
            double start = st->start_time != AV_NOPTS_VALUE ? st->start_time * av_q2d(st->time_base) : 0;
            double dur = st->duration > 0 ? st->duration * av_q2d(st->time_base)
                                          : (in->duration > 0 ? double(in->duration) / AV_TIME_BASE : 0);
            CMTimeScale scale = st->time_base.num == 1 ? st->time_base.den : 600;
            t->timeRange = CMTimeRangeMake(CMTimeMakeWithSeconds(std::max(0.0, start), scale), CMTimeMakeWithSeconds(dur, scale));
            longest = std::max(longest, std::max(0.0, start) + dur);
            t->estimatedDataRate = float(st->codecpar->bit_rate);
            if (type == AVMediaTypeVideo) {
                t->naturalSize = CGSize{double(st->codecpar->width), double(st->codecpar->height)};
                AVRational fr = st->avg_frame_rate.num ? st->avg_frame_rate : st->r_frame_rate;
                t->nominalFrameRate = fr.den ? float(av_q2d(fr)) : 0;
                // The display matrix says how the picture is turned.
                size_t msize = 0;
                const uint8_t* m = av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, &msize);
                if (m && msize >= 9 * sizeof(int32_t)) {
                    const int32_t* dm = reinterpret_cast<const int32_t*>(m);
                    auto fx = [](int32_t v) { return double(v) / 65536.0; };
                    t->preferredTransform = CGAffineTransform{fx(dm[0]), fx(dm[1]), fx(dm[3]), fx(dm[4]), fx(dm[6]), fx(dm[7])};
                }
            }
            tracks.push_back(t);
        }
        if (in->duration > 0) duration = CMTimeMakeWithSeconds(double(in->duration) / AV_TIME_BASE, 600);
        else if (longest > 0) duration = CMTimeMakeWithSeconds(longest, 600);
        else if (in->pb && !(in->pb->seekable & AVIO_SEEKABLE_NORMAL)) duration = kCMTimeIndefinite;  // a live stream
        else duration = kCMTimeZero;
        if (tracks.empty()) {
            ok = false;
            error = avError(AVErrorFileFormatNotRecognized, "Cannot Open: no audio or video");
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Two threads may read the file at once; the first answer stands, so tracks keep their identity.
    if (loaded_ || failed_) {
        if (failed_ && outError) *outError = error_;
        return loaded_;
    }
    if (ok) {
        loaded_ = true;
        tracks_ = std::move(tracks);
        duration_ = duration;
    } else {
        failed_ = true;
        error_ = error;
        if (outError) *outError = error;
    }
    return ok;
}

CMTime AVURLAsset::duration() {
    if (!load()) return kCMTimeInvalid;
    std::lock_guard<std::mutex> lock(mutex_);
    return duration_;
}

std::vector<std::shared_ptr<AVAssetTrack>> AVURLAsset::tracks() {
    if (!load()) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    return tracks_;
}

bool AVURLAsset::isPlayable() { return load(); }

void AVURLAsset::loadValuesAsynchronouslyForKeys(const std::vector<std::string>&, std::function<void()> handler) {
    auto self = std::static_pointer_cast<AVURLAsset>(shared_from_this());
    std::thread([self, handler = std::move(handler)] {
        self->load();
        if (handler) handler();
    }).detach();
}

AVKeyValueStatus AVURLAsset::statusOfValueForKey(const std::string&, NSError* outError) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (cancelled_) return AVKeyValueStatus::Cancelled;
    if (loaded_) return AVKeyValueStatus::Loaded;
    if (failed_) {
        if (outError) *outError = error_;
        return AVKeyValueStatus::Failed;
    }
    return AVKeyValueStatus::Unknown;
}

// ---- compositions -------------------------------------------------------------------------

namespace {
CMTime endOf(const CMTimeRange& r) { return CMTimeRangeGetEnd(r); }
bool before(const CMTime& a, const CMTime& b) { return CMTimeCompare(a, b) < 0; }
}  // namespace

void AVMutableCompositionTrack::splitAt(const CMTime& t) {
    for (size_t i = 0; i < segments_.size(); ++i) {
        auto& s = segments_[i];
        if (before(s.targetRange.start, t) && before(t, endOf(s.targetRange))) {
            CMTime head = CMTimeSubtract(t, s.targetRange.start);
            AVCompositionTrackSegment tail = s;
            tail.targetRange = CMTimeRangeFromTimeToTime(t, endOf(s.targetRange));
            tail.sourceRange = CMTimeRangeMake(CMTimeAdd(s.sourceRange.start, head), tail.targetRange.duration);
            s.targetRange.duration = head;
            s.sourceRange.duration = head;
            segments_.insert(segments_.begin() + long(i) + 1, tail);
            return;
        }
    }
}

void AVMutableCompositionTrack::updateRange() {
    std::sort(segments_.begin(), segments_.end(),
              [](const auto& a, const auto& b) { return before(a.targetRange.start, b.targetRange.start); });
    if (segments_.empty()) {
        timeRange = kCMTimeRangeZero;
        return;
    }
    timeRange = CMTimeRangeFromTimeToTime(kCMTimeZero, endOf(segments_.back().targetRange));
}

bool AVMutableCompositionTrack::insertTimeRange(const CMTimeRange& range, const std::shared_ptr<AVAssetTrack>& ofTrack,
                                                const CMTime& atTime, NSError* outError) {
    if (!ofTrack || !CMTIMERANGE_IS_VALID(range) || !CMTIME_IS_NUMERIC(atTime)) {
        if (outError) *outError = media_internal::avError(AVErrorInvalidSourceMedia, "Operation Stopped");
        return false;
    }
    // Pieces of another composition track are flattened to their own sources.
    std::vector<AVCompositionTrackSegment> pieces;
    if (auto comp = std::dynamic_pointer_cast<AVMutableCompositionTrack>(ofTrack)) {
        for (const auto& s : comp->segments()) {
            CMTimeRange cut = CMTimeRangeGetIntersection(s.targetRange, range);
            if (CMTimeCompare(cut.duration, kCMTimeZero) <= 0) continue;
            AVCompositionTrackSegment p = s;
            CMTime skip = CMTimeSubtract(cut.start, s.targetRange.start);
            p.sourceRange = CMTimeRangeMake(CMTimeAdd(s.sourceRange.start, skip), cut.duration);
            p.targetRange = CMTimeRangeMake(CMTimeSubtract(cut.start, range.start), cut.duration);
            pieces.push_back(p);
        }
    } else {
        // The range is cut to the media the source track has.
        CMTimeRange media = ofTrack->timeRange;
        if (CMTimeCompare(media.duration, kCMTimeZero) <= 0) media = CMTimeRangeMake(kCMTimeZero, kCMTimePositiveInfinity);
        CMTimeRange cut = CMTimeRangeGetIntersection(range, media);
        if (CMTimeCompare(cut.duration, kCMTimeZero) <= 0) {
            if (outError) *outError = media_internal::avError(AVErrorInvalidSourceMedia, "Operation Stopped");
            return false;
        }
        AVCompositionTrackSegment p;
        p.sourceTrack = ofTrack;
        p.sourceRange = CMTimeRangeMake(range.start, CMTimeSubtract(endOf(cut), range.start));
        p.targetRange = CMTimeRangeMake(kCMTimeZero, p.sourceRange.duration);
        pieces.push_back(p);
    }
    if (pieces.empty()) return true;
    CMTime length = endOf(pieces.back().targetRange);
    // Media at or after the insertion point moves back by the inserted length.
    splitAt(atTime);
    for (auto& s : segments_)
        if (!before(s.targetRange.start, atTime)) s.targetRange.start = CMTimeAdd(s.targetRange.start, length);
    // An insertion past the end leaves a gap, which plays as empty media.
    for (auto& p : pieces) {
        p.targetRange.start = CMTimeAdd(p.targetRange.start, atTime);
        segments_.push_back(p);
    }
    if (naturalSize.width == 0 && mediaType == AVMediaTypeVideo) {
        naturalSize = pieces.front().sourceTrack->naturalSize;
        preferredTransform = pieces.front().sourceTrack->preferredTransform;
        nominalFrameRate = pieces.front().sourceTrack->nominalFrameRate;
    }
    updateRange();
    return true;
}

void AVMutableCompositionTrack::insertEmptyTimeRange(const CMTimeRange& range) {
    if (!CMTIMERANGE_IS_VALID(range) || CMTimeCompare(range.duration, kCMTimeZero) <= 0) return;
    splitAt(range.start);
    for (auto& s : segments_)
        if (!before(s.targetRange.start, range.start)) s.targetRange.start = CMTimeAdd(s.targetRange.start, range.duration);
    AVCompositionTrackSegment empty;
    empty.targetRange = range;
    empty.sourceRange = range;
    segments_.push_back(empty);
    updateRange();
}

void AVMutableCompositionTrack::removeTimeRange(const CMTimeRange& range) {
    if (!CMTIMERANGE_IS_VALID(range) || CMTimeCompare(range.duration, kCMTimeZero) <= 0) return;
    CMTime end = endOf(range);
    splitAt(range.start);
    splitAt(end);
    std::vector<AVCompositionTrackSegment> kept;
    for (auto& s : segments_) {
        if (!before(s.targetRange.start, range.start) && !before(end, endOf(s.targetRange))) continue;  // inside
        if (!before(s.targetRange.start, end)) s.targetRange.start = CMTimeSubtract(s.targetRange.start, range.duration);
        kept.push_back(s);
    }
    segments_ = std::move(kept);
    updateRange();
}

std::shared_ptr<AVMutableCompositionTrack> AVMutableComposition::addMutableTrackWithMediaType(const AVMediaType& type,
                                                                                           CMPersistentTrackID preferredTrackID) {
    CMPersistentTrackID id = preferredTrackID;
    auto taken = [&](CMPersistentTrackID v) {
        return std::any_of(tracks_.begin(), tracks_.end(), [&](auto& t) { return t->trackID == v; });
    };
    if (id == kCMPersistentTrackID_Invalid || taken(id)) {
        if (id != kCMPersistentTrackID_Invalid) return nullptr;  // the id is in use
        id = 1;
        while (taken(id)) ++id;
    }
    auto t = std::make_shared<AVMutableCompositionTrack>();
    t->trackID = id;
    t->mediaType = type;
    t->asset = std::static_pointer_cast<AVAsset>(weak_from_this().lock());
    tracks_.push_back(t);
    return t;
}

void AVMutableComposition::removeTrack(const std::shared_ptr<AVAssetTrack>& track) {
    tracks_.erase(std::remove_if(tracks_.begin(), tracks_.end(), [&](auto& t) { return t == track; }), tracks_.end());
}

bool AVMutableComposition::insertTimeRange(const CMTimeRange& range, const std::shared_ptr<AVAsset>& asset,
                                           const CMTime& atTime, NSError* outError) {
    if (!asset) return false;
    bool ok = true;
    for (auto& src : asset->tracks()) {
        std::shared_ptr<AVMutableCompositionTrack> dst;
        for (auto& t : tracks_)
            if (t->mediaType == src->mediaType && t->segments().empty()) dst = t;
        if (!dst) dst = addMutableTrackWithMediaType(src->mediaType, kCMPersistentTrackID_Invalid);
        ok = dst->insertTimeRange(range, src, atTime, outError) && ok;
    }
    return ok;
}

void AVMutableComposition::removeTimeRange(const CMTimeRange& range) {
    for (auto& t : tracks_) t->removeTimeRange(range);
}

CMTime AVMutableComposition::duration() {
    CMTime d = kCMTimeZero;
    for (auto& t : tracks_) d = CMTimeMaximum(d, CMTimeRangeGetEnd(t->timeRange));
    return d;
}

std::vector<std::shared_ptr<AVAssetTrack>> AVMutableComposition::tracks() {
    return std::vector<std::shared_ptr<AVAssetTrack>>(tracks_.begin(), tracks_.end());
}
