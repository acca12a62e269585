#include "platform/media/ExtAudioFile.h"

#include "platform/media/AudioFile.h"
#include "platform/media/FFmpegUtil.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace media_ff;

struct OpaqueAudioConverter {
    bool encoder = false;
    long bitRate = 0;
};

struct OpaqueExtAudioFile {
    bool writing = false;
    std::string path;
    AudioFileTypeID fileType = 0;
    AudioStreamBasicDescription fileFormat;
    AudioStreamBasicDescription clientFormat;
    bool clientSet = false;
    OpaqueAudioConverter converter;

    // Reading.
    InputPtr in;
    CodecPtr dec;
    int stream = -1;
    SwrPtr swr;
    bool demuxDone = false, decoderDone = false, swrFlushed = false;
    SInt64 lengthFrames = 0;
    SInt64 clientFramesDelivered = 0;
    std::vector<std::vector<UInt8>> fifo;  // one plane, or one per channel
    size_t fifoFrames = 0;
    int badPackets = 0;

    // Writing.
    AudioFileID pcmOut = nullptr;
    SInt64 packetPos = 0;
    OutputPtr out;
    CodecPtr enc;
    AVAudioFifo* encFifo = nullptr;
    SInt64 encPts = 0;
    bool headerWritten = false;
    // AAC in a CAF file is written here (FFmpeg's CAF muxer takes no AAC).
    FILE* caf = nullptr;
    long cafDataSizeAt = 0;
    std::vector<UInt32> cafPacketSizes;
    UInt64 cafDataBytes = 0;

    ~OpaqueExtAudioFile() {
        if (caf) std::fclose(caf);
        if (encFifo) av_audio_fifo_free(encFifo);
        if (pcmOut) AudioFileClose(pcmOut);
    }
};

namespace {

// The FFmpeg sample format of a linear PCM description (native byte order), or NONE.
AVSampleFormat sampleFormatOf(const AudioStreamBasicDescription& f) {
    if (!isLinearPCM(f)) return AV_SAMPLE_FMT_NONE;
    bool planar = f.mFormatFlags & kAudioFormatFlagIsNonInterleaved;
    AVSampleFormat s = AV_SAMPLE_FMT_NONE;
    if (f.mFormatFlags & kAudioFormatFlagIsFloat) {
        if (f.mBitsPerChannel == 32) s = AV_SAMPLE_FMT_FLT;
        else if (f.mBitsPerChannel == 64) s = AV_SAMPLE_FMT_DBL;
    } else if (f.mBitsPerChannel == 16) {
        s = AV_SAMPLE_FMT_S16;
    } else if (f.mBitsPerChannel == 32) {
        s = AV_SAMPLE_FMT_S32;
    } else if (f.mBitsPerChannel == 8) {
        s = AV_SAMPLE_FMT_U8;
    }
    if (s == AV_SAMPLE_FMT_NONE) return s;
    return planar ? av_get_planar_sample_fmt(s) : s;
}

bool validClient(const AudioStreamBasicDescription& f) {
    if (!isLinearPCM(f) || f.mSampleRate <= 0 || f.mChannelsPerFrame == 0 || f.mChannelsPerFrame > 8) return false;
    if (sampleFormatOf(f) == AV_SAMPLE_FMT_NONE || f.mFramesPerPacket != 1) return false;
    bool planar = f.mFormatFlags & kAudioFormatFlagIsNonInterleaved;
    if (planar && f.mChannelsPerFrame > 2) return false;  // AudioBufferList holds two buffers
    UInt32 perFrame = (planar ? 1 : f.mChannelsPerFrame) * f.mBitsPerChannel / 8;
    return f.mBytesPerFrame == perFrame;
}

int planeCount(const AudioStreamBasicDescription& f) {
    return (f.mFormatFlags & kAudioFormatFlagIsNonInterleaved) ? int(f.mChannelsPerFrame) : 1;
}

// Bytes of one frame in one plane.
UInt32 planeFrameBytes(const AudioStreamBasicDescription& f) {
    return (f.mFormatFlags & kAudioFormatFlagIsNonInterleaved) ? f.mBitsPerChannel / 8 : f.mBytesPerFrame;
}

void swapBytes(UInt8* p, size_t bytes, UInt32 width) {
    if (width < 2) return;
    for (size_t i = 0; i + width <= bytes; i += width) std::reverse(p + i, p + i + width);
}

bool bigEndian(const AudioStreamBasicDescription& f) {
    return (f.mFormatFlags & kAudioFormatFlagIsBigEndian) && f.mBitsPerChannel > 8;
}

AVChannelLayout layoutFor(UInt32 channels) {
    AVChannelLayout l{};
    av_channel_layout_default(&l, int(channels));
    return l;
}

// ---- reading ----------------------------------------------------------------------------

OSStatus openReader(OpaqueExtAudioFile& x) {
    x.in.reset();
    x.dec.reset();
    x.swr.reset();
    x.demuxDone = x.decoderDone = x.swrFlushed = false;
    x.fifo.clear();
    x.fifoFrames = 0;
    x.clientFramesDelivered = 0;
    x.badPackets = 0;
    int err = 0;
    x.in = openInput(x.path, &err);
    if (!x.in) return err == AVERROR(ENOENT) ? kAudio_FileNotFoundError : kAudioFileInvalidFileError;
    x.stream = av_find_best_stream(x.in.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (x.stream < 0) return kAudioFileUnsupportedFileTypeError;
    x.dec = openDecoder(x.in->streams[x.stream], &err);
    if (!x.dec) return kAudioFileUnsupportedDataFormatError;
    return noErr;
}

bool configureSwr(OpaqueExtAudioFile& x, const AVFrame* f) {
    const AudioStreamBasicDescription& c = x.clientFormat;
    AVChannelLayout outL = layoutFor(c.mChannelsPerFrame);
    AVChannelLayout inL{};   // av_channel_layout_copy frees what the destination holds
    if (f->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) av_channel_layout_default(&inL, f->ch_layout.nb_channels);
    else av_channel_layout_copy(&inL, &f->ch_layout);
    SwrContext* s = nullptr;
    int r = swr_alloc_set_opts2(&s, &outL, sampleFormatOf(c), int(c.mSampleRate), &inL, AVSampleFormat(f->format),
                                f->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&inL);
    av_channel_layout_uninit(&outL);
    if (r < 0 || !s) return false;
    x.swr.reset(s);
    if (swr_init(s) < 0) {
        x.swr.reset();
        return false;
    }
    x.fifo.assign(size_t(planeCount(c)), {});
    return true;
}

bool appendConverted(OpaqueExtAudioFile& x, const AVFrame* f) {
    const AudioStreamBasicDescription& c = x.clientFormat;
    int inCount = f ? f->nb_samples : 0;
    int cap = swr_get_out_samples(x.swr.get(), inCount) + 32;
    if (cap <= 0) return true;
    int planes = planeCount(c);
    UInt32 pfb = planeFrameBytes(c);
    std::vector<std::vector<UInt8>> tmp(size_t(planes), std::vector<UInt8>(size_t(cap) * pfb));
    std::vector<uint8_t*> ptrs(static_cast<size_t>(planes));
    for (int i = 0; i < planes; ++i) ptrs[size_t(i)] = tmp[size_t(i)].data();
    int got = swr_convert(x.swr.get(), ptrs.data(), cap, f ? const_cast<const uint8_t**>(f->extended_data) : nullptr,
                          inCount);
    if (got < 0) return false;
    for (int i = 0; i < planes; ++i) {
        auto& q = x.fifo[size_t(i)];
        UInt8* start = tmp[size_t(i)].data();
        if (bigEndian(c)) swapBytes(start, size_t(got) * pfb, c.mBitsPerChannel / 8);
        q.insert(q.end(), start, start + size_t(got) * pfb);
    }
    x.fifoFrames += size_t(got);
    return true;
}

// Decodes until at least one more converted frame is queued or the input is exhausted.
OSStatus decodeMore(OpaqueExtAudioFile& x) {
    auto frame = makeFrame();
    auto pkt = makePacket();
    while (!x.swrFlushed) {
        int r = x.decoderDone ? AVERROR_EOF : avcodec_receive_frame(x.dec.get(), frame.get());
        if (r == 0) {
            if (!x.swr && !configureSwr(x, frame.get())) return kExtAudioFileError_InvalidDataFormat;
            size_t before = x.fifoFrames;
            if (!appendConverted(x, frame.get())) return kExtAudioFileError_InvalidDataFormat;
            av_frame_unref(frame.get());
            if (x.fifoFrames > before) return noErr;
            continue;
        }
        if (r == AVERROR_EOF) {
            x.decoderDone = true;
            if (x.swr && !appendConverted(x, nullptr)) return kExtAudioFileError_InvalidDataFormat;
            x.swrFlushed = true;
            return noErr;
        }
        if (r != AVERROR(EAGAIN)) return kExtAudioFileError_InvalidDataFormat;
        if (x.demuxDone) {
            avcodec_send_packet(x.dec.get(), nullptr);
            continue;
        }
        int rr = av_read_frame(x.in.get(), pkt.get());
        if (rr < 0) {
            x.demuxDone = true;
            continue;
        }
        if (pkt->stream_index == x.stream) {
            int sr = avcodec_send_packet(x.dec.get(), pkt.get());
            // A damaged packet is skipped as players do; a stream of nothing else is an error.
            if (sr < 0 && sr != AVERROR(EAGAIN)) {
                if (++x.badPackets > 64) {
                    av_packet_unref(pkt.get());
                    return kExtAudioFileError_InvalidDataFormat;
                }
            } else {
                x.badPackets = 0;
            }
        }
        av_packet_unref(pkt.get());
    }
    return noErr;
}

SInt64 estimateLength(OpaqueExtAudioFile& x) {
    if (isLinearPCM(x.fileFormat)) {
        AudioFileID af = nullptr;
        if (AudioFileOpenURL(x.path, kAudioFileReadPermission, 0, &af) == noErr) {
            UInt64 packets = 0;
            UInt32 size = sizeof packets;
            AudioFileGetProperty(af, kAudioFilePropertyAudioDataPacketCount, &size, &packets);
            AudioFileClose(af);
            return SInt64(packets);
        }
    }
    AVStream* st = x.in->streams[x.stream];
    double secs = 0;
    if (st->duration > 0) secs = st->duration * av_q2d(st->time_base);
    else if (x.in->duration > 0) secs = double(x.in->duration) / AV_TIME_BASE;
    return SInt64(std::llround(secs * x.fileFormat.mSampleRate));
}

AudioStreamBasicDescription describeStream(const AVCodecParameters* p) {
    AudioStreamBasicDescription f;
    f.mSampleRate = p->sample_rate;
    f.mChannelsPerFrame = UInt32(p->ch_layout.nb_channels);
    auto pcm = [&](UInt32 bits, AudioFormatFlags flags) {
        f.mFormatID = kAudioFormatLinearPCM;
        f.mFormatFlags = flags | kAudioFormatFlagIsPacked;
        f.mBitsPerChannel = bits;
        f.mFramesPerPacket = 1;
        f.mBytesPerFrame = f.mBytesPerPacket = bits / 8 * f.mChannelsPerFrame;
    };
    switch (p->codec_id) {
    case AV_CODEC_ID_PCM_S16LE: pcm(16, kAudioFormatFlagIsSignedInteger); break;
    case AV_CODEC_ID_PCM_S16BE: pcm(16, kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsBigEndian); break;
    case AV_CODEC_ID_PCM_S24LE: pcm(24, kAudioFormatFlagIsSignedInteger); break;
    case AV_CODEC_ID_PCM_S24BE: pcm(24, kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsBigEndian); break;
    case AV_CODEC_ID_PCM_S32LE: pcm(32, kAudioFormatFlagIsSignedInteger); break;
    case AV_CODEC_ID_PCM_S32BE: pcm(32, kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsBigEndian); break;
    case AV_CODEC_ID_PCM_F32LE: pcm(32, kAudioFormatFlagIsFloat); break;
    case AV_CODEC_ID_PCM_F32BE: pcm(32, kAudioFormatFlagIsFloat | kAudioFormatFlagIsBigEndian); break;
    case AV_CODEC_ID_PCM_F64LE: pcm(64, kAudioFormatFlagIsFloat); break;
    case AV_CODEC_ID_PCM_U8: pcm(8, 0); break;
    case AV_CODEC_ID_PCM_S8: pcm(8, kAudioFormatFlagIsSignedInteger); break;
    case AV_CODEC_ID_MP3: f.mFormatID = kAudioFormatMPEGLayer3; f.mFramesPerPacket = 1152; break;
    case AV_CODEC_ID_AAC: f.mFormatID = kAudioFormatMPEG4AAC; f.mFormatFlags = kMPEG4Object_AAC_LC; f.mFramesPerPacket = 1024; break;
    case AV_CODEC_ID_ALAC: f.mFormatID = kAudioFormatAppleLossless; f.mFramesPerPacket = 4096; break;
    case AV_CODEC_ID_AMR_NB: f.mFormatID = kAudioFormatAMR; f.mFramesPerPacket = 160; break;
    case AV_CODEC_ID_ADPCM_IMA_QT: f.mFormatID = kAudioFormatAppleIMA4; f.mFramesPerPacket = 64; break;
    case AV_CODEC_ID_PCM_MULAW: f.mFormatID = kAudioFormatULaw; f.mFramesPerPacket = 1; break;
    case AV_CODEC_ID_PCM_ALAW: f.mFormatID = kAudioFormatALaw; f.mFramesPerPacket = 1; break;
    default: f.mFormatID = FourCC("????"); break;
    }
    return f;
}

AudioStreamBasicDescription canonicalFor(const AudioStreamBasicDescription& f) {
    AudioStreamBasicDescription c;
    c.mFormatID = kAudioFormatLinearPCM;
    c.mSampleRate = f.mSampleRate;
    c.mChannelsPerFrame = f.mChannelsPerFrame;
    c.mBitsPerChannel = 16;
    c.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    c.mFramesPerPacket = 1;
    c.mBytesPerFrame = c.mBytesPerPacket = 2 * c.mChannelsPerFrame;
    return c;
}

// ---- writing ----------------------------------------------------------------------------

const char* muxerFor(AudioFileTypeID t) {
    if (t == kAudioFileM4AType) return "ipod";
    if (t == kAudioFileMPEG4Type) return "mp4";
    if (t == kAudioFileAAC_ADTSType) return "adts";
    return nullptr;
}

void put32(std::vector<UInt8>& b, UInt32 v) {
    for (int i = 3; i >= 0; --i) b.push_back(UInt8(v >> (8 * i)));
}
void put64(std::vector<UInt8>& b, UInt64 v) {
    put32(b, UInt32(v >> 32));
    put32(b, UInt32(v));
}
void putChunkHeader(std::vector<UInt8>& b, const char* type, SInt64 size) {
    b.insert(b.end(), type, type + 4);
    put64(b, UInt64(size));
}

// The MPEG-4 elementary stream descriptor the CAF "kuki" chunk carries for AAC (after four
// bytes of version and flags, as in an "esds" box).
std::vector<UInt8> aacMagicCookie(const AVCodecContext* e) {
    std::vector<UInt8> asc(e->extradata, e->extradata + e->extradata_size);
    std::vector<UInt8> dsi{0x05, UInt8(asc.size())};
    dsi.insert(dsi.end(), asc.begin(), asc.end());
    std::vector<UInt8> dcd{0x04, UInt8(13 + dsi.size()), 0x40, 0x15, 0, 0x18, 0};  // AAC, audio stream, 6 KiB buffer
    put32(dcd, UInt32(e->bit_rate));
    put32(dcd, UInt32(e->bit_rate));
    dcd.insert(dcd.end(), dsi.begin(), dsi.end());
    std::vector<UInt8> es{0x03, UInt8(3 + dcd.size() + 3), 0, 0, 0};
    es.insert(es.end(), dcd.begin(), dcd.end());
    es.insert(es.end(), {0x06, 0x01, 0x02});
    std::vector<UInt8> cookie{0, 0, 0, 0};
    cookie.insert(cookie.end(), es.begin(), es.end());
    return cookie;
}

// "caff", "desc" (AAC), "kuki", then an open "data" chunk; sizes and "pakt" come at the end.
OSStatus startAacCaf(OpaqueExtAudioFile& x) {
    x.caf = std::fopen(x.path.c_str(), "wb");
    if (!x.caf) return kAudio_FileNotFoundError;
    const AVCodecContext* e = x.enc.get();
    std::vector<UInt8> b{'c', 'a', 'f', 'f', 0, 1, 0, 0};
    putChunkHeader(b, "desc", 32);
    double rate = e->sample_rate;
    UInt64 bits;
    std::memcpy(&bits, &rate, 8);
    put64(b, bits);
    put32(b, kAudioFormatMPEG4AAC);
    put32(b, kMPEG4Object_AAC_LC);
    put32(b, 0);     // bytes per packet: variable
    put32(b, 1024);  // frames per packet
    put32(b, UInt32(e->ch_layout.nb_channels));
    put32(b, 0);     // bits per channel: compressed
    auto cookie = aacMagicCookie(e);
    putChunkHeader(b, "kuki", SInt64(cookie.size()));
    b.insert(b.end(), cookie.begin(), cookie.end());
    x.cafDataSizeAt = long(b.size()) + 4;
    putChunkHeader(b, "data", -1);
    put32(b, 0);  // edit count
    if (std::fwrite(b.data(), 1, b.size(), x.caf) != b.size()) return kAudioFileUnspecifiedError;
    return noErr;
}

OSStatus finishAacCaf(OpaqueExtAudioFile& x) {
    std::vector<UInt8> pakt;
    put64(pakt, x.cafPacketSizes.size());
    auto priming = SInt64(x.enc->initial_padding);
    auto valid = SInt64(x.encPts);
    put64(pakt, UInt64(valid));
    put32(pakt, UInt32(priming));
    put32(pakt, UInt32(std::max<SInt64>(0, SInt64(x.cafPacketSizes.size()) * 1024 - priming - valid)));
    for (UInt32 size : x.cafPacketSizes) {
        // Variable-length: seven bits a byte, most significant first, high bit "more follows".
        UInt8 tmp[5];
        int n = 0;
        do {
            tmp[n++] = UInt8(size & 0x7F);
            size >>= 7;
        } while (size);
        for (int i = n - 1; i >= 0; --i) pakt.push_back(UInt8(tmp[i] | (i ? 0x80 : 0)));
    }
    std::vector<UInt8> b;
    putChunkHeader(b, "pakt", SInt64(pakt.size()));
    b.insert(b.end(), pakt.begin(), pakt.end());
    bool ok = std::fwrite(b.data(), 1, b.size(), x.caf) == b.size();
    std::vector<UInt8> size;
    put64(size, x.cafDataBytes + 4);
    ok = ok && std::fseek(x.caf, x.cafDataSizeAt, SEEK_SET) == 0 && std::fwrite(size.data(), 1, 8, x.caf) == 8;
    ok = std::fclose(x.caf) == 0 && ok;
    x.caf = nullptr;
    return ok ? noErr : kAudioFileUnspecifiedError;
}

OSStatus openEncoder(OpaqueExtAudioFile& x, UInt32 flags) {
    const char* muxer = muxerFor(x.fileType);
    bool caf = x.fileType == kAudioFileCAFType;
    if (!muxer && !caf) return kAudioFileUnsupportedDataFormatError;
    quietLogs();
    const AudioStreamBasicDescription& f = x.fileFormat;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) return kExtAudioFileError_CodecUnavailableInputNotConsumed;
    if (!(flags & 1 /* kAudioFileFlags_EraseFile */) && ::access(x.path.c_str(), F_OK) == 0)
        return kAudioFilePermissionsError;
    AVFormatContext* oc = nullptr;
    if (!caf) {
        if (avformat_alloc_output_context2(&oc, nullptr, muxer, x.path.c_str()) < 0 || !oc)
            return kAudioFileUnsupportedFileTypeError;
        x.out.reset(oc);
    }
    x.enc.reset(avcodec_alloc_context3(codec));
    AVCodecContext* e = x.enc.get();
    e->sample_fmt = AV_SAMPLE_FMT_FLTP;
    e->sample_rate = int(f.mSampleRate);
    e->ch_layout = layoutFor(f.mChannelsPerFrame);
    e->bit_rate = x.converter.bitRate > 0 ? x.converter.bitRate
                                          : std::min<long>(64000L * f.mChannelsPerFrame, long(f.mSampleRate * 3 * f.mChannelsPerFrame));
    e->time_base = AVRational{1, e->sample_rate};
    e->thread_count = 1;
    if (caf || (oc->oformat->flags & AVFMT_GLOBALHEADER)) e->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(e, codec, nullptr) < 0) return kAudioFileUnsupportedDataFormatError;
    if (caf) {
        if (OSStatus s = startAacCaf(x); s != noErr) return s;
        x.headerWritten = true;
        x.encFifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, int(f.mChannelsPerFrame), 4096);
        x.converter.encoder = true;
        return noErr;
    }
    AVStream* st = avformat_new_stream(oc, nullptr);
    if (!st) return kAudio_MemFullError;
    avcodec_parameters_from_context(st->codecpar, e);
    st->time_base = e->time_base;
    if (avio_open(&oc->pb, x.path.c_str(), AVIO_FLAG_WRITE) < 0) return kAudio_FileNotFoundError;
    AVDictionary* opts = nullptr;
    if (x.fileType != kAudioFileAAC_ADTSType) av_dict_set(&opts, "movflags", "+faststart", 0);
    int r = avformat_write_header(oc, &opts);
    av_dict_free(&opts);
    if (r < 0) return kAudioFileUnspecifiedError;
    x.headerWritten = true;
    x.encFifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, int(f.mChannelsPerFrame), 4096);
    x.converter.encoder = true;
    return noErr;
}

OSStatus drainEncoder(OpaqueExtAudioFile& x) {
    auto pkt = makePacket();
    for (;;) {
        int r = avcodec_receive_packet(x.enc.get(), pkt.get());
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return noErr;
        if (r < 0) return kAudioFileUnspecifiedError;
        if (x.caf) {
            bool ok = std::fwrite(pkt->data, 1, size_t(pkt->size), x.caf) == size_t(pkt->size);
            x.cafPacketSizes.push_back(UInt32(pkt->size));
            x.cafDataBytes += UInt64(pkt->size);
            av_packet_unref(pkt.get());
            if (!ok) return kAudioFileUnspecifiedError;
            continue;
        }
        pkt->stream_index = 0;
        av_packet_rescale_ts(pkt.get(), x.enc->time_base, x.out->streams[0]->time_base);
        if (av_interleaved_write_frame(x.out.get(), pkt.get()) < 0) return kAudioFileUnspecifiedError;
    }
}

OSStatus encodeFromFifo(OpaqueExtAudioFile& x, bool final) {
    int fs = x.enc->frame_size > 0 ? x.enc->frame_size : 1024;
    while (av_audio_fifo_size(x.encFifo) >= fs || (final && av_audio_fifo_size(x.encFifo) > 0)) {
        int n = std::min(fs, av_audio_fifo_size(x.encFifo));
        auto frame = makeFrame();
        frame->nb_samples = n;
        frame->format = AV_SAMPLE_FMT_FLTP;
        frame->sample_rate = x.enc->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &x.enc->ch_layout);
        if (av_frame_get_buffer(frame.get(), 0) < 0) return kAudio_MemFullError;
        av_audio_fifo_read(x.encFifo, reinterpret_cast<void**>(frame->data), n);
        frame->pts = x.encPts;
        x.encPts += n;
        if (avcodec_send_frame(x.enc.get(), frame.get()) < 0) return kAudioFileUnspecifiedError;
        if (OSStatus s = drainEncoder(x); s != noErr) return s;
    }
    return noErr;
}

bool ensureWriteSwr(OpaqueExtAudioFile& x, AVSampleFormat outFmt, UInt32 outCh, double outRate) {
    if (x.swr) return true;
    const AudioStreamBasicDescription& c = x.clientFormat;
    AVChannelLayout inL = layoutFor(c.mChannelsPerFrame), outL = layoutFor(outCh);
    SwrContext* s = nullptr;
    int r = swr_alloc_set_opts2(&s, &outL, outFmt, int(outRate), &inL, sampleFormatOf(c), int(c.mSampleRate), 0, nullptr);
    av_channel_layout_uninit(&inL);
    av_channel_layout_uninit(&outL);
    if (r < 0 || !s) return false;
    x.swr.reset(s);
    return swr_init(s) >= 0;
}

// Converts `frames` client frames (or flushes when `data` is null) into the file.
OSStatus writeConverted(OpaqueExtAudioFile& x, UInt32 frames, const AudioBufferList* data) {
    const AudioStreamBasicDescription& c = x.clientFormat;
    const AudioStreamBasicDescription& f = x.fileFormat;
    bool aac = !isLinearPCM(f);
    AVSampleFormat outFmt = aac ? AV_SAMPLE_FMT_FLTP : sampleFormatOf(f);
    if (outFmt == AV_SAMPLE_FMT_NONE) return kExtAudioFileError_InvalidDataFormat;
    if (!ensureWriteSwr(x, outFmt, f.mChannelsPerFrame, f.mSampleRate)) return kExtAudioFileError_InvalidDataFormat;
    // Client data, swapped to native order when the client format is big-endian.
    int inPlanes = planeCount(c);
    std::vector<std::vector<UInt8>> inCopy;
    std::vector<const uint8_t*> inPtrs(size_t(inPlanes), nullptr);
    if (data) {
        if (int(data->mNumberBuffers) < inPlanes) return kAudio_ParamError;
        for (int i = 0; i < inPlanes; ++i) {
            const auto& b = data->mBuffers[i];
            size_t need = size_t(frames) * planeFrameBytes(c);
            if (b.mDataByteSize < need || !b.mData) return kAudio_ParamError;
            if (bigEndian(c)) {
                inCopy.emplace_back(static_cast<UInt8*>(b.mData), static_cast<UInt8*>(b.mData) + need);
                swapBytes(inCopy.back().data(), need, c.mBitsPerChannel / 8);
                inPtrs[size_t(i)] = inCopy.back().data();
            } else {
                inPtrs[size_t(i)] = static_cast<const uint8_t*>(b.mData);
            }
        }
    }
    int cap = swr_get_out_samples(x.swr.get(), data ? int(frames) : 0) + 32;
    int outPlanes = av_sample_fmt_is_planar(outFmt) ? int(f.mChannelsPerFrame) : 1;
    int bps = av_get_bytes_per_sample(outFmt) * (outPlanes == 1 ? int(f.mChannelsPerFrame) : 1);
    std::vector<std::vector<UInt8>> outBuf(size_t(outPlanes), std::vector<UInt8>(size_t(cap) * size_t(bps)));
    std::vector<uint8_t*> outPtrs(static_cast<size_t>(outPlanes));
    for (int i = 0; i < outPlanes; ++i) outPtrs[size_t(i)] = outBuf[size_t(i)].data();
    int got = swr_convert(x.swr.get(), outPtrs.data(), cap, data ? inPtrs.data() : nullptr, data ? int(frames) : 0);
    if (got < 0) return kExtAudioFileError_InvalidDataFormat;
    if (got == 0) return noErr;
    if (aac) {
        if (av_audio_fifo_write(x.encFifo, reinterpret_cast<void**>(outPtrs.data()), got) < got) return kAudio_MemFullError;
        return encodeFromFifo(x, false);
    }
    if (bigEndian(f)) swapBytes(outBuf[0].data(), size_t(got) * size_t(bps), f.mBitsPerChannel / 8);
    UInt32 n = UInt32(got);
    OSStatus s = AudioFileWritePackets(x.pcmOut, false, n * f.mBytesPerPacket, nullptr, x.packetPos, &n, outBuf[0].data());
    if (s != noErr) return s;
    x.packetPos += n;
    return noErr;
}

bool sameSampleLayout(const AudioStreamBasicDescription& a, const AudioStreamBasicDescription& b) {
    return a.mSampleRate == b.mSampleRate && a.mChannelsPerFrame == b.mChannelsPerFrame &&
           a.mBitsPerChannel == b.mBitsPerChannel && a.mBytesPerFrame == b.mBytesPerFrame &&
           (a.mFormatFlags & (kAudioFormatFlagIsFloat | kAudioFormatFlagIsBigEndian | kAudioFormatFlagIsNonInterleaved |
                              kAudioFormatFlagIsSignedInteger)) ==
               (b.mFormatFlags & (kAudioFormatFlagIsFloat | kAudioFormatFlagIsBigEndian | kAudioFormatFlagIsNonInterleaved |
                                  kAudioFormatFlagIsSignedInteger));
}

}  // namespace

// ---- public functions -------------------------------------------------------------------

OSStatus ExtAudioFileOpenURL(const std::string& url, ExtAudioFileRef* outExtAudioFile) {
    if (!outExtAudioFile || url.empty()) return kAudio_ParamError;
    *outExtAudioFile = nullptr;
    auto x = std::make_unique<OpaqueExtAudioFile>();
    x->path = AudioFilePathFromURL(url);
    struct stat st {};
    if (::stat(x->path.c_str(), &st) != 0) return kAudio_FileNotFoundError;
    if (OSStatus s = openReader(*x); s != noErr) return s;
    x->fileFormat = describeStream(x->in->streams[x->stream]->codecpar);
    if (x->fileFormat.mSampleRate <= 0 || x->fileFormat.mChannelsPerFrame == 0) return kAudioFileInvalidFileError;
    x->lengthFrames = estimateLength(*x);
    x->clientFormat = isLinearPCM(x->fileFormat) && validClient(x->fileFormat) ? x->fileFormat : canonicalFor(x->fileFormat);
    *outExtAudioFile = x.release();
    return noErr;
}

OSStatus ExtAudioFileCreateWithURL(const std::string& url, AudioFileTypeID fileType, const AudioStreamBasicDescription* desc,
                                   const void*, UInt32 flags, ExtAudioFileRef* outExtAudioFile) {
    if (!outExtAudioFile || !desc || url.empty()) return kAudio_ParamError;
    *outExtAudioFile = nullptr;
    auto x = std::make_unique<OpaqueExtAudioFile>();
    x->writing = true;
    x->path = AudioFilePathFromURL(url);
    x->fileType = fileType;
    x->fileFormat = *desc;
    if (isLinearPCM(*desc)) {
        if (OSStatus s = AudioFileCreateWithURL(x->path, fileType, desc, flags, &x->pcmOut); s != noErr) return s;
        x->clientFormat = *desc;
    } else if (desc->mFormatID == kAudioFormatMPEG4AAC) {
        if (desc->mSampleRate <= 0 || desc->mChannelsPerFrame == 0 || desc->mChannelsPerFrame > 2)
            return kAudioFileUnsupportedDataFormatError;
        x->fileFormat.mFramesPerPacket = 1024;
        if (OSStatus s = openEncoder(*x, flags); s != noErr) {
            x->out.reset();
            ::unlink(x->path.c_str());
            return s;
        }
        x->clientFormat = canonicalFor(*desc);
    } else {
        return kAudioFileUnsupportedDataFormatError;
    }
    *outExtAudioFile = x.release();
    return noErr;
}

OSStatus ExtAudioFileDispose(ExtAudioFileRef file) {
    if (!file) return kAudio_ParamError;
    std::unique_ptr<OpaqueExtAudioFile> x(file);
    OSStatus s = noErr;
    if (x->writing) {
        if (x->swr) s = writeConverted(*x, 0, nullptr);  // the resampler's tail
        if (x->enc && x->headerWritten) {
            if (s == noErr) s = encodeFromFifo(*x, true);
            avcodec_send_frame(x->enc.get(), nullptr);
            OSStatus d = drainEncoder(*x);
            if (s == noErr) s = d;
            if (x->caf) {
                OSStatus c = finishAacCaf(*x);
                if (s == noErr) s = c;
            } else if (av_write_trailer(x->out.get()) < 0 && s == noErr) {
                s = kAudioFileUnspecifiedError;
            }
        }
        if (x->pcmOut) {
            OSStatus c = AudioFileClose(x->pcmOut);
            x->pcmOut = nullptr;
            if (s == noErr) s = c;
        }
    }
    return s;
}

OSStatus ExtAudioFileGetPropertyInfo(ExtAudioFileRef file, ExtAudioFilePropertyID property, UInt32* outSize, Boolean* outWritable) {
    if (!file) return kAudio_ParamError;
    UInt32 size = 0;
    bool writable = false;
    switch (property) {
    case kExtAudioFileProperty_FileDataFormat: size = sizeof(AudioStreamBasicDescription); break;
    case kExtAudioFileProperty_ClientDataFormat: size = sizeof(AudioStreamBasicDescription); writable = true; break;
    case kExtAudioFileProperty_FileLengthFrames: size = sizeof(SInt64); break;
    case kExtAudioFileProperty_AudioConverter: size = sizeof(AudioConverterRef); break;
    case kExtAudioFileProperty_CodecManufacturer: size = sizeof(UInt32); writable = true; break;
    default: return kExtAudioFileError_InvalidProperty;
    }
    if (outSize) *outSize = size;
    if (outWritable) *outWritable = writable;
    return noErr;
}

OSStatus ExtAudioFileGetProperty(ExtAudioFileRef file, ExtAudioFilePropertyID property, UInt32* ioSize, void* out) {
    if (!file || !ioSize || !out) return kAudio_ParamError;
    UInt32 need = 0;
    if (OSStatus s = ExtAudioFileGetPropertyInfo(file, property, &need, nullptr); s != noErr) return s;
    if (*ioSize < need) return kExtAudioFileError_InvalidPropertySize;
    auto put = [&](auto v) { std::memcpy(out, &v, sizeof v); *ioSize = sizeof v; };
    switch (property) {
    case kExtAudioFileProperty_FileDataFormat: put(file->fileFormat); break;
    case kExtAudioFileProperty_ClientDataFormat: put(file->clientFormat); break;
    case kExtAudioFileProperty_FileLengthFrames: put(SInt64(file->writing ? file->packetPos : file->lengthFrames)); break;
    case kExtAudioFileProperty_AudioConverter: put(static_cast<AudioConverterRef>(&file->converter)); break;
    case kExtAudioFileProperty_CodecManufacturer: put(kAppleSoftwareAudioCodecManufacturer); break;
    default: return kExtAudioFileError_InvalidProperty;
    }
    return noErr;
}

OSStatus ExtAudioFileSetProperty(ExtAudioFileRef file, ExtAudioFilePropertyID property, UInt32 size, const void* data) {
    if (!file || !data) return kAudio_ParamError;
    if (property == kExtAudioFileProperty_CodecManufacturer) return noErr;  // one software codec serves
    if (property != kExtAudioFileProperty_ClientDataFormat) return kExtAudioFileError_InvalidProperty;
    if (size < sizeof(AudioStreamBasicDescription)) return kExtAudioFileError_InvalidPropertySize;
    AudioStreamBasicDescription c;
    std::memcpy(&c, data, sizeof c);
    if (!isLinearPCM(c)) return kExtAudioFileError_NonPCMClientFormat;
    if (!validClient(c)) return kExtAudioFileError_InvalidDataFormat;
    if (file->writing && (file->packetPos > 0 || file->encPts > 0)) return kExtAudioFileError_InvalidOperationOrder;
    file->clientFormat = c;
    file->clientSet = true;
    file->swr.reset();
    if (!file->writing) {
        // Frames already converted were in the old format: start over at the same place.
        SInt64 pos = 0;
        ExtAudioFileTell(file, &pos);
        return ExtAudioFileSeek(file, pos);
    }
    return noErr;
}

OSStatus ExtAudioFileRead(ExtAudioFileRef file, UInt32* ioNumberFrames, AudioBufferList* ioData) {
    if (!file || !ioNumberFrames || !ioData) return kAudio_ParamError;
    if (file->writing) return kExtAudioFileError_InvalidOperationOrder;
    const AudioStreamBasicDescription& c = file->clientFormat;
    int planes = planeCount(c);
    if (int(ioData->mNumberBuffers) < planes) return kAudio_ParamError;
    UInt32 pfb = planeFrameBytes(c);
    UInt32 want = *ioNumberFrames;
    for (int i = 0; i < planes; ++i) {
        if (!ioData->mBuffers[i].mData) return kAudio_ParamError;
        want = std::min(want, ioData->mBuffers[i].mDataByteSize / pfb);
    }
    while (file->fifoFrames < want && !file->swrFlushed) {
        if (OSStatus s = decodeMore(*file); s != noErr) {
            *ioNumberFrames = 0;
            return s;
        }
    }
    UInt32 n = UInt32(std::min<size_t>(want, file->fifoFrames));
    for (int i = 0; i < planes; ++i) {
        if (n) {
            auto& q = file->fifo[size_t(i)];
            std::memcpy(ioData->mBuffers[i].mData, q.data(), size_t(n) * pfb);
            q.erase(q.begin(), q.begin() + std::ptrdiff_t(size_t(n) * pfb));
        }
        ioData->mBuffers[i].mDataByteSize = n * pfb;
        ioData->mBuffers[i].mNumberChannels = planes == 1 ? c.mChannelsPerFrame : 1;
    }
    file->fifoFrames -= n;
    file->clientFramesDelivered += n;
    *ioNumberFrames = n;
    return noErr;
}

OSStatus ExtAudioFileWrite(ExtAudioFileRef file, UInt32 numberFrames, const AudioBufferList* ioData) {
    if (!file || !ioData) return kAudio_ParamError;
    if (!file->writing) return kExtAudioFileError_InvalidOperationOrder;
    if (numberFrames == 0) return noErr;
    const AudioStreamBasicDescription& c = file->clientFormat;
    const AudioStreamBasicDescription& f = file->fileFormat;
    if (isLinearPCM(f) && sameSampleLayout(c, f)) {
        if (ioData->mBuffers[0].mDataByteSize < numberFrames * f.mBytesPerPacket || !ioData->mBuffers[0].mData)
            return kAudio_ParamError;
        UInt32 n = numberFrames;
        OSStatus s = AudioFileWritePackets(file->pcmOut, false, n * f.mBytesPerPacket, nullptr, file->packetPos, &n,
                                           ioData->mBuffers[0].mData);
        if (s == noErr) file->packetPos += n;
        return s;
    }
    return writeConverted(*file, numberFrames, ioData);
}

OSStatus ExtAudioFileSeek(ExtAudioFileRef file, SInt64 frameOffset) {
    if (!file) return kAudio_ParamError;
    if (file->writing || frameOffset < 0) return kExtAudioFileError_InvalidSeek;
    // Restart the decoder and skip to the frame: exact for every codec, and seeks are rare.
    AudioStreamBasicDescription client = file->clientFormat;
    if (OSStatus s = openReader(*file); s != noErr) return s;
    file->clientFormat = client;
    SInt64 target = SInt64(std::llround(double(frameOffset) * client.mSampleRate / file->fileFormat.mSampleRate));
    // The frames before the target are dropped as they are decoded: a seek far into a long
    // file holds one packet's frames at a time, never everything up to the target.
    const UInt32 pfb = planeFrameBytes(client);
    SInt64 dropped = 0;
    while (dropped < target) {
        if (file->fifoFrames == 0) {
            if (file->swrFlushed) break;
            if (OSStatus s = decodeMore(*file); s != noErr) return s;
            continue;
        }
        const size_t drop = size_t(std::min<SInt64>(target - dropped, SInt64(file->fifoFrames)));
        for (auto& q : file->fifo) q.erase(q.begin(), q.begin() + std::ptrdiff_t(drop * pfb));
        file->fifoFrames -= drop;
        dropped += SInt64(drop);
    }
    file->clientFramesDelivered = dropped;
    return noErr;
}

OSStatus ExtAudioFileTell(ExtAudioFileRef file, SInt64* outFrameOffset) {
    if (!file || !outFrameOffset) return kAudio_ParamError;
    if (file->writing) {
        *outFrameOffset = file->packetPos;
        return noErr;
    }
    *outFrameOffset = SInt64(std::llround(double(file->clientFramesDelivered) * file->fileFormat.mSampleRate /
                                          file->clientFormat.mSampleRate));
    return noErr;
}

OSStatus AudioConverterGetProperty(AudioConverterRef converter, AudioConverterPropertyID property, UInt32* ioSize, void* outData) {
    if (!converter || !ioSize || !outData) return kAudio_ParamError;
    if (property == kAudioConverterPropertyCanResumeFromInterruption) {
        // The software codec keeps its state across an interruption.
        if (*ioSize < sizeof(UInt32)) return kAudioConverterErr_PropertyNotSupported;
        UInt32 yes = 1;
        std::memcpy(outData, &yes, sizeof yes);
        *ioSize = sizeof yes;
        return noErr;
    }
    if (property == kAudioConverterEncodeBitRate) {
        UInt32 v = UInt32(converter->bitRate);
        std::memcpy(outData, &v, sizeof v);
        *ioSize = sizeof v;
        return noErr;
    }
    return kAudioConverterErr_PropertyNotSupported;
}

OSStatus AudioConverterSetProperty(AudioConverterRef converter, AudioConverterPropertyID property, UInt32 size, const void* data) {
    if (!converter || !data) return kAudio_ParamError;
    if (property == kAudioConverterEncodeBitRate && size >= sizeof(UInt32)) {
        UInt32 v;
        std::memcpy(&v, data, sizeof v);
        converter->bitRate = long(v);
        return noErr;
    }
    return kAudioConverterErr_PropertyNotSupported;
}

namespace {
std::vector<AudioClassDescription> codecsFor(AudioFormatPropertyID property, UInt32 formatID) {
    bool enc = property == kAudioFormatProperty_Encoders;
    UInt32 type = enc ? kAudioEncoderComponentType : kAudioDecoderComponentType;
    AVCodecID id = AV_CODEC_ID_NONE;
    if (formatID == kAudioFormatMPEG4AAC) id = AV_CODEC_ID_AAC;
    else if (formatID == kAudioFormatMPEGLayer3) id = AV_CODEC_ID_MP3;
    else if (formatID == kAudioFormatAppleLossless) id = AV_CODEC_ID_ALAC;
    else if (formatID == kAudioFormatAMR) id = AV_CODEC_ID_AMR_NB;
    else if (formatID == kAudioFormatAppleIMA4) id = AV_CODEC_ID_ADPCM_IMA_QT;
    else if (formatID == kAudioFormatLinearPCM) return {AudioClassDescription{type, formatID, kAppleSoftwareAudioCodecManufacturer}};
    if (id == AV_CODEC_ID_NONE) return {};
    const AVCodec* c = enc ? avcodec_find_encoder(id) : avcodec_find_decoder(id);
    if (!c) return {};
    return {AudioClassDescription{type, formatID, kAppleSoftwareAudioCodecManufacturer}};
}
}  // namespace

OSStatus AudioFormatGetPropertyInfo(AudioFormatPropertyID property, UInt32 specifierSize, const void* specifier,
                                    UInt32* outPropertyDataSize) {
    if (!outPropertyDataSize) return kAudio_ParamError;
    if (property == kAudioFormatProperty_FormatInfo) {
        *outPropertyDataSize = sizeof(AudioStreamBasicDescription);
        return noErr;
    }
    if (property == kAudioFormatProperty_Encoders || property == kAudioFormatProperty_Decoders) {
        if (!specifier || specifierSize < sizeof(UInt32)) return kAudio_ParamError;
        UInt32 id;
        std::memcpy(&id, specifier, sizeof id);
        *outPropertyDataSize = UInt32(codecsFor(property, id).size() * sizeof(AudioClassDescription));
        return noErr;
    }
    return kAudioFormatUnsupportedPropertyError;
}

OSStatus AudioFormatGetProperty(AudioFormatPropertyID property, UInt32 specifierSize, const void* specifier,
                                UInt32* ioPropertyDataSize, void* outPropertyData) {
    if (!ioPropertyDataSize || !outPropertyData) return kAudio_ParamError;
    if (property == kAudioFormatProperty_FormatInfo) {
        if (*ioPropertyDataSize < sizeof(AudioStreamBasicDescription)) return kAudio_ParamError;
        AudioStreamBasicDescription f;
        std::memcpy(&f, outPropertyData, sizeof f);
        if (f.mFormatID == kAudioFormatMPEG4AAC) {
            f.mFramesPerPacket = 1024;
            f.mBytesPerPacket = 0;
            f.mBytesPerFrame = 0;
            f.mBitsPerChannel = 0;
            if (!f.mFormatFlags) f.mFormatFlags = kMPEG4Object_AAC_LC;
        } else if (f.mFormatID == kAudioFormatLinearPCM) {
            if (!f.mFramesPerPacket) f.mFramesPerPacket = 1;
            if (!f.mBytesPerFrame) f.mBytesPerFrame = f.mBitsPerChannel / 8 * f.mChannelsPerFrame;
            if (!f.mBytesPerPacket) f.mBytesPerPacket = f.mBytesPerFrame;
        } else if (f.mFormatID == kAudioFormatMPEGLayer3) {
            f.mFramesPerPacket = 1152;
        } else {
            return kAudioFormatUnsupportedDataFormatError;
        }
        std::memcpy(outPropertyData, &f, sizeof f);
        *ioPropertyDataSize = sizeof f;
        return noErr;
    }
    if (property == kAudioFormatProperty_Encoders || property == kAudioFormatProperty_Decoders) {
        if (!specifier || specifierSize < sizeof(UInt32)) return kAudio_ParamError;
        UInt32 id;
        std::memcpy(&id, specifier, sizeof id);
        auto list = codecsFor(property, id);
        UInt32 n = std::min<UInt32>(UInt32(list.size()), *ioPropertyDataSize / sizeof(AudioClassDescription));
        std::memcpy(outPropertyData, list.data(), n * sizeof(AudioClassDescription));
        *ioPropertyDataSize = n * sizeof(AudioClassDescription);
        return noErr;
    }
    return kAudioFormatUnsupportedPropertyError;
}
