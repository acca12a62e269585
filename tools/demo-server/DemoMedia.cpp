#include "tools/demo-server/DemoMedia.h"

#include "platform/core/Types.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AudioFile.h"
#include "platform/media/ExtAudioFile.h"
#include "platform/media/PictureMovieWriter.h"
#include "platform/store/FileIO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

namespace demo_media {
namespace {

constexpr int kRate = 44100;
constexpr int kMovieWidth = 480;
constexpr int kMovieHeight = 270;
constexpr int kFps = 24;
constexpr double kPi = 3.14159265358979323846;

// Draws a picture: a coloured ground, a large title and an optional line below it.
std::shared_ptr<UIImage> drawPicture(int width, int height, double r, double g, double b, const std::string& title,
                                     const std::string& line, CGFloat titleSize) {
    UIGraphicsBeginImageContextWithOptions(CGSize{CGFloat(width), CGFloat(height)}, true, 1);
    auto context = UIGraphicsGetCurrentContext();
    context->setFillColor(UIColor::colorWithRed(r, g, b, 1));
    context->fillRect(CGRect{0, 0, CGFloat(width), CGFloat(height)});
    // A lighter band behind the text.
    context->setFillColor(UIColor::colorWithRed(std::min(1.0, r + 0.25), std::min(1.0, g + 0.25), std::min(1.0, b + 0.25), 1));
    context->fillRect(CGRect{0, CGFloat(height) * 0.62, CGFloat(width), CGFloat(height) * 0.26});
    NSParagraphStyle centred;
    centred.alignment = NSTextAlignment::Center;
    NSStringAttributes titleStyle;
    titleStyle.font = UIFont::boldSystemFontOfSize(titleSize);
    titleStyle.foregroundColor = UIColor::whiteColor();
    titleStyle.paragraphStyle = centred;
    NSStringDrawing::drawInRect(title, CGRect{10, CGFloat(height) * 0.2, CGFloat(width) - 20, CGFloat(height) * 0.4}, titleStyle);
    if (!line.empty()) {
        NSStringAttributes lineStyle = titleStyle;
        lineStyle.font = UIFont::systemFontOfSize(titleSize * 0.55);
        NSStringDrawing::drawInRect(line, CGRect{10, CGFloat(height) * 0.66, CGFloat(width) - 20, CGFloat(height) * 0.2}, lineStyle);
    }
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

VideoFramePtr frameOf(const std::shared_ptr<UIImage>& image) {
    auto frame = std::make_shared<VideoFrame>();
    if (!image || !image->CGImage()) return frame;
    const CGImage& bitmap = *image->CGImage();
    frame->width = bitmap.width();
    frame->height = bitmap.height();
    frame->rgba.resize(std::size_t(frame->width) * frame->height * 4);
    for (int y = 0; y < frame->height; ++y) {
        for (int x = 0; x < frame->width; ++x) {
            auto p = bitmap.pixelAt(x, y);
            std::uint8_t* out = &frame->rgba[(std::size_t(y) * frame->width + x) * 4];
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = 255;
        }
    }
    return frame;
}

bool writePNG(const std::shared_ptr<UIImage>& image, const std::string& path, std::string* error) {
    auto png = image ? UIImagePNGRepresentation(image) : std::nullopt;
    if (!png || !FileIO::writeFileAtomically(path, *png)) {
        if (error) *error = "the picture " + path + " cannot be written";
        return false;
    }
    return true;
}

// Stereo 16-bit samples into an AAC file in an M4A container.
bool writeAAC(const std::string& path, const std::vector<std::int16_t>& samples, std::string* error) {
    AudioStreamBasicDescription aac;
    aac.mFormatID = kAudioFormatMPEG4AAC;
    aac.mSampleRate = kRate;
    aac.mChannelsPerFrame = 2;
    ExtAudioFileRef out = nullptr;
    OSStatus status = ExtAudioFileCreateWithURL(path, kAudioFileM4AType, &aac, nullptr, kAudioFileFlags_EraseFile, &out);
    if (status != 0 || !out) {
        if (error) *error = "the sound " + path + " cannot be created (" + std::to_string(status) + ")";
        return false;
    }
    AudioStreamBasicDescription client;
    client.mFormatID = kAudioFormatLinearPCM;
    client.mSampleRate = kRate;
    client.mChannelsPerFrame = 2;
    client.mBitsPerChannel = 16;
    client.mBytesPerPacket = client.mBytesPerFrame = 4;
    client.mFramesPerPacket = 1;
    client.mFormatFlags = kLinearPCMFormatFlagIsPacked | kLinearPCMFormatFlagIsSignedInteger;
    status = ExtAudioFileSetProperty(out, kExtAudioFileProperty_ClientDataFormat, sizeof client, &client);
    std::size_t frames = samples.size() / 2;
    for (std::size_t at = 0; status == 0 && at < frames;) {
        std::size_t n = std::min<std::size_t>(4096, frames - at);
        AudioBufferList list;
        list.mNumberBuffers = 1;
        list.mBuffers[0] = {2, static_cast<UInt32>(n * 4), const_cast<std::int16_t*>(samples.data() + at * 2)};
        status = ExtAudioFileWrite(out, static_cast<UInt32>(n), &list);
        at += n;
    }
    OSStatus closed = ExtAudioFileDispose(out);
    if (status != 0 || closed != 0) {
        if (error) *error = "the sound " + path + " cannot be written (" + std::to_string(status ? status : closed) + ")";
        return false;
    }
    return true;
}

// A quiet chord that swells slowly: the clip's music.
std::vector<double> backgroundTrack(double seconds) {
    std::size_t frames = std::size_t(seconds * kRate);
    std::vector<double> out(frames);
    const double notes[] = {110.0, 138.59, 164.81, 220.0};
    for (std::size_t i = 0; i < frames; ++i) {
        double t = double(i) / kRate;
        double v = 0;
        for (double f : notes) v += std::sin(2 * kPi * f * t);
        double swell = 0.6 + 0.4 * std::sin(2 * kPi * 0.25 * t);
        double fade = std::min({1.0, t / 0.3, (seconds - t) / 0.3});
        out[i] = 0.04 * v * swell * std::max(0.0, fade);
    }
    return out;
}

// Voice-like syllables (harmonics of the pitch under a syllable envelope, about four a second)
// over each line's time.
std::vector<double> speechTrack(const ClipPlan& plan) {
    std::size_t frames = std::size_t(plan.seconds * kRate);
    std::vector<double> out(frames, 0.0);
    for (const auto& line : plan.lines) {
        std::size_t from = std::size_t(std::max(0.0, line.begin) * kRate);
        std::size_t to = std::min(frames, std::size_t(line.end * kRate));
        double length = double(to > from ? to - from : 0) / kRate;
        int syllables = std::max(1, int(std::lround(length * 4)));
        for (std::size_t i = from; i < to; ++i) {
            double t = double(i - from) / kRate;
            double phase = t / length * syllables;
            double inSyllable = phase - std::floor(phase);
            double envelope = std::sin(kPi * inSyllable);
            envelope *= envelope;
            // The pitch falls a little through each syllable and rises between lines.
            double pitch = plan.voicePitch * (1.1 - 0.2 * inSyllable) * (1 + 0.05 * std::floor(phase));
            double v = 0;
            for (int h = 1; h <= 6; ++h) v += std::sin(2 * kPi * pitch * h * t) / h;
            out[i] += 0.3 * envelope * v;
        }
    }
    return out;
}

std::vector<std::int16_t> stereo(const std::vector<double>& mono) {
    std::vector<std::int16_t> out(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        auto s = static_cast<std::int16_t>(std::lround(std::clamp(mono[i], -1.0, 1.0) * 32000));
        out[2 * i] = s;
        out[2 * i + 1] = s;
    }
    return out;
}

std::string srtTime(double seconds) {
    long ms = std::lround(seconds * 1000);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld,%03ld", ms / 3600000, (ms / 60000) % 60, (ms / 1000) % 60,
                  ms % 1000);
    return buffer;
}

}  // namespace

std::string srtText(const std::vector<Line>& lines) {
    std::string out;
    int index = 1;
    for (const auto& line : lines) {
        out += std::to_string(index++) + "\n" + srtTime(line.begin) + " --> " + srtTime(line.end) + "\n" + line.english +
               "\n" + line.chinese + "\n\n";
    }
    return out;
}

bool makePicture(const std::string& path, const std::string& text, int width, int height, double red, double green,
                 double blue, std::string* error) {
    return writePNG(drawPicture(width, height, red, green, blue, text, "", CGFloat(height) * 0.4), path, error);
}

namespace {

// Everything that decides a clip's files.
std::string planKey(const ClipPlan& plan) {
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, "%.17g %.17g %.17g %.17g %.17g|", plan.seconds, plan.red, plan.green,
                  plan.blue, plan.voicePitch);
    std::string key = numbers + plan.title;
    for (const auto& line : plan.lines) {
        std::snprintf(numbers, sizeof numbers, "|%.17g %.17g|", line.begin, line.end);
        key += numbers + line.english + "\n" + line.chinese;
    }
    return key;
}

// The files of the clips made so far in this process, by plan: a server seeded again in the
// same process (every test of the server starts from an empty folder) writes the same bytes
// without drawing and encoding the clip again.
struct MadeClips {
    std::mutex mutex;
    std::map<std::string, std::vector<Bytes>> byPlan;   // the files in the order of pathsOf()
};
MadeClips& madeClips() {
    static auto* made = new MadeClips();   // never destroyed: a seed may run while the process exits
    return *made;
}

ClipFiles filesIn(const std::string& folder) {
    ClipFiles files;
    files.cover = folder + "/cover.png";
    files.video = folder + "/video.mp4";
    files.background = folder + "/background.m4a";
    files.speech = folder + "/speech.m4a";
    files.subtitles = folder + "/subtitles.srt";
    return files;
}

std::vector<std::string> pathsOf(const ClipFiles& files) {
    return {files.cover, files.video, files.background, files.speech, files.subtitles};
}

bool encodeClip(const ClipPlan& plan, const std::string& folder, ClipFiles* files, std::string* error);

}  // namespace

bool makeClip(const ClipPlan& plan, const std::string& folder, ClipFiles* files, std::string* error) {
    const std::string key = planKey(plan);
    const ClipFiles made = filesIn(folder);
    {
        auto& cache = madeClips();
        std::lock_guard lock(cache.mutex);
        auto it = cache.byPlan.find(key);
        if (it != cache.byPlan.end()) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            const auto paths = pathsOf(made);
            for (std::size_t i = 0; i < paths.size(); ++i) {
                if (!FileIO::writeFileAtomically(paths[i], it->second[i])) {
                    if (error) *error = "the clip file " + paths[i] + " cannot be written";
                    return false;
                }
            }
            if (files) *files = made;
            return true;
        }
    }
    if (!encodeClip(plan, folder, files, error)) return false;
    std::vector<Bytes> kept;
    for (const auto& path : pathsOf(made)) {
        auto bytes = FileIO::readFile(path);
        if (!bytes) return true;   // made but not kept: the next seed makes it again
        kept.push_back(std::move(*bytes));
    }
    auto& cache = madeClips();
    std::lock_guard lock(cache.mutex);
    cache.byPlan.emplace(key, std::move(kept));
    return true;
}

namespace {

bool encodeClip(const ClipPlan& plan, const std::string& folder, ClipFiles* files, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ClipFiles made = filesIn(folder);

    if (!writePNG(drawPicture(640, 360, plan.red, plan.green, plan.blue, plan.title, "", 44), made.cover, error)) return false;
    if (!FileIO::writeFileAtomically(made.subtitles, srtText(plan.lines))) {
        if (error) *error = "the subtitles " + made.subtitles + " cannot be written";
        return false;
    }
    auto background = backgroundTrack(plan.seconds);
    auto speech = speechTrack(plan);
    std::vector<double> mix(background.size());
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = background[i] + speech[i];
    const std::string mixPath = folder + "/mix.m4a";
    if (!writeAAC(made.background, stereo(background), error) || !writeAAC(made.speech, stereo(speech), error) ||
        !writeAAC(mixPath, stereo(mix), error)) {
        return false;
    }

    // One picture per state: before the first line, and each line while it is spoken.
    std::vector<VideoFramePtr> pictures;
    pictures.push_back(frameOf(drawPicture(kMovieWidth, kMovieHeight, plan.red, plan.green, plan.blue, plan.title, "", 34)));
    for (const auto& line : plan.lines) {
        pictures.push_back(
            frameOf(drawPicture(kMovieWidth, kMovieHeight, plan.red, plan.green, plan.blue, plan.title, line.english, 34)));
    }
    auto writer = std::make_shared<PictureMovieWriter>(made.video, kMovieWidth, kMovieHeight, kFps, plan.seconds);
    writer->audioPath = mixPath;
    const auto lines = plan.lines;
    const double total = plan.seconds;
    writer->pictureForFrame = [pictures, lines, total](double seconds, long) -> VideoFramePtr {
        std::size_t state = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (seconds >= lines[i].begin && seconds < lines[i].end) state = i + 1;
        }
        // A bar along the bottom shows the time: the picture moves as a clip does.
        auto frame = std::make_shared<VideoFrame>(*pictures[state]);
        int filled = int(frame->width * std::min(1.0, seconds / total));
        for (int y = frame->height - 8; y < frame->height; ++y) {
            for (int x = 0; x < filled; ++x) {
                std::uint8_t* p = &frame->rgba[(std::size_t(y) * frame->width + x) * 4];
                p[0] = p[1] = p[2] = 255;
            }
        }
        return frame;
    };
    NSError movieError;
    bool ok = writer->run(&movieError);
    std::filesystem::remove(mixPath, ec);
    if (!ok) {
        if (error) *error = "the movie " + made.video + " cannot be written: " + movieError.localizedDescription;
        return false;
    }
    if (files) *files = made;
    return true;
}

}  // namespace

}  // namespace demo_media
