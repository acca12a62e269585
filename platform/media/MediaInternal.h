#pragma once
// Internal to platform/media: what the asset, player, export and image code share about
// the file streams behind tracks. Includes FFmpeg; never included by public headers.
#include "platform/media/AVAsset.h"
#include "platform/media/FFmpegUtil.h"

#include <memory>
#include <string>

class AVAssetResourceLoader;

struct AVAssetTrackSource {
    std::string url;
    std::weak_ptr<AVAssetResourceLoader> loader;  // custom schemes
    int streamIndex = -1;
    AVRational timeBase{1, 1};
    std::shared_ptr<AVCodecParameters> codecpar;
};

namespace media_internal {

bool isCustomScheme(const std::string& url);

// An opened demuxer for a source URL; custom schemes read through the resource loader.
struct OpenedInput {
    std::shared_ptr<void> io;  // the custom reader; declared first so it outlives the input
    media_ff::InputPtr input;
};
OpenedInput openSource(const std::string& url, const std::weak_ptr<AVAssetResourceLoader>& loader, int* err);
// Wakes every read waiting for a resource loader's answer as cancelled (the process ends).
void cancelAllResourceReads();

CMTime toCMTime(int64_t ts, AVRational tb);
int64_t fromCMTime(const CMTime& t, AVRational tb);

NSError avError(long code, const std::string& description);

// A stream of `out` that carries `from`'s packets unchanged (its parameters and time base).
AVStream* addCopiedStream(AVFormatContext* out, const AVStream* from);
// Opens `path` for `out` and writes the header, with the index at the front of the file.
bool openOutputAndWriteHeader(AVFormatContext* out, const std::string& path);
// The H.264 encoder (libx264 when present), or nullptr.
const AVCodec* findH264Encoder();
// Opens `encoder` (its size, format and times set by the caller) at the "veryfast" preset and
// the given quality, and adds the stream it writes to `out`; nullptr when it cannot be opened.
AVStream* openH264Stream(AVCodecContext* encoder, const AVCodec* codec, AVFormatContext* out, int crf);
// Writes every packet the encoder has ready into `stream` of `out`; false when writing fails.
bool writeEncodedPackets(AVCodecContext* encoder, AVFormatContext* out, AVStream* stream);

}  // namespace media_internal

struct VideoFrame;

namespace media_internal {

// Decodes pictures of one video track: the picture shown at a time (the last one whose time
// is at or before it), converted to RGBA. Not thread-safe; one per user.
class VideoDecoder {
public:
    explicit VideoDecoder(std::shared_ptr<const AVAssetTrackSource> source);
    ~VideoDecoder();
    bool open(int* err = nullptr);
    // The picture at `seconds`; nullptr when there is none (or on a decoding error). Asked
    // again while the same picture shows, the same converted picture comes back.
    std::shared_ptr<const VideoFrame> frameAt(double seconds, double* actualSeconds = nullptr);
    // Presentation times (seconds) of the key frames, read from the packets.
    std::vector<double> keyFrameTimes();

private:
    bool decodeNext(AVFrame* out);
    std::shared_ptr<VideoFrame> toRGBA(const AVFrame* f);
    std::shared_ptr<const AVAssetTrackSource> source_;
    OpenedInput in_;
    media_ff::CodecPtr dec_;
    media_ff::SwsPtr sws_;
    media_ff::FramePtr last_, pending_;
    double lastTime_ = -1, pendingTime_ = -1;
    // `last_` converted to RGBA; reset whenever `last_` changes.
    std::shared_ptr<const VideoFrame> lastPicture_;
    bool eof_ = false;
};

}  // namespace media_internal
