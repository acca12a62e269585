#include "tests/support/media/DecodedAudio.h"

#include "platform/media/ExtAudioFile.h"

#include <cmath>

namespace media_fixtures {

std::vector<std::int16_t> decodedStereo(const std::string& path, bool* opened) {
    ExtAudioFileRef f = nullptr;
    std::vector<std::int16_t> all;
    const bool ok = ExtAudioFileOpenURL(path, &f) == 0 && f;
    if (opened) *opened = ok;
    if (!ok) return all;
    AudioStreamBasicDescription client{44100.0, kAudioFormatLinearPCM, 12, 4, 1, 4, 2, 16, 0};
    ExtAudioFileSetProperty(f, kExtAudioFileProperty_ClientDataFormat, sizeof client, &client);
    std::vector<std::int16_t> buf(8192 * 2);
    for (;;) {
        AudioBufferList list;
        list.mNumberBuffers = 1;
        list.mBuffers[0] = {2, static_cast<UInt32>(buf.size() * 2), buf.data()};
        UInt32 frames = 8192;
        if (ExtAudioFileRead(f, &frames, &list) != 0 || frames == 0) break;
        all.insert(all.end(), buf.begin(), buf.begin() + frames * 2);
    }
    ExtAudioFileDispose(f);
    return all;
}

double snrDb(const std::vector<std::int16_t>& reference, const std::vector<std::int16_t>& coded, long delay, long from,
             long to) {
    double signal = 0, noise = 0;
    for (long i = from * 2; i < to * 2; ++i) {
        const long j = i + delay * 2;
        if (i < 0 || j < 0 || std::size_t(i) >= reference.size() || std::size_t(j) >= coded.size()) continue;
        const double r = reference[std::size_t(i)], c = coded[std::size_t(j)];
        signal += r * r;
        noise += (c - r) * (c - r);
    }
    return noise == 0 ? 200 : 10 * std::log10(signal / noise);
}

}  // namespace media_fixtures
