#include "src/Utility/audioUtils/BJIConverter.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AudioFile.h"
#include "platform/media/ExtAudioFile.h"
#include "src/Utility/audioUtils/AudioConvert.h"

#include <cstdio>
#include <sstream>
#include <thread>
#include <vector>

namespace {

void postAutoFileError() {
    std::ostringstream thread;
    thread << std::this_thread::get_id();
    Log::error("converter failed on thread %@", thread.str());
    if (RunLoop::isMainThread()) {
        NSNotificationCenter::defaultCenter().post(kAutoFileErrorNotification);
    } else {
        dispatch_sync(dispatch_get_main_queue(), [] { NSNotificationCenter::defaultCenter().post(kAutoFileErrorNotification); });
    }
}

// `targetPath`, when given, is the file this conversion created: a failure removes what it
// wrote of it.
bool fail(const char* step, OSStatus status, ExtAudioFileRef source, AudioFileID target,
          const std::string& targetPath = {}) {
    postAutoFileError();
    Log::error("Error: %s (%s)\n", std::string(step), AudioConvert::statusText(status));
    if (source) ExtAudioFileDispose(source);
    if (target) AudioFileClose(target);
    if (!targetPath.empty()) std::remove(targetPath.c_str());
    return false;
}

// The copy loop: blocks of up to 32,768 bytes read from the source in the client format and
// written to the target as packets at the running packet position. Answers the failed step (with
// its status), or nothing when the source is read to its end.
const char* CopyAudioPackets(ExtAudioFileRef source, AudioFileID target, const AudioStreamBasicDescription& format,
                             OSStatus& status) {
    std::vector<std::uint8_t> buffer(32768);
    SInt64 packet = 0;
    for (;;) {
        AudioBufferList list;
        list.mNumberBuffers = 1;
        list.mBuffers[0] = {2, static_cast<UInt32>(buffer.size()), buffer.data()};
        UInt32 frames = static_cast<UInt32>(buffer.size() / format.mBytesPerFrame);
        status = ExtAudioFileRead(source, &frames, &list);
        if (status != noErr) return "Couldn't read from input file";
        if (frames == 0) {
            Log::info("done reading from file");
            return nullptr;
        }
        UInt32 packets = frames;
        status = AudioFileWritePackets(target, false, frames * format.mBytesPerFrame, nullptr, packet, &packets,
                                       buffer.data());
        if (status != noErr) return "Couldn't write packets to file";
        packet += packets;
    }
}

}  // namespace

bool BJIConverter::convertFile(const std::string& sourcePath, const std::string& targetPath) {
    ExtAudioFileRef source = nullptr;
    OSStatus st = ExtAudioFileOpenURL(sourcePath, &source);
    if (st != noErr) return fail("ExtAudioFileOpenURL failed1", st, nullptr, nullptr);

    AudioStreamBasicDescription format{};
    AudioFileTypeID type = 0;
    if (targetPath.find(".aiff") != std::string::npos) {
        type = kAudioFileAIFFType;
        format = {44100.0, kAudioFormatLinearPCM, 14, 4, 1, 4, 2, 16, 0};
    } else if (targetPath.find(".caf") != std::string::npos) {
        type = kAudioFileCAFType;
        format = {44100.0, kAudioFormatLinearPCM, 12, 4, 1, 4, 2, 16, 0};
    }
    AudioFileID target = nullptr;
    if (type != 0) {
        st = AudioFileCreateWithURL(targetPath, type, &format, kAudioFileFlags_EraseFile, &target);
        if (st != noErr) return fail("AudioFileCreateWithURL failed", st, source, nullptr);
    }
    st = ExtAudioFileSetProperty(source, kExtAudioFileProperty_ClientDataFormat, sizeof format, &format);
    if (st == noErr && type == 0) st = kAudioConverterErr_FormatNotSupported;  // no container for this target
    if (st != noErr) return fail("Couldn't set client data format on input ext file", st, source, target, target ? targetPath : "");

    Log::info("Converting...\n");
    if (const char* failedStep = CopyAudioPackets(source, target, format, st))
        return fail(failedStep, st, source, target, targetPath);
    ExtAudioFileDispose(source);
    st = AudioFileClose(target);
    if (st != noErr) return fail("Couldn't write packets to file", st, nullptr, nullptr, targetPath);
    return true;
}

bool BJIConverter::convertFiles(const std::vector<std::string>& sources, const std::vector<std::string>& targets) {
    for (std::size_t i = 0; i < sources.size() && i < targets.size(); ++i) convertFile(sources[i], targets[i]);
    return true;
}
