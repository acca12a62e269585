#include "platform/media/AudioFile.h"

#include "platform/core/URL.h"
#include "platform/media/FFmpegUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace media_ff;

struct OpaqueAudioFileID {
    int fd = -1;
    bool writable = false;
    AudioFileTypeID type = 0;
    AudioStreamBasicDescription format;
    SInt64 dataOffset = 0;   // file offset of the first packet
    SInt64 dataBytes = 0;    // audio bytes held (PCM)
    bool headerDirty = false;
    // Compressed files: the coded packets, read once at open.
    bool compressed = false;
    std::vector<std::vector<UInt8>> packets;
    UInt32 maxPacketSize = 0;
    double duration = 0;
};

namespace {

// ---- byte helpers -------------------------------------------------------------------------
void putBE16(UInt8* p, UInt32 v) { p[0] = UInt8(v >> 8); p[1] = UInt8(v); }
void putBE32(UInt8* p, UInt32 v) { for (int i = 0; i < 4; ++i) p[i] = UInt8(v >> (24 - 8 * i)); }
void putBE64(UInt8* p, UInt64 v) { for (int i = 0; i < 8; ++i) p[i] = UInt8(v >> (56 - 8 * i)); }
void putLE16(UInt8* p, UInt32 v) { p[0] = UInt8(v); p[1] = UInt8(v >> 8); }
void putLE32(UInt8* p, UInt32 v) { for (int i = 0; i < 4; ++i) p[i] = UInt8(v >> (8 * i)); }
UInt32 getBE16(const UInt8* p) { return (UInt32(p[0]) << 8) | p[1]; }
UInt32 getBE32(const UInt8* p) { return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | p[3]; }
UInt64 getBE64(const UInt8* p) { return (UInt64(getBE32(p)) << 32) | getBE32(p + 4); }
UInt32 getLE16(const UInt8* p) { return UInt32(p[0]) | (UInt32(p[1]) << 8); }
UInt32 getLE32(const UInt8* p) { return UInt32(p[0]) | (UInt32(p[1]) << 8) | (UInt32(p[2]) << 16) | (UInt32(p[3]) << 24); }

void putDoubleBE(UInt8* p, double d) {
    UInt64 bits;
    std::memcpy(&bits, &d, 8);
    putBE64(p, bits);
}
double getDoubleBE(const UInt8* p) {
    UInt64 bits = getBE64(p);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// 80-bit IEEE extended, as AIFF stores its sample rate.
void putExtended(UInt8* out, double v) {
    std::memset(out, 0, 10);
    if (v <= 0 || !std::isfinite(v)) return;
    int exp = 0;
    double fm = std::frexp(v, &exp);  // v = fm * 2^exp, fm in [0.5, 1)
    UInt32 biased = UInt32(exp + 16382);
    UInt64 mant = static_cast<UInt64>(std::ldexp(fm, 64));
    out[0] = UInt8((biased >> 8) & 0x7f);
    out[1] = UInt8(biased);
    putBE64(out + 2, mant);
}
double getExtended(const UInt8* in) {
    int exp = ((in[0] & 0x7f) << 8) | in[1];
    UInt64 mant = getBE64(in + 2);
    if (exp == 0 && mant == 0) return 0;
    double v = std::ldexp(static_cast<double>(mant), exp - 16383 - 63);
    return (in[0] & 0x80) ? -v : v;
}

bool writeAll(int fd, const void* data, size_t n, off_t at) {
    const UInt8* p = static_cast<const UInt8*>(data);
    while (n > 0) {
        ssize_t w = ::pwrite(fd, p, n, at);
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
        at += w;
    }
    return true;
}
ssize_t readUpTo(int fd, void* data, size_t n, off_t at) {
    UInt8* p = static_cast<UInt8*>(data);
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd, p + got, n - got, at + off_t(got));
        if (r < 0) return -1;
        if (r == 0) break;
        got += size_t(r);
    }
    return ssize_t(got);
}
SInt64 fileSize(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    return st.st_size;
}

// A CAF file keeps its own two linear PCM flags: 1 float, 2 little-endian. Integer samples
// in CAF are always signed and packed.
constexpr UInt32 kCAFLinearPCMFormatFlagIsFloat = 1;
constexpr UInt32 kCAFLinearPCMFormatFlagIsLittleEndian = 2;

UInt32 cafFlagsFromDescription(const AudioStreamBasicDescription& f) {
    if (!isLinearPCM(f)) return f.mFormatFlags;
    UInt32 flags = 0;
    if (f.mFormatFlags & kAudioFormatFlagIsFloat) flags |= kCAFLinearPCMFormatFlagIsFloat;
    if (!(f.mFormatFlags & kAudioFormatFlagIsBigEndian)) flags |= kCAFLinearPCMFormatFlagIsLittleEndian;
    return flags;
}

AudioFormatFlags descriptionFlagsFromCaf(UInt32 caf, UInt32 bits) {
    AudioFormatFlags f = kAudioFormatFlagIsPacked;
    f |= (caf & kCAFLinearPCMFormatFlagIsFloat) ? kAudioFormatFlagIsFloat : kAudioFormatFlagIsSignedInteger;
    if (!(caf & kCAFLinearPCMFormatFlagIsLittleEndian) && bits > 8) f |= kAudioFormatFlagIsBigEndian;
    return f;
}

// A linear PCM description we can store: packed, interleaved, one frame per packet.
bool validPCM(const AudioStreamBasicDescription& f) {
    if (!isLinearPCM(f) || f.mSampleRate <= 0 || f.mChannelsPerFrame == 0 || f.mChannelsPerFrame > 64) return false;
    if (f.mFramesPerPacket != 1 || (f.mFormatFlags & kAudioFormatFlagIsNonInterleaved)) return false;
    UInt32 bits = f.mBitsPerChannel;
    bool isFloat = f.mFormatFlags & kAudioFormatFlagIsFloat;
    if (isFloat ? (bits != 32 && bits != 64) : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) return false;
    UInt32 bpf = f.mChannelsPerFrame * bits / 8;
    return f.mBytesPerFrame == bpf && f.mBytesPerPacket == bpf;
}

OSStatus headerFor(AudioFileTypeID type, const AudioStreamBasicDescription& f, SInt64 dataBytes, bool open,
                   std::vector<UInt8>& out) {
    if (type == kAudioFileCAFType) {
        out.assign(68, 0);
        std::memcpy(&out[0], "caff", 4);
        putBE16(&out[4], 1);
        putBE16(&out[6], 0);
        std::memcpy(&out[8], "desc", 4);
        putBE64(&out[12], 32);
        putDoubleBE(&out[20], f.mSampleRate);
        putBE32(&out[28], f.mFormatID);
        putBE32(&out[32], cafFlagsFromDescription(f));
        putBE32(&out[36], f.mBytesPerPacket);
        putBE32(&out[40], f.mFramesPerPacket);
        putBE32(&out[44], f.mChannelsPerFrame);
        putBE32(&out[48], f.mBitsPerChannel);
        std::memcpy(&out[52], "data", 4);
        putBE64(&out[56], open ? UInt64(-1) : UInt64(dataBytes + 4));
        putBE32(&out[64], 0);  // edit count
        return noErr;
    }
    if (type == kAudioFileWAVEType) {
        if (dataBytes > 0xFFFFFFFFll - 36) return kAudioFileDoesNotAllow64BitDataSizeError;
        out.assign(44, 0);
        std::memcpy(&out[0], "RIFF", 4);
        putLE32(&out[4], UInt32(36 + dataBytes));
        std::memcpy(&out[8], "WAVEfmt ", 8);
        putLE32(&out[16], 16);
        putLE16(&out[20], (f.mFormatFlags & kAudioFormatFlagIsFloat) ? 3 : 1);
        putLE16(&out[22], f.mChannelsPerFrame);
        putLE32(&out[24], UInt32(f.mSampleRate));
        putLE32(&out[28], UInt32(f.mSampleRate) * f.mBytesPerFrame);
        putLE16(&out[32], f.mBytesPerFrame);
        putLE16(&out[34], f.mBitsPerChannel);
        std::memcpy(&out[36], "data", 4);
        putLE32(&out[40], UInt32(dataBytes));
        return noErr;
    }
    if (type == kAudioFileAIFFType) {
        if (dataBytes > 0xFFFFFFFFll - 46) return kAudioFileDoesNotAllow64BitDataSizeError;
        out.assign(54, 0);
        std::memcpy(&out[0], "FORM", 4);
        putBE32(&out[4], UInt32(46 + dataBytes));
        std::memcpy(&out[8], "AIFFCOMM", 8);
        putBE32(&out[16], 18);
        putBE16(&out[20], f.mChannelsPerFrame);
        putBE32(&out[22], UInt32(dataBytes / f.mBytesPerFrame));
        putBE16(&out[26], f.mBitsPerChannel);
        putExtended(&out[28], f.mSampleRate);
        std::memcpy(&out[38], "SSND", 4);
        putBE32(&out[42], UInt32(dataBytes + 8));
        putBE32(&out[46], 0);
        putBE32(&out[50], 0);
        return noErr;
    }
    return kAudioFileUnsupportedFileTypeError;
}

OSStatus checkWritable(AudioFileTypeID type, const AudioStreamBasicDescription& f) {
    if (type != kAudioFileCAFType && type != kAudioFileWAVEType && type != kAudioFileAIFFType)
        return kAudioFileUnsupportedFileTypeError;
    if (!validPCM(f)) return kAudioFileUnsupportedDataFormatError;
    bool big = f.mFormatFlags & kAudioFormatFlagIsBigEndian;
    bool isFloat = f.mFormatFlags & kAudioFormatFlagIsFloat;
    bool isSigned = f.mFormatFlags & kAudioFormatFlagIsSignedInteger;
    if (type == kAudioFileWAVEType) {
        if (big && f.mBitsPerChannel > 8) return kAudioFileUnsupportedDataFormatError;
        // WAV stores 8-bit samples unsigned and wider ones signed.
        if (!isFloat && (f.mBitsPerChannel == 8) == isSigned) return kAudioFileUnsupportedDataFormatError;
    }
    if (type == kAudioFileAIFFType) {
        if (isFloat || !isSigned || (!big && f.mBitsPerChannel > 8)) return kAudioFileUnsupportedDataFormatError;
    }
    return noErr;
}

// ---- readers of the three PCM containers ---------------------------------------------------
OSStatus parseCAF(OpaqueAudioFileID& a, const std::vector<UInt8>& head, SInt64 size) {
    if (head.size() < 8 || std::memcmp(head.data(), "caff", 4) != 0 || getBE16(&head[4]) != 1)
        return kAudioFileInvalidFileError;
    SInt64 pos = 8;
    bool haveDesc = false;
    while (pos + 12 <= size) {
        UInt8 ch[12];
        if (readUpTo(a.fd, ch, 12, pos) != 12) break;
        SInt64 csize = SInt64(getBE64(ch + 4));
        SInt64 body = pos + 12;
        if (std::memcmp(ch, "desc", 4) == 0) {
            if (csize < 32 || body + 32 > size) return kAudioFileInvalidChunkError;
            UInt8 d[32];
            if (readUpTo(a.fd, d, 32, body) != 32) return kAudioFileInvalidFileError;
            a.format.mSampleRate = getDoubleBE(d);
            a.format.mFormatID = getBE32(d + 8);
            a.format.mFormatFlags = getBE32(d + 12);
            if (a.format.mFormatID == kAudioFormatLinearPCM) a.format.mFormatFlags = descriptionFlagsFromCaf(a.format.mFormatFlags, getBE32(d + 28));
            a.format.mBytesPerPacket = getBE32(d + 16);
            a.format.mFramesPerPacket = getBE32(d + 20);
            a.format.mChannelsPerFrame = getBE32(d + 24);
            a.format.mBitsPerChannel = getBE32(d + 28);
            a.format.mBytesPerFrame = a.format.mFramesPerPacket == 1 ? a.format.mBytesPerPacket : 0;
            haveDesc = true;
        } else if (std::memcmp(ch, "data", 4) == 0) {
            if (!haveDesc) return kAudioFileInvalidFileError;
            a.dataOffset = body + 4;
            SInt64 avail = std::max<SInt64>(0, size - a.dataOffset);
            // -1 means "to the end of the file"; a size beyond the end is a truncated file.
            a.dataBytes = (csize == -1) ? avail : std::min<SInt64>(std::max<SInt64>(csize - 4, 0), avail);
            return noErr;
        }
        if (csize < 0) return kAudioFileInvalidChunkError;
        pos = body + csize;
    }
    return kAudioFileInvalidFileError;
}

OSStatus parseWAV(OpaqueAudioFileID& a, SInt64 size) {
    SInt64 pos = 12;
    bool haveFmt = false;
    while (pos + 8 <= size) {
        UInt8 ch[8];
        if (readUpTo(a.fd, ch, 8, pos) != 8) break;
        UInt32 csize = getLE32(ch + 4);
        SInt64 body = pos + 8;
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            if (csize < 16) return kAudioFileInvalidChunkError;
            UInt8 d[40] = {0};
            if (readUpTo(a.fd, d, std::min<UInt32>(csize, 40), body) < 16) return kAudioFileInvalidFileError;
            UInt32 tag = getLE16(d);
            if (tag == 0xFFFE && csize >= 26) tag = getLE16(d + 24);  // extensible: the sub-format
            if (tag != 1 && tag != 3) return kAudioFileUnsupportedDataFormatError;
            AudioStreamBasicDescription f;
            f.mFormatID = kAudioFormatLinearPCM;
            f.mChannelsPerFrame = getLE16(d + 2);
            f.mSampleRate = getLE32(d + 4);
            f.mBitsPerChannel = getLE16(d + 14);
            f.mBytesPerFrame = f.mBytesPerPacket = f.mChannelsPerFrame * ((f.mBitsPerChannel + 7) / 8);
            f.mFramesPerPacket = 1;
            f.mFormatFlags = kAudioFormatFlagIsPacked |
                             (tag == 3 ? kAudioFormatFlagIsFloat
                                       : (f.mBitsPerChannel > 8 ? kAudioFormatFlagIsSignedInteger : 0));
            a.format = f;
            haveFmt = true;
        } else if (std::memcmp(ch, "data", 4) == 0) {
            if (!haveFmt) return kAudioFileInvalidFileError;
            a.dataOffset = body;
            a.dataBytes = std::min<SInt64>(csize, std::max<SInt64>(0, size - body));
            return noErr;
        }
        pos = body + csize + (csize & 1);
    }
    return kAudioFileInvalidFileError;
}

OSStatus parseAIFF(OpaqueAudioFileID& a, const std::vector<UInt8>& head, SInt64 size) {
    bool aifc = std::memcmp(&head[8], "AIFC", 4) == 0;
    SInt64 pos = 12;
    bool haveComm = false;
    bool little = false;
    while (pos + 8 <= size) {
        UInt8 ch[8];
        if (readUpTo(a.fd, ch, 8, pos) != 8) break;
        UInt32 csize = getBE32(ch + 4);
        SInt64 body = pos + 8;
        if (std::memcmp(ch, "COMM", 4) == 0) {
            if (csize < 18) return kAudioFileInvalidChunkError;
            UInt8 d[22] = {0};
            if (readUpTo(a.fd, d, std::min<UInt32>(csize, 22), body) < 18) return kAudioFileInvalidFileError;
            if (aifc && csize >= 22) {
                if (std::memcmp(d + 18, "sowt", 4) == 0) little = true;
                else if (std::memcmp(d + 18, "NONE", 4) != 0) return kAudioFileUnsupportedDataFormatError;
            }
            AudioStreamBasicDescription f;
            f.mFormatID = kAudioFormatLinearPCM;
            f.mChannelsPerFrame = getBE16(d);
            f.mBitsPerChannel = getBE16(d + 6);
            f.mSampleRate = getExtended(d + 8);
            f.mBytesPerFrame = f.mBytesPerPacket = f.mChannelsPerFrame * ((f.mBitsPerChannel + 7) / 8);
            f.mFramesPerPacket = 1;
            f.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked |
                             (little ? 0 : kAudioFormatFlagIsBigEndian);
            a.format = f;
            haveComm = true;
        } else if (std::memcmp(ch, "SSND", 4) == 0) {
            if (!haveComm || csize < 8) return kAudioFileInvalidFileError;
            UInt8 d[8];
            if (readUpTo(a.fd, d, 8, body) != 8) return kAudioFileInvalidFileError;
            UInt32 offset = getBE32(d);
            a.dataOffset = body + 8 + offset;
            SInt64 declared = SInt64(csize) - 8 - offset;
            a.dataBytes = std::max<SInt64>(0, std::min<SInt64>(declared, size - a.dataOffset));
            return noErr;
        }
        pos = body + csize + (csize & 1);
    }
    return kAudioFileInvalidFileError;
}

// Compressed audio through FFmpeg: the packets of the first audio stream.
OSStatus openCompressed(OpaqueAudioFileID& a, const std::string& path) {
    int err = 0;
    InputPtr in = openInput(path, &err);
    if (!in) return kAudioFileInvalidFileError;
    int si = av_find_best_stream(in.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (si < 0) return kAudioFileUnsupportedFileTypeError;
    AVStream* st = in->streams[si];
    const AVCodecParameters* par = st->codecpar;
    AudioStreamBasicDescription f;
    f.mSampleRate = par->sample_rate;
    f.mChannelsPerFrame = UInt32(par->ch_layout.nb_channels);
    switch (par->codec_id) {
    case AV_CODEC_ID_MP3: f.mFormatID = kAudioFormatMPEGLayer3; f.mFramesPerPacket = 1152; break;
    case AV_CODEC_ID_AAC: f.mFormatID = kAudioFormatMPEG4AAC; f.mFramesPerPacket = 1024; f.mFormatFlags = kMPEG4Object_AAC_LC; break;
    case AV_CODEC_ID_ALAC: f.mFormatID = kAudioFormatAppleLossless; f.mFramesPerPacket = 4096; break;
    case AV_CODEC_ID_AMR_NB: f.mFormatID = kAudioFormatAMR; f.mFramesPerPacket = 160; break;
    case AV_CODEC_ID_ADPCM_IMA_QT: f.mFormatID = kAudioFormatAppleIMA4; f.mFramesPerPacket = 64; break;
    case AV_CODEC_ID_PCM_MULAW: f.mFormatID = kAudioFormatULaw; f.mFramesPerPacket = 1; break;
    case AV_CODEC_ID_PCM_ALAW: f.mFormatID = kAudioFormatALaw; f.mFramesPerPacket = 1; break;
    default: return kAudioFileUnsupportedDataFormatError;
    }
    a.format = f;
    a.compressed = true;
    PacketPtr pkt = makePacket();
    while (av_read_frame(in.get(), pkt.get()) >= 0) {
        if (pkt->stream_index == si && pkt->size > 0) {
            a.packets.emplace_back(pkt->data, pkt->data + pkt->size);
            a.maxPacketSize = std::max<UInt32>(a.maxPacketSize, UInt32(pkt->size));
        }
        av_packet_unref(pkt.get());
    }
    if (in->duration > 0) a.duration = double(in->duration) / AV_TIME_BASE;
    if (a.packets.empty()) return kAudioFileInvalidFileError;
    return noErr;
}

OSStatus writeHeader(OpaqueAudioFileID& a, bool open) {
    std::vector<UInt8> h;
    OSStatus s = headerFor(a.type, a.format, a.dataBytes, open, h);
    if (s != noErr) return s;
    return writeAll(a.fd, h.data(), h.size(), 0) ? noErr : kAudioFileUnspecifiedError;
}

}  // namespace

std::string FourCCString(UInt32 code) {
    std::string s(4, ' ');
    for (int i = 0; i < 4; ++i) {
        char c = char((code >> (24 - 8 * i)) & 0xff);
        if (!std::isprint(static_cast<unsigned char>(c))) return {};
        s[size_t(i)] = c;
    }
    return s;
}

std::string AudioFilePathFromURL(const std::string& url) {
    std::string p = url;
    if (p.rfind("file://", 0) == 0) p = p.substr(7);
    else if (p.rfind("file:", 0) == 0) p = p.substr(5);
    else return p;
    // "file://localhost/path" and percent escapes.
    if (p.rfind("localhost/", 0) == 0) p = p.substr(9);
    return URLEncoding::decodePercentLeniently(p);
}

UInt32 AudioFileHeaderSizeForTests(AudioFileTypeID type) {
    if (type == kAudioFileCAFType) return 68;
    if (type == kAudioFileWAVEType) return 44;
    if (type == kAudioFileAIFFType) return 54;
    return 0;
}

OSStatus AudioFileCreateWithURL(const std::string& url, AudioFileTypeID type, const AudioStreamBasicDescription* format,
                                UInt32 flags, AudioFileID* outFile) {
    if (!format || !outFile || url.empty()) return kAudio_ParamError;
    *outFile = nullptr;
    if (OSStatus s = checkWritable(type, *format); s != noErr) return s;
    std::string path = AudioFilePathFromURL(url);
    int oflags = O_RDWR | O_CREAT | O_CLOEXEC | ((flags & kAudioFileFlags_EraseFile) ? O_TRUNC : O_EXCL);
    int fd = ::open(path.c_str(), oflags, 0644);
    if (fd < 0) return errno == EEXIST ? kAudioFilePermissionsError : kAudio_FileNotFoundError;
    auto a = std::make_unique<OpaqueAudioFileID>();
    a->fd = fd;
    a->writable = true;
    a->type = type;
    a->format = *format;
    a->dataOffset = AudioFileHeaderSizeForTests(type);
    a->headerDirty = true;
    if (OSStatus s = writeHeader(*a, true); s != noErr) {
        ::close(fd);
        return s;
    }
    *outFile = a.release();
    return noErr;
}

OSStatus AudioFileOpenURL(const std::string& url, SInt32 permissions, AudioFileTypeID, AudioFileID* outFile) {
    if (!outFile || url.empty()) return kAudio_ParamError;
    *outFile = nullptr;
    std::string path = AudioFilePathFromURL(url);
    bool write = permissions & kAudioFileWritePermission;
    int fd = ::open(path.c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return kAudio_FileNotFoundError;
    auto a = std::make_unique<OpaqueAudioFileID>();
    a->fd = fd;
    SInt64 size = fileSize(fd);
    std::vector<UInt8> head(12, 0);
    ssize_t got = readUpTo(fd, head.data(), 12, 0);
    OSStatus s = kAudioFileInvalidFileError;
    if (got >= 8 && std::memcmp(head.data(), "caff", 4) == 0) {
        a->type = kAudioFileCAFType;
        s = parseCAF(*a, head, size);
    } else if (got == 12 && std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(&head[8], "WAVE", 4) == 0) {
        a->type = kAudioFileWAVEType;
        s = parseWAV(*a, size);
    } else if (got == 12 && std::memcmp(head.data(), "FORM", 4) == 0 &&
               (std::memcmp(&head[8], "AIFF", 4) == 0 || std::memcmp(&head[8], "AIFC", 4) == 0)) {
        a->type = std::memcmp(&head[8], "AIFC", 4) == 0 ? kAudioFileAIFCType : kAudioFileAIFFType;
        s = parseAIFF(*a, head, size);
    } else {
        s = kAudioFileUnsupportedFileTypeError;
    }
    if (s == noErr && isLinearPCM(a->format) && !validPCM(a->format)) s = kAudioFileUnsupportedDataFormatError;
    // Compressed data (in a CAF or any other container) goes through FFmpeg, read-only.
    if ((s == noErr && !isLinearPCM(a->format)) || s == kAudioFileUnsupportedFileTypeError ||
        (s == kAudioFileUnsupportedDataFormatError && a->type == kAudioFileWAVEType)) {
        if (write) {
            ::close(fd);
            return kAudioFileOperationNotSupportedError;
        }
        AudioFileTypeID t = a->type;
        a->format = {};
        s = openCompressed(*a, path);
        if (s == noErr && t == 0) {
            std::string ext = path.substr(path.find_last_of('.') + 1);
            a->type = ext == "mp3" ? kAudioFileMP3Type : ext == "aac" ? kAudioFileAAC_ADTSType : kAudioFileM4AType;
        } else {
            a->type = t;
        }
    }
    // Writing into an existing file is limited to the header layout this module writes, so the
    // sizes patched at close land where they belong.
    if (s == noErr && write && !a->compressed &&
        (a->dataOffset != SInt64(AudioFileHeaderSizeForTests(a->type)) || checkWritable(a->type, a->format) != noErr))
        s = kAudioFileOperationNotSupportedError;
    if (s != noErr) {
        ::close(fd);
        return s;
    }
    a->writable = write;
    *outFile = a.release();
    return noErr;
}

OSStatus AudioFileClose(AudioFileID file) {
    if (!file) return kAudio_ParamError;
    std::unique_ptr<OpaqueAudioFileID> a(file);
    OSStatus s = noErr;
    if (a->writable && a->headerDirty) s = writeHeader(*a, false);
    if (::close(a->fd) != 0 && s == noErr) s = kAudioFileUnspecifiedError;
    return s;
}

OSStatus AudioFileGetPropertyInfo(AudioFileID file, AudioFilePropertyID property, UInt32* outDataSize, UInt32* isWritable) {
    if (!file) return kAudio_ParamError;
    UInt32 size = 0;
    switch (property) {
    case kAudioFilePropertyFileFormat: size = sizeof(UInt32); break;
    case kAudioFilePropertyDataFormat: size = sizeof(AudioStreamBasicDescription); break;
    case kAudioFilePropertyAudioDataByteCount:
    case kAudioFilePropertyAudioDataPacketCount: size = sizeof(UInt64); break;
    case kAudioFilePropertyMaximumPacketSize:
    case kAudioFilePropertyPacketSizeUpperBound: size = sizeof(UInt32); break;
    case kAudioFilePropertyDataOffset: size = sizeof(SInt64); break;
    case kAudioFilePropertyEstimatedDuration: size = sizeof(Float64); break;
    default: return kAudioFileUnsupportedPropertyError;
    }
    if (outDataSize) *outDataSize = size;
    if (isWritable) *isWritable = 0;
    return noErr;
}

OSStatus AudioFileGetProperty(AudioFileID file, AudioFilePropertyID property, UInt32* ioDataSize, void* outData) {
    if (!file || !ioDataSize || !outData) return kAudio_ParamError;
    UInt32 need = 0;
    if (OSStatus s = AudioFileGetPropertyInfo(file, property, &need, nullptr); s != noErr) return s;
    if (*ioDataSize < need) return kAudioFileBadPropertySizeError;
    const OpaqueAudioFileID& a = *file;
    auto put = [&](auto v) { std::memcpy(outData, &v, sizeof v); *ioDataSize = sizeof v; };
    UInt64 packets = a.compressed ? a.packets.size() : (a.format.mBytesPerPacket ? UInt64(a.dataBytes) / a.format.mBytesPerPacket : 0);
    switch (property) {
    case kAudioFilePropertyFileFormat: put(UInt32(a.type)); break;
    case kAudioFilePropertyDataFormat: put(a.format); break;
    case kAudioFilePropertyAudioDataByteCount: {
        UInt64 bytes = 0;
        if (a.compressed) for (auto& p : a.packets) bytes += p.size();
        else bytes = UInt64(a.dataBytes);
        put(bytes);
        break;
    }
    case kAudioFilePropertyAudioDataPacketCount: put(packets); break;
    case kAudioFilePropertyMaximumPacketSize:
    case kAudioFilePropertyPacketSizeUpperBound: put(UInt32(a.compressed ? a.maxPacketSize : a.format.mBytesPerPacket)); break;
    case kAudioFilePropertyDataOffset: put(SInt64(a.dataOffset)); break;
    case kAudioFilePropertyEstimatedDuration: {
        double d = a.duration;
        if (a.format.mSampleRate > 0 && a.format.mFramesPerPacket > 0 && (!a.compressed || d <= 0))
            d = double(packets) * a.format.mFramesPerPacket / a.format.mSampleRate;
        put(Float64(d));
        break;
    }
    default: return kAudioFileUnsupportedPropertyError;
    }
    return noErr;
}

OSStatus AudioFileReadPacketData(AudioFileID file, Boolean, UInt32* ioNumBytes, AudioStreamPacketDescription* descs,
                                 SInt64 startingPacket, UInt32* ioNumPackets, void* outBuffer) {
    if (!file || !ioNumPackets || !outBuffer || !ioNumBytes) return kAudio_ParamError;
    if (startingPacket < 0) return kAudioFileInvalidPacketOffsetError;
    OpaqueAudioFileID& a = *file;
    if (a.compressed) {
        UInt32 n = 0, bytes = 0;
        for (SInt64 p = startingPacket; p < SInt64(a.packets.size()) && n < *ioNumPackets; ++p) {
            const auto& pk = a.packets[size_t(p)];
            if (bytes + pk.size() > *ioNumBytes) break;
            std::memcpy(static_cast<UInt8*>(outBuffer) + bytes, pk.data(), pk.size());
            if (descs) descs[n] = AudioStreamPacketDescription{SInt64(bytes), 0, UInt32(pk.size())};
            bytes += UInt32(pk.size());
            ++n;
        }
        *ioNumPackets = n;
        *ioNumBytes = bytes;
        return noErr;
    }
    UInt32 bpp = a.format.mBytesPerPacket;
    SInt64 totalPackets = a.dataBytes / bpp;
    SInt64 want = std::min<SInt64>({SInt64(*ioNumPackets), SInt64(*ioNumBytes / bpp), std::max<SInt64>(0, totalPackets - startingPacket)});
    if (want <= 0) {
        *ioNumPackets = 0;
        *ioNumBytes = 0;
        return noErr;
    }
    ssize_t got = readUpTo(a.fd, outBuffer, size_t(want * bpp), off_t(a.dataOffset + startingPacket * bpp));
    if (got < 0) return kAudioFileUnspecifiedError;
    UInt32 n = UInt32(got / bpp);
    *ioNumPackets = n;
    *ioNumBytes = n * bpp;
    return noErr;
}

OSStatus AudioFileReadPackets(AudioFileID file, Boolean useCache, UInt32* outNumBytes, AudioStreamPacketDescription* descs,
                              SInt64 startingPacket, UInt32* ioNumPackets, void* outBuffer) {
    if (!file || !ioNumPackets) return kAudio_ParamError;
    // The caller sized the buffer for the packets it asked for.
    UInt32 cap = file->compressed ? *ioNumPackets * std::max<UInt32>(file->maxPacketSize, 1)
                                  : *ioNumPackets * file->format.mBytesPerPacket;
    UInt32 bytes = cap;
    OSStatus s = AudioFileReadPacketData(file, useCache, &bytes, descs, startingPacket, ioNumPackets, outBuffer);
    if (outNumBytes) *outNumBytes = bytes;
    return s;
}

OSStatus AudioFileWritePackets(AudioFileID file, Boolean, UInt32 inNumBytes, const AudioStreamPacketDescription*,
                               SInt64 startingPacket, UInt32* ioNumPackets, const void* inBuffer) {
    if (!file || !ioNumPackets || (!inBuffer && *ioNumPackets)) return kAudio_ParamError;
    OpaqueAudioFileID& a = *file;
    if (!a.writable || a.compressed) return kAudioFilePermissionsError;
    if (startingPacket < 0) return kAudioFileInvalidPacketOffsetError;
    UInt32 bpp = a.format.mBytesPerPacket;
    UInt32 n = std::min<UInt32>(*ioNumPackets, inNumBytes / bpp);
    SInt64 at = a.dataOffset + startingPacket * bpp;
    if (n > 0 && !writeAll(a.fd, inBuffer, size_t(n) * bpp, off_t(at))) {
        *ioNumPackets = 0;
        return kAudioFileUnspecifiedError;
    }
    a.dataBytes = std::max<SInt64>(a.dataBytes, (startingPacket + n) * SInt64(bpp));
    a.headerDirty = true;
    *ioNumPackets = n;
    return noErr;
}

OSStatus AudioFileReadBytes(AudioFileID file, Boolean, SInt64 startingByte, UInt32* ioNumBytes, void* outBuffer) {
    if (!file || !ioNumBytes || !outBuffer || file->compressed) return kAudio_ParamError;
    if (startingByte < 0) return kAudioFilePositionError;
    SInt64 n = std::min<SInt64>(*ioNumBytes, std::max<SInt64>(0, file->dataBytes - startingByte));
    ssize_t got = n > 0 ? readUpTo(file->fd, outBuffer, size_t(n), off_t(file->dataOffset + startingByte)) : 0;
    if (got < 0) return kAudioFileUnspecifiedError;
    *ioNumBytes = UInt32(got);
    return got == 0 && *ioNumBytes == 0 && n == 0 ? kAudioFileEndOfFileError : noErr;
}

OSStatus AudioFileWriteBytes(AudioFileID file, Boolean, SInt64 startingByte, UInt32* ioNumBytes, const void* inBuffer) {
    if (!file || !ioNumBytes || !inBuffer) return kAudio_ParamError;
    if (!file->writable || file->compressed) return kAudioFilePermissionsError;
    if (startingByte < 0) return kAudioFilePositionError;
    if (!writeAll(file->fd, inBuffer, *ioNumBytes, off_t(file->dataOffset + startingByte))) return kAudioFileUnspecifiedError;
    file->dataBytes = std::max<SInt64>(file->dataBytes, startingByte + *ioNumBytes);
    file->headerDirty = true;
    return noErr;
}
