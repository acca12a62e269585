#include "src/model/QMIMUtil.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"

#include "platform/core/Log.h"
#include "platform/media/AudioFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cmath>

unsigned long QMIMUtil::getRCConversationType(unsigned long type) { return type >= 1 && type <= 9 ? type : 1; }
unsigned long QMIMUtil::getQMIMConversationType(unsigned long type) { return getRCConversationType(type); }

unsigned long QMIMUtil::getRCSentStatus(unsigned long status) {
    switch (status) {
        case 10: case 20: case 30: case 40: case 50: return status;
        default: return 10;
    }
}
unsigned long QMIMUtil::getQMIMSentStatus(unsigned long status) { return getRCSentStatus(status); }

unsigned long QMIMUtil::getRCReceivedStatus(unsigned long status) {
    return status == 0 || status == 1 || status == 2 || status == 4 ? status : 0;
}
unsigned long QMIMUtil::getQMIMReceivedStatus(unsigned long status) { return getRCReceivedStatus(status); }

unsigned long QMIMUtil::getQMIMMessageDirection(unsigned long direction) { return direction == 2 ? 2 : 1; }

int QMIMUtil::getQMIMConnectionStatus(int status) {
    if (status >= 0 && status <= 12) return status;
    if (status == 31004 || status == 31011) return status;
    return -1;
}

long QMIMUtil::getQMIMErrorCode(long code) {
    static constexpr long kPassed[] = {405,   5004,  20604, 21406, 22406, 22408, 23406, 23408,
                                       23409, 23410, 23411, 33001, 33002, 33003, 33007};
    return std::find(std::begin(kPassed), std::end(kPassed), code) != std::end(kPassed) ? code : -1;
}

std::shared_ptr<UIImage> QMIMUtil::compressedImage(const std::shared_ptr<UIImage>& image, double maxWidth) {
    if (!image) return nullptr;
    const double limit = maxWidth == 0 ? 750.0 : maxWidth;
    CGSize size = image->size();
    double width = size.width, height = size.height;
    if (width > height && width > limit) {
        height = height * limit / width;
        width = limit;
    } else if (height > limit) {
        width = width * limit / height;
        height = limit;
    }
    const CGSize target{std::trunc(width), std::trunc(height)};
    UIGraphicsBeginImageContextWithOptions(target, false, 1);
    image->drawInRect(CGRect{{0, 0}, target}, CGBlendMode::Normal, 1.0);
    auto out = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return out;
}

std::optional<Bytes> QMIMUtil::wavDataWithContentsOfFile(const std::string& path) {
    AudioFileID source = nullptr;
    if (AudioFileOpenURL(path, kAudioFileReadPermission, 0, &source) != 0 || !source) {
        Log::warn("voice not readable: %@", path);
        return std::nullopt;
    }
    AudioStreamBasicDescription format;
    UInt32 size = sizeof(format);
    UInt64 packets = 0;
    UInt32 packetsSize = sizeof(packets);
    const bool readable = AudioFileGetProperty(source, kAudioFilePropertyDataFormat, &size, &format) == 0 &&
                          AudioFileGetProperty(source, kAudioFilePropertyAudioDataPacketCount, &packetsSize, &packets) == 0;
    if (!readable || format.mFormatID != kAudioFormatLinearPCM || format.mBitsPerChannel != 16 ||
        (format.mFormatFlags & kAudioFormatFlagIsFloat) || format.mChannelsPerFrame == 0 || format.mBytesPerPacket == 0) {
        AudioFileClose(source);
        Log::warn("voice is not 16-bit linear PCM: %@", path);
        return std::nullopt;
    }
    Bytes samples(std::size_t(packets) * format.mBytesPerPacket);
    UInt32 count = UInt32(packets), bytes = UInt32(samples.size());
    const bool read = samples.empty() || AudioFileReadPacketData(source, false, &bytes, nullptr, 0, &count, samples.data()) == 0;
    AudioFileClose(source);
    if (!read) return std::nullopt;
    samples.resize(bytes);
    if (format.mFormatFlags & kAudioFormatFlagIsBigEndian)
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) std::swap(samples[i], samples[i + 1]);

    AudioStreamBasicDescription wav = format;
    wav.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
    const std::string wavPath = std::filesystem::path(path).replace_extension(".sending.wav").string();
    AudioFileID target = nullptr;
    if (AudioFileCreateWithURL(wavPath, kAudioFileWAVEType, &wav, kAudioFileFlags_EraseFile, &target) != 0 || !target)
        return std::nullopt;
    UInt32 written = count;
    const bool wrote = samples.empty() ||
                       AudioFileWritePackets(target, false, UInt32(samples.size()), nullptr, 0, &written, samples.data()) == 0;
    AudioFileClose(target);
    std::optional<Bytes> out;
    if (wrote) {
        std::ifstream in(wavPath, std::ios::binary);
        out = Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ec;
    std::filesystem::remove(wavPath, ec);
    return out;
}
