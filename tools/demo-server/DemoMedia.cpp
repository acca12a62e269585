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
#include "platform/sdk/speech/EspeakVoice.h"
#include "platform/device/ALAssetsSamplePhotos.h"
#include "platform/core/Format.h"
#include "platform/store/FileIO.h"

#include <algorithm>
#include <vector>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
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
                                     const std::string& line, CGFloat titleSize, CGFloat titleShare = 0.6) {
    UIGraphicsBeginImageContextWithOptions(CGSize{CGFloat(width), CGFloat(height)}, true, 1);
    auto context = UIGraphicsGetCurrentContext();
    context->setFillColor(UIColor::colorWithRed(r, g, b, 1));
    context->fillRect(CGRect{0, 0, CGFloat(width), CGFloat(height)});
    // A lighter band behind the text.
    context->setFillColor(UIColor::colorWithRed(std::min(1.0, r + 0.25), std::min(1.0, g + 0.25), std::min(1.0, b + 0.25), 1));
    context->fillRect(CGRect{0, CGFloat(height) * 0.62, CGFloat(width), CGFloat(height) * 0.26});
    NSParagraphStyle centred;
    centred.alignment = NSTextAlignment::Center;
    // The title stays on one line in the middle of the picture (three fifths of its width unless
    // the picture says less), so a crop of a wide picture to a thumbnail still shows it whole.
    const CGFloat widest = CGFloat(width) * titleShare;
    const CGFloat smallest = std::max<CGFloat>(10, CGFloat(height) * 0.08);
    while (titleSize > smallest && NSStringDrawing::sizeWithFont(title, UIFont::boldSystemFontOfSize(titleSize)).width > widest) {
        titleSize = std::max(smallest, titleSize * 0.9);
    }
    NSStringAttributes titleStyle;
    titleStyle.font = UIFont::boldSystemFontOfSize(titleSize);
    titleStyle.foregroundColor = UIColor::whiteColor();
    titleStyle.paragraphStyle = centred;
    const CGFloat titleHeight = NSStringDrawing::sizeWithFont(title, *titleStyle.font).height;
    NSStringDrawing::drawInRect(title, CGRect{10, CGFloat(height) * 0.4 - titleHeight / 2, CGFloat(width) - 20, titleHeight + 2},
                                titleStyle);
    if (!line.empty()) {
        NSStringAttributes lineStyle = titleStyle;
        lineStyle.font = UIFont::systemFontOfSize(titleSize * 0.55);
        NSStringDrawing::drawInRect(line, CGRect{10, CGFloat(height) * 0.66, CGFloat(width) - 20, CGFloat(height) * 0.2}, lineStyle);
    }
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}


UIColor shade(double r, double g, double b, double by) {
    return UIColor::colorWithRed(std::clamp(r * by, 0.0, 1.0), std::clamp(g * by, 0.0, 1.0), std::clamp(b * by, 0.0, 1.0), 1);
}

// The bold size, from `size` down in steps of 8 % but not below `smallest`, at which `text` is
// no wider than `room`.
CGFloat boldSizeFitting(const std::string& text, CGFloat size, CGFloat smallest, CGFloat room) {
    while (size > smallest && NSStringDrawing::sizeWithFont(text, UIFont::boldSystemFontOfSize(size)).width > room) size *= 0.92;
    return size;
}

// White bold words of the size, aligned so.
NSStringAttributes whiteBold(CGFloat size, NSTextAlignment alignment) {
    NSParagraphStyle paragraph;
    paragraph.alignment = alignment;
    NSStringAttributes style;
    style.font = UIFont::boldSystemFontOfSize(size);
    style.foregroundColor = UIColor::whiteColor();
    style.paragraphStyle = paragraph;
    return style;
}

// A person standing with the feet at (x, floor), `h` tall: a man in a blue shirt, or a woman
// with long hair in a red dress. The arm nearer the other person rises while speaking.
void drawPerson(CGContext& c, CGFloat x, CGFloat floor, CGFloat h, bool woman, bool speaking, bool facingRight) {
    const CGFloat head = h * 0.16;
    const CGFloat neck = floor - h + head * 2;
    const UIColor skin = UIColor::colorWithRed(0.96, 0.8, 0.66, 1);
    c.setLineCap(CGLineCap::Round);
    // Legs.
    c.setStrokeColor(UIColor::colorWithRed(0.2, 0.2, 0.3, 1));
    c.setLineWidth(h * 0.055);
    c.strokeLineSegments({{x - h * 0.06, floor - h * 0.38}, {x - h * 0.08, floor}, {x + h * 0.06, floor - h * 0.38}, {x + h * 0.08, floor}});
    // Body: a shirt or a dress.
    c.beginPath();
    if (woman) {
        c.setFillColor(UIColor::colorWithRed(0.85, 0.25, 0.3, 1));
        c.moveToPoint(x - h * 0.09, neck);
        c.addLineToPoint(x + h * 0.09, neck);
        c.addLineToPoint(x + h * 0.2, floor - h * 0.3);
        c.addLineToPoint(x - h * 0.2, floor - h * 0.3);
    } else {
        c.setFillColor(UIColor::colorWithRed(0.2, 0.45, 0.8, 1));
        { CGPath rounded; rounded.addRoundedRect(CGRect{x - h * 0.12, neck, h * 0.24, h * 0.36}, h * 0.05, h * 0.05); c.addPath(rounded); }
    }
    c.closePath();
    c.fillPath();
    // Arms: the one towards the other person waves while speaking.
    c.setStrokeColor(skin);
    c.setLineWidth(h * 0.045);
    const CGFloat side = facingRight ? 1 : -1;
    const CGFloat shoulderY = neck + h * 0.05;
    c.strokeLineSegments({{x - side * h * 0.11, shoulderY}, {x - side * h * 0.16, shoulderY + h * 0.28}});
    if (speaking) c.strokeLineSegments({{x + side * h * 0.11, shoulderY}, {x + side * h * 0.26, shoulderY - h * 0.12}});
    else c.strokeLineSegments({{x + side * h * 0.11, shoulderY}, {x + side * h * 0.16, shoulderY + h * 0.28}});
    // Hair behind the head, the head, the eyes and the mouth (open while speaking).
    const CGRect face{x - head, neck - head * 2, head * 2, head * 2};
    c.setFillColor(woman ? UIColor::colorWithRed(0.35, 0.2, 0.1, 1) : UIColor::colorWithRed(0.15, 0.1, 0.05, 1));
    if (woman) c.fillRect(CGRect{x - head * 1.15, neck - head * 1.4, head * 2.3, head * 2.1});
    c.fillEllipseInRect(CGRect{face.origin.x - head * 0.12, face.origin.y - head * 0.15, face.size.width + head * 0.24, head * 1.4});
    c.setFillColor(skin);
    c.fillEllipseInRect(CGRect{face.origin.x, face.origin.y + head * 0.2, face.size.width, face.size.height - head * 0.2});
    c.setFillColor(UIColor::colorWithRed(0.1, 0.1, 0.1, 1));
    const CGFloat eyeY = neck - head * 0.95;
    const CGFloat look = side * head * 0.2;
    c.fillEllipseInRect(CGRect{x - head * 0.45 + look, eyeY, head * 0.22, head * 0.22});
    c.fillEllipseInRect(CGRect{x + head * 0.25 + look, eyeY, head * 0.22, head * 0.22});
    c.setFillColor(UIColor::colorWithRed(0.7, 0.2, 0.2, 1));
    if (speaking) c.fillEllipseInRect(CGRect{x - head * 0.2 + look, neck - head * 0.55, head * 0.4, head * 0.3});
    else c.fillRect(CGRect{x - head * 0.22 + look, neck - head * 0.45, head * 0.44, head * 0.07});
}

// The place behind the people; `floor` is where they stand.
void drawPlace(CGContext& c, const ClipPlan& plan, CGFloat w, CGFloat h, CGFloat floor) {
    const double r = plan.red, g = plan.green, b = plan.blue;
    // Sky or wall: bands lighter towards the top.
    const int bands = 16;
    for (int i = 0; i < bands; ++i) {
        c.setFillColor(shade(r, g, b, 1.35 - 0.45 * i / bands));
        c.fillRect(CGRect{0, floor * i / bands, w, floor / bands + 1});
    }
    switch (plan.scene) {
    case Scene::Kitchen: {
        // A window with rain running down it, and a table with two cups of tea.
        const CGRect window{w * 0.36, h * 0.18, w * 0.28, h * 0.34};
        c.setFillColor(UIColor::colorWithRed(0.45, 0.55, 0.65, 1));
        c.fillRect(window);
        c.setStrokeColor(UIColor::colorWithRed(0.8, 0.88, 1, 1));
        c.setLineWidth(std::max<CGFloat>(1, w * 0.003));
        for (int i = 0; i < 14; ++i) {
            CGFloat x0 = window.origin.x + window.size.width * ((i * 37) % 100) / 100.0;
            CGFloat y0 = window.origin.y + window.size.height * ((i * 53) % 80) / 100.0;
            c.strokeLineSegments({{x0, y0}, {x0 - w * 0.008, y0 + h * 0.05}});
        }
        c.setStrokeColor(UIColor::colorWithRed(0.95, 0.95, 0.92, 1));
        c.setLineWidth(w * 0.012);
        c.strokeRect(window);
        c.strokeLineSegments({{window.origin.x + window.size.width / 2, window.origin.y},
                              {window.origin.x + window.size.width / 2, window.origin.y + window.size.height}});
        c.setFillColor(UIColor::colorWithRed(0.55, 0.35, 0.2, 1));
        c.fillRect(CGRect{w * 0.4, floor - h * 0.2, w * 0.2, h * 0.03});
        c.fillRect(CGRect{w * 0.42, floor - h * 0.17, w * 0.02, h * 0.17});
        c.fillRect(CGRect{w * 0.56, floor - h * 0.17, w * 0.02, h * 0.17});
        c.setFillColor(UIColor::whiteColor());
        c.fillRect(CGRect{w * 0.44, floor - h * 0.25, w * 0.03, h * 0.05});
        c.fillRect(CGRect{w * 0.53, floor - h * 0.25, w * 0.03, h * 0.05});
        break;
    }
    case Scene::Living: {
        // A sofa, a lamp and a picture on the wall.
        c.setFillColor(UIColor::colorWithRed(0.95, 0.85, 0.4, 1));
        c.fillRect(CGRect{w * 0.43, h * 0.15, w * 0.14, h * 0.14});
        c.setFillColor(UIColor::colorWithRed(0.4, 0.6, 0.3, 1));
        c.fillEllipseInRect(CGRect{w * 0.45, h * 0.17, w * 0.1, h * 0.1});
        c.setFillColor(UIColor::colorWithRed(0.45, 0.3, 0.55, 1));
        c.beginPath();
        { CGPath rounded; rounded.addRoundedRect(CGRect{w * 0.36, floor - h * 0.24, w * 0.28, h * 0.2}, w * 0.02, w * 0.02); c.addPath(rounded); }
        c.fillPath();
        c.setFillColor(UIColor::colorWithRed(0.55, 0.4, 0.65, 1));
        c.beginPath();
        { CGPath rounded; rounded.addRoundedRect(CGRect{w * 0.38, floor - h * 0.14, w * 0.24, h * 0.08}, w * 0.015, w * 0.015); c.addPath(rounded); }
        c.fillPath();
        c.setFillColor(UIColor::colorWithRed(0.3, 0.2, 0.15, 1));
        c.fillRect(CGRect{w * 0.38, floor - h * 0.04, w * 0.02, h * 0.04});
        c.fillRect(CGRect{w * 0.6, floor - h * 0.04, w * 0.02, h * 0.04});
        // The key, half under the sofa.
        c.setFillColor(UIColor::colorWithRed(0.95, 0.8, 0.2, 1));
        c.fillEllipseInRect(CGRect{w * 0.52, floor - h * 0.02, w * 0.02, h * 0.02});
        c.setFillColor(UIColor::colorWithRed(0.3, 0.3, 0.3, 1));
        c.fillRect(CGRect{w * 0.9, floor - h * 0.5, w * 0.01, h * 0.5});
        c.setFillColor(UIColor::colorWithRed(1, 0.95, 0.7, 1));
        c.beginPath();
        c.moveToPoint(w * 0.87, floor - h * 0.5);
        c.addLineToPoint(w * 0.94, floor - h * 0.5);
        c.addLineToPoint(w * 0.92, floor - h * 0.58);
        c.addLineToPoint(w * 0.89, floor - h * 0.58);
        c.closePath();
        c.fillPath();
        break;
    }
    case Scene::Station: {
        // A train at the platform and the station clock.
        c.setFillColor(UIColor::colorWithRed(0.85, 0.2, 0.2, 1));
        c.beginPath();
        { CGPath rounded; rounded.addRoundedRect(CGRect{w * 0.05, floor - h * 0.42, w * 0.9, h * 0.3}, w * 0.03, w * 0.03); c.addPath(rounded); }
        c.fillPath();
        c.setFillColor(UIColor::colorWithRed(0.75, 0.88, 0.95, 1));
        for (int i = 0; i < 6; ++i) c.fillRect(CGRect{w * (0.09 + 0.14 * i), floor - h * 0.37, w * 0.1, h * 0.1});
        c.setFillColor(UIColor::colorWithRed(0.95, 0.95, 0.95, 1));
        c.fillRect(CGRect{w * 0.05, floor - h * 0.22, w * 0.9, h * 0.02});
        c.setFillColor(UIColor::whiteColor());
        c.fillEllipseInRect(CGRect{w * 0.46, h * 0.14, w * 0.08, w * 0.08});
        c.setStrokeColor(UIColor::blackColor());
        c.setLineWidth(std::max<CGFloat>(1, w * 0.004));
        c.strokeEllipseInRect(CGRect{w * 0.46, h * 0.14, w * 0.08, w * 0.08});
        const CGPoint centre{w * 0.5, h * 0.14 + w * 0.04};
        c.strokeLineSegments({centre, {centre.x, centre.y - w * 0.03}, centre, {centre.x + w * 0.025, centre.y}});
        break;
    }
    }
    // The floor or the platform.
    c.setFillColor(shade(r, g, b, 0.55));
    c.fillRect(CGRect{0, floor, w, h - floor});
    c.setFillColor(shade(r, g, b, 0.45));
    for (int i = 0; i < 8; ++i) c.fillRect(CGRect{w * i / 8.0, floor, 1, h - floor});
}

}  // namespace

bool womanSays(const ClipPlan& plan, std::size_t index) { return (index % 2 == 0) == plan.womanFirst; }

namespace {

// The clip's scene: the place, the man on the left and the woman on the right; while a line is
// said (`line` >= 0) its speaker has a bubble and the line shows in the lower part. The clip carries no title:
// every screen writes it in its own text, some over the clip (the material page's bar), where a
// title in the picture would show twice.
std::shared_ptr<UIImage> drawScene(const ClipPlan& plan, int width, int height, int line) {
    UIGraphicsBeginImageContextWithOptions(CGSize{CGFloat(width), CGFloat(height)}, true, 1);
    auto context = UIGraphicsGetCurrentContext();
    CGContext& c = *context;
    const CGFloat w = width, h = height;
    const CGFloat floor = h * 0.82;
    drawPlace(c, plan, w, h, floor);
    const bool womanSpeaks = line >= 0 && womanSays(plan, std::size_t(line));
    const bool manSpeaks = line >= 0 && !womanSpeaks;
    drawPerson(c, w * 0.22, floor + h * 0.04, h * 0.6, false, manSpeaks, true);
    drawPerson(c, w * 0.78, floor + h * 0.04, h * 0.56, true, womanSpeaks, false);
    NSParagraphStyle centred;
    centred.alignment = NSTextAlignment::Center;
    if (line >= 0) {
        // The bubble over the speaker's head.
        const CGFloat bx = womanSpeaks ? w * 0.62 : w * 0.26;
        c.setFillColor(UIColor::whiteColor());
        c.fillEllipseInRect(CGRect{bx, h * 0.2, w * 0.12, h * 0.11});
        c.beginPath();
        c.moveToPoint(bx + w * (womanSpeaks ? 0.08 : 0.03), h * 0.3);
        c.addLineToPoint(bx + w * (womanSpeaks ? 0.1 : 0.01), h * 0.36);
        c.addLineToPoint(bx + w * (womanSpeaks ? 0.06 : 0.05), h * 0.3);
        c.closePath();
        c.fillPath();
        c.setFillColor(UIColor::colorWithRed(0.3, 0.3, 0.3, 1));
        for (int i = 0; i < 3; ++i) c.fillEllipseInRect(CGRect{bx + w * (0.03 + 0.025 * i), h * 0.245, w * 0.014, w * 0.014});
        // The line across the lower part, above the band the players keep for their control bar
        // (35 points of a clip 320 points wide and 180 high, a fifth of it).
        c.setFillColor(UIColor::colorWithRed(0, 0, 0, 0.55));
        c.fillRect(CGRect{0, h * 0.64, w, h * 0.13});
        NSStringAttributes lineStyle;
        lineStyle.font = UIFont::systemFontOfSize(h * 0.065);
        lineStyle.foregroundColor = UIColor::whiteColor();
        lineStyle.paragraphStyle = centred;
        NSStringDrawing::drawInRect(plan.lines[std::size_t(line)].english, CGRect{10, h * 0.66, w - 20, h * 0.1}, lineStyle);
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

// A copy of the picture with a bar along the bottom that shows the time (`done` of 0..1): the
// picture moves as a clip does.
VideoFramePtr withTimeBar(const VideoFrame& picture, double done) {
    auto frame = std::make_shared<VideoFrame>(picture);
    const int filled = int(frame->width * std::clamp(done, 0.0, 1.0));
    for (int y = std::max(0, frame->height - 8); y < frame->height; ++y) {
        for (int x = 0; x < filled; ++x) {
            std::uint8_t* p = &frame->rgba[(std::size_t(y) * frame->width + x) * 4];
            p[0] = p[1] = p[2] = 255;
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

// espeak-ng's samples (16 kHz) without the quiet before and after the words.
std::vector<std::int16_t> trimmedSpeech(const std::string& text, EspeakVoice::Voice voice, int wordsPerMinute) {
    auto samples = EspeakVoice::speak(text, voice, wordsPerMinute);
    std::size_t from = 0, to = samples.size();
    while (from < to && std::abs(int(samples[from])) < 300) ++from;
    while (to > from && std::abs(int(samples[to - 1])) < 300) --to;
    return {samples.begin() + long(from), samples.begin() + long(to)};
}

// The original speech: espeak-ng says each line's English text within the line's time, the man
// and the woman taking turns. A line said too slowly for its time is said again faster (as a
// dubber hurries), and what still runs over fades out at the line's end.
std::vector<double> speechTrack(const ClipPlan& plan, std::string* error) {
    constexpr int kSpeechRate = 16000;
    std::size_t frames = std::size_t(plan.seconds * kRate);
    std::vector<double> out(frames, 0.0);
    for (std::size_t index = 0; index < plan.lines.size(); ++index) {
        const auto& line = plan.lines[index];
        const auto voice = womanSays(plan, index) ? EspeakVoice::Voice::Female : EspeakVoice::Voice::Male;
        const double length = std::max(0.1, line.end - line.begin);
        int wordsPerMinute = 165;
        auto samples = trimmedSpeech(line.english, voice, wordsPerMinute);
        const double said = double(samples.size()) / kSpeechRate;
        if (said > length) {
            wordsPerMinute = std::min(400, int(std::ceil(wordsPerMinute * said / length * 1.05)));
            samples = trimmedSpeech(line.english, voice, wordsPerMinute);
        }
        if (samples.empty()) {
            if (error) *error = "espeak-ng said nothing for \"" + line.english + "\"";
            return {};
        }
        // From 16 kHz to the clip's rate, placed at the line's beginning.
        const std::size_t from = std::size_t(std::max(0.0, line.begin) * kRate);
        const std::size_t to = std::min(frames, std::size_t(line.end * kRate));
        const double step = double(kSpeechRate) / kRate;
        for (std::size_t i = from; i < to; ++i) {
            const double at = double(i - from) * step;
            const std::size_t k = std::size_t(at);
            if (k + 1 >= samples.size()) break;
            const double frac = at - double(k);
            double v = (samples[k] * (1 - frac) + samples[k + 1] * frac) / 32768.0;
            const double left = double(to - i) / kRate;
            if (left < 0.05) v *= left / 0.05;
            out[i] += 0.9 * v;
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

bool makeScene(const ClipPlan& plan, const std::string& path, int width, int height, std::string* error, int line) {
    if (line >= int(plan.lines.size())) line = -1;
    return writePNG(drawScene(plan, width, height, line), path, error);
}

bool makePicture(const std::string& path, const std::string& text, int width, int height, double red, double green,
                 double blue, std::string* error, double titleShare) {
    return writePNG(drawPicture(width, height, red, green, blue, text, "", CGFloat(height) * 0.4, titleShare), path, error);
}

bool makeAlbumCover(const std::string& path, const std::string& title, const ClipPlan& still, bool textbook, int width, int height,
                    double red, double green, double blue, std::string* error) {
    const CGFloat w = CGFloat(width), h = CGFloat(height);
    // The still, drawn apart: as large as the cover, or as the book's face.
    const CGRect book{w / 2 - h * 0.36, h * 0.07, h * 0.72, h * 0.86};
    const CGRect face{book.origin.x + book.size.width * 0.12, book.origin.y + book.size.height * 0.1, book.size.width * 0.8,
                      book.size.width * 0.8 * 9 / 16};
    auto scene = textbook ? drawScene(still, int(face.size.width), int(face.size.height), -1) : drawScene(still, width, height, -1);
    UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
    auto c = UIGraphicsGetCurrentContext();
    // The title's type: as large as fits the band's width.
    const CGFloat room = textbook ? book.size.width * 0.8 : h * 0.9;
    const CGFloat size = boldSizeFitting(title, h * (textbook ? 0.085 : 0.1), h * 0.04, room);
    const NSStringAttributes titleStyle = whiteBold(size, NSTextAlignment::Center);
    const CGSize titleSize = NSStringDrawing::sizeWithFont(title, *titleStyle.font);
    if (textbook) {
        // A lighter ground with a few rings, and the book's shadow on it.
        c->setFillColor(UIColor::colorWithRed(red + (1 - red) * 0.75, green + (1 - green) * 0.75, blue + (1 - blue) * 0.75, 1));
        c->fillRect(CGRect{0, 0, w, h});
        c->setFillColor(UIColor::colorWithRed(red, green, blue, 0.18));
        c->fillEllipseInRect(CGRect{w * 0.02, h * 0.45, h * 0.7, h * 0.7});
        c->fillEllipseInRect(CGRect{w * 0.66, -h * 0.2, h * 0.6, h * 0.6});
        c->setFillColor(UIColor::colorWithRed(0, 0, 0, 0.18));
        c->fillRect(CGRect{book.origin.x + h * 0.03, book.origin.y + h * 0.03, book.size.width, book.size.height});
        // The pages' edge, the cover and its spine.
        c->setFillColor(UIColor::colorWithRed(0.97, 0.96, 0.92, 1));
        c->fillRect(CGRect{book.origin.x + h * 0.012, book.origin.y + h * 0.012, book.size.width, book.size.height});
        c->setFillColor(shade(red, green, blue, 1));
        c->fillRect(book);
        c->setFillColor(shade(red, green, blue, 0.72));
        c->fillRect(CGRect{book.origin.x, book.origin.y, book.size.width * 0.07, book.size.height});
        c->setFillColor(UIColor::colorWithRed(1, 1, 1, 0.25));
        c->fillRect(CGRect{book.origin.x + book.size.width * 0.07, book.origin.y, book.size.width * 0.012, book.size.height});
        // The still in a white frame, the title below it and a band at the foot.
        c->setFillColor(UIColor::whiteColor());
        c->fillRect(CGRect{face.origin.x - h * 0.01, face.origin.y - h * 0.01, face.size.width + h * 0.02, face.size.height + h * 0.02});
        c->drawImage(face, *scene->CGImage());
        const CGFloat titleTop = face.origin.y + face.size.height + h * 0.07;
        NSStringDrawing::drawInRect(title, CGRect{face.origin.x, titleTop, face.size.width, titleSize.height + 2}, titleStyle);
        c->setFillColor(UIColor::colorWithRed(1, 1, 1, 0.85));
        c->fillRect(CGRect{face.origin.x + face.size.width * 0.3, titleTop + titleSize.height + h * 0.035, face.size.width * 0.4, h * 0.008});
        c->setFillColor(shade(red, green, blue, 0.8));
        c->fillRect(CGRect{book.origin.x + book.size.width * 0.082, book.origin.y + book.size.height * 0.9, book.size.width * 0.918,
                           book.size.height * 0.05});
    } else {
        c->drawImage(CGRect{0, 0, w, h}, *scene->CGImage());
        // The veil: bands darker towards the foot.
        const int bands = 12;
        for (int i = 0; i < bands; ++i) {
            c->setFillColor(UIColor::colorWithRed(0, 0, 0, 0.05 * (i + 1)));
            c->fillRect(CGRect{0, h * (0.5 + 0.5 * i / bands), w, h * 0.5 / bands + 1});
        }
        const CGRect band{w / 2 - titleSize.width / 2 - size * 0.7, h * 0.86 - titleSize.height - size * 0.3, titleSize.width + size * 1.4,
                          titleSize.height + size * 0.6};
        CGPath rounded;
        rounded.addRoundedRect(band, band.size.height / 2, band.size.height / 2);
        c->setFillColor(UIColor::colorWithRed(red, green, blue, 0.92));
        c->beginPath();
        c->addPath(rounded);
        c->fillPath();
        NSStringDrawing::drawInRect(title, CGRect{band.origin.x, band.origin.y + size * 0.3, band.size.width, titleSize.height + 2}, titleStyle);
    }
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return writePNG(image, path, error);
}

bool makeBanner(const std::string& path, const std::string& title, const std::string& line, int width, int height, double red,
                double green, double blue, std::string* error) {
    const CGFloat w = CGFloat(width), h = CGFloat(height);
    UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
    auto c = UIGraphicsGetCurrentContext();
    // The ground: the colour, a shade deeper at the foot; light rings and a band behind.
    c->setFillColor(shade(red, green, blue, 1));
    c->fillRect(CGRect{0, 0, w, h});
    c->setFillColor(shade(red, green, blue, 0.85));
    c->fillRect(CGRect{0, h * 0.8, w, h * 0.2});
    c->setFillColor(UIColor::colorWithRed(1, 1, 1, 0.12));
    c->fillEllipseInRect(CGRect{-w * 0.08, h * 0.15, h * 0.9, h * 0.9});
    c->fillEllipseInRect(CGRect{w * 0.26, -h * 0.3, h * 0.7, h * 0.7});
    c->fillEllipseInRect(CGRect{w * 0.4, h * 0.55, h * 0.45, h * 0.45});
    c->beginPath();
    c->addLines({{w * 0.5, 0}, {w * 0.58, 0}, {w * 0.46, h}, {w * 0.38, h}});
    c->closePath();
    c->fillPath();
    // The words in the right part, under the bar's height (64 points of the 170 a 320-point
    // phone gives the banner) and above the caption at the foot: the title (a line for each
    // part before and after a space, shrunk to fit), the line and a button, as one block in the
    // middle of that band.
    const CGFloat left = w * 0.62, room = w * 0.35, bandTop = h * 0.39, bandBottom = h * 0.85;
    std::vector<std::string> parts;
    const std::size_t space = title.find(' ');
    if (space == std::string::npos) parts = {title};
    else parts = {title.substr(0, space), title.substr(space + 1)};
    CGFloat size = h * 0.085;
    for (const auto& part : parts) size = boldSizeFitting(part, size, h * 0.04, room);
    const NSStringAttributes titleStyle = whiteBold(size, NSTextAlignment::Left);
    NSStringAttributes lineStyle = titleStyle;
    lineStyle.font = UIFont::systemFontOfSize(size * 0.55);
    lineStyle.foregroundColor = UIColor::colorWithRed(1, 1, 1, 0.9);
    NSStringAttributes buttonStyle = lineStyle;
    buttonStyle.font = UIFont::boldSystemFontOfSize(size * 0.5);
    buttonStyle.foregroundColor = shade(red, green, blue, 0.8);
    const std::string go = "立即学习";
    const CGSize goSize = NSStringDrawing::sizeWithFont(go, *buttonStyle.font);
    const CGFloat titleLine = NSStringDrawing::sizeWithFont(parts.front(), *titleStyle.font).height;
    const CGFloat lineHeight = NSStringDrawing::sizeWithFont(line, *lineStyle.font).height;
    const CGFloat gap = size * 0.25, pillHeight = goSize.height + size * 0.5;
    const CGFloat block = titleLine * CGFloat(parts.size()) + gap + lineHeight + gap * 2 + pillHeight;
    CGFloat y = std::max(bandTop, bandTop + (bandBottom - bandTop - block) / 2);
    for (const auto& part : parts) {
        NSStringDrawing::drawInRect(part, CGRect{left, y, room, titleLine + 2}, titleStyle);
        y += titleLine;
    }
    NSStringDrawing::drawInRect(line, CGRect{left, y + gap, room, lineHeight + 2}, lineStyle);
    y += gap + lineHeight + gap * 2;
    const CGRect pill{left, y, goSize.width + size * 1.2, pillHeight};
    CGPath rounded;
    rounded.addRoundedRect(pill, pill.size.height / 2, pill.size.height / 2);
    c->setFillColor(UIColor::whiteColor());
    c->beginPath();
    c->addPath(rounded);
    c->fillPath();
    NSStringDrawing::drawInRect(go, CGRect{pill.origin.x + size * 0.6, pill.origin.y + size * 0.25, goSize.width + 2, goSize.height + 2},
                                buttonStyle);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return writePNG(image, path, error);
}

bool makeSlide(const std::string& path, const std::string& lesson, int page, int pages, const std::string& sentence,
               const std::string& chinese, int width, int height, double red, double green, double blue, std::string* error) {
    const CGFloat w = CGFloat(width), h = CGFloat(height);
    UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
    auto c = UIGraphicsGetCurrentContext();
    c->setFillColor(UIColor::whiteColor());
    c->fillRect(CGRect{0, 0, w, h});
    // The lesson's band at the top with its title and the page, a thin rule at the foot.
    const CGFloat band = h * 0.19;
    c->setFillColor(shade(red, green, blue, 1));
    c->fillRect(CGRect{0, 0, w, band});
    c->fillRect(CGRect{w * 0.08, h * 0.9, w * 0.84, h * 0.012});
    NSParagraphStyle leading;
    leading.alignment = NSTextAlignment::Left;
    NSParagraphStyle trailing;
    trailing.alignment = NSTextAlignment::Right;
    NSParagraphStyle centred;
    centred.alignment = NSTextAlignment::Center;
    NSStringAttributes head;
    head.font = UIFont::boldSystemFontOfSize(h * 0.06);
    head.foregroundColor = UIColor::whiteColor();
    head.paragraphStyle = leading;
    const CGFloat headHeight = NSStringDrawing::sizeWithFont(lesson, *head.font).height;
    NSStringDrawing::drawInRect(lesson, CGRect{w * 0.05, (band - headHeight) / 2, w * 0.7, headHeight + 2}, head);
    head.paragraphStyle = trailing;
    head.font = UIFont::systemFontOfSize(h * 0.05);
    NSStringDrawing::drawInRect(format("%d / %d", page, pages), CGRect{w * 0.7, (band - headHeight) / 2, w * 0.25, headHeight + 2}, head);
    // The sentence in the middle of the page, shrunk to one line, and its Chinese below.
    CGFloat size = h * 0.085;
    while (size > h * 0.04 && NSStringDrawing::sizeWithFont(sentence, UIFont::boldSystemFontOfSize(size)).width > w * 0.9) size *= 0.93;
    NSStringAttributes english;
    english.font = UIFont::boldSystemFontOfSize(size);
    english.foregroundColor = UIColor::colorWithRed(0.2, 0.2, 0.2, 1);
    english.paragraphStyle = centred;
    const CGFloat englishHeight = NSStringDrawing::sizeWithFont(sentence, *english.font).height;
    NSStringDrawing::drawInRect(sentence, CGRect{w * 0.05, h * 0.47 - englishHeight, w * 0.9, englishHeight + 2}, english);
    NSStringAttributes meaning = english;
    meaning.font = UIFont::systemFontOfSize(h * 0.055);
    meaning.foregroundColor = UIColor::colorWithRed(0.45, 0.45, 0.45, 1);
    const CGFloat meaningHeight = NSStringDrawing::sizeWithFont(chinese, *meaning.font).height;
    NSStringDrawing::drawInRect(chinese, CGRect{w * 0.05, h * 0.56, w * 0.9, meaningHeight + 2}, meaning);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return writePNG(image, path, error);
}

bool makeLessonCover(const std::string& path, const std::string& sentence, bool woman, int width, int height, double red, double green,
                     double blue, std::string* error, double middle) {
    const CGFloat w = CGFloat(width), h = CGFloat(height);
    const CGFloat left = w * (1 - CGFloat(middle)) / 2, m = w * CGFloat(middle);   // the part board and teacher keep to
    UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
    auto c = UIGraphicsGetCurrentContext();
    // The wall, lighter towards the top, and the floor.
    const int bands = 12;
    for (int i = 0; i < bands; ++i) {
        c->setFillColor(shade(red, green, blue, 1.25 - 0.35 * i / bands));
        c->fillRect(CGRect{0, h * 0.86 * i / bands, w, h * 0.86 / bands + 1});
    }
    c->setFillColor(shade(red, green, blue, 0.55));
    c->fillRect(CGRect{0, h * 0.86, w, h * 0.14});
    // The chalkboard in its wooden frame, with a ledge and a piece of chalk.
    const CGRect frame{left + m * 0.06, h * 0.12, m * 0.6, h * 0.58};
    c->setFillColor(UIColor::colorWithRed(0.55, 0.37, 0.2, 1));
    c->fillRect(frame);
    const CGRect board{frame.origin.x + m * 0.015, frame.origin.y + m * 0.015, frame.size.width - m * 0.03, frame.size.height - m * 0.03};
    c->setFillColor(UIColor::colorWithRed(0.17, 0.33, 0.26, 1));
    c->fillRect(board);
    c->setFillColor(UIColor::colorWithRed(0.5, 0.34, 0.18, 1));
    c->fillRect(CGRect{frame.origin.x - m * 0.01, frame.origin.y + frame.size.height, frame.size.width + m * 0.02, h * 0.03});
    c->setFillColor(UIColor::colorWithRed(0.96, 0.96, 0.92, 1));
    c->fillRect(CGRect{frame.origin.x + frame.size.width * 0.75, frame.origin.y + frame.size.height - h * 0.012, m * 0.04, h * 0.012});
    // The sentence in chalk, in at most two lines, and a line under it.
    NSParagraphStyle centred;
    centred.alignment = NSTextAlignment::Center;
    NSStringAttributes chalk;
    chalk.foregroundColor = UIColor::colorWithRed(0.95, 0.96, 0.9, 1);
    chalk.paragraphStyle = centred;
    const CGFloat room = board.size.width * 0.86;
    CGFloat size = h * 0.1;
    // Wrapped at the board's width: the lines it takes at a size.
    auto lines = [&](CGFloat at) {
        auto font = UIFont::boldSystemFontOfSize(at);
        return NSStringDrawing::sizeWithFont(sentence, font, CGSize{room, 10000}).height / NSStringDrawing::sizeWithFont("Ag", font).height;
    };
    while (size > h * 0.04 && lines(size) > 2.5) size *= 0.92;
    chalk.font = UIFont::boldSystemFontOfSize(size);
    const CGFloat textHeight = NSStringDrawing::sizeWithFont(sentence, *chalk.font, CGSize{room, 10000}).height + 4;
    const CGFloat textTop = board.origin.y + (board.size.height - textHeight) / 2 - h * 0.03;
    NSStringDrawing::drawInRect(sentence, CGRect{board.origin.x + (board.size.width - room) / 2, textTop, room, textHeight}, chalk);
    c->setFillColor(UIColor::colorWithRed(0.95, 0.96, 0.9, 0.7));
    c->fillRect(CGRect{board.origin.x + board.size.width * 0.3, textTop + textHeight + h * 0.03, board.size.width * 0.4, h * 0.01});
    // The teacher beside the board, turned to it, speaking.
    drawPerson(*c, left + m * 0.83, h * 0.97, h * 0.9, woman, true, false);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return writePNG(image, path, error);
}

bool makePoster(const std::string& path, const std::string& title, const std::string& figure, int width, int height, double red,
                double green, double blue, std::string* error, double titleShare) {
    const CGFloat w = CGFloat(width), h = CGFloat(height);
    const CGFloat room = w * titleShare;
    // The emblem, drawn apart in a deeper shade of the colour.
    const int emblemSize = int(std::min(room * 0.55, h * 0.4));
    const std::string emblemPath = path + ".emblem.png";
    if (!makeEmblem(emblemPath, figure, "", emblemSize, std::clamp(red * 0.72, 0.0, 1.0), std::clamp(green * 0.72, 0.0, 1.0),
                    std::clamp(blue * 0.72, 0.0, 1.0), false, error)) {
        return false;
    }
    auto emblem = UIImage::imageWithContentsOfFile(emblemPath);
    std::error_code ec;
    std::filesystem::remove(emblemPath, ec);
    if (!emblem || !emblem->CGImage()) {
        if (error) *error = "the emblem of the poster could not be read";
        return false;
    }
    UIGraphicsBeginImageContextWithOptions(CGSize{w, h}, true, 1);
    auto c = UIGraphicsGetCurrentContext();
    c->setFillColor(shade(red, green, blue, 1));
    c->fillRect(CGRect{0, 0, w, h});
    c->setFillColor(UIColor::colorWithRed(1, 1, 1, 0.12));
    c->fillEllipseInRect(CGRect{-h * 0.3, h * 0.35, h * 0.9, h * 0.9});
    c->fillEllipseInRect(CGRect{w - h * 0.55, -h * 0.25, h * 0.8, h * 0.8});
    c->fillEllipseInRect(CGRect{w * 0.5 + room * 0.25, h * 0.7, h * 0.35, h * 0.35});
    // A light band across the foot's middle, behind the title.
    c->setFillColor(UIColor::colorWithRed(std::min(1.0, red + 0.22), std::min(1.0, green + 0.22), std::min(1.0, blue + 0.22), 1));
    c->fillRect(CGRect{0, h * 0.6, w, h * 0.24});
    const CGFloat e = CGFloat(emblemSize);
    c->drawImage(CGRect{(w - e) / 2, h * 0.56 - e - h * 0.04, e, e}, *emblem->CGImage());
    const NSStringAttributes style = whiteBold(boldSizeFitting(title, h * 0.13, h * 0.04, room), NSTextAlignment::Center);
    const CGFloat titleHeight = NSStringDrawing::sizeWithFont(title, *style.font).height;
    NSStringDrawing::drawInRect(title, CGRect{(w - room) / 2, h * 0.72 - titleHeight / 2, room, titleHeight + 2}, style);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return writePNG(image, path, error);
}

bool makeSamplePhoto(const std::string& path, std::size_t index, std::string* error) {
    auto photo = ALAssetsSamplePhotos::picture(index);
    if (!photo) {
        if (error) *error = "no sample photo " + std::to_string(index);
        return false;
    }
    return writePNG(photo, path, error);
}

bool makePortrait(const std::string& path, int size, bool woman, double red, double green, double blue, std::string* error) {
    UIGraphicsBeginImageContextWithOptions(CGSize{CGFloat(size), CGFloat(size)}, true, 1);
    auto c = UIGraphicsGetCurrentContext();
    c->setFillColor(UIColor::colorWithRed(red, green, blue, 1));
    c->fillRect(CGRect{0, 0, CGFloat(size), CGFloat(size)});
    // A person so tall that the head and shoulders fill the square and the rest is cut off.
    const CGFloat h = CGFloat(size) * 1.4;
    drawPerson(*c, CGFloat(size) / 2, CGFloat(size) * 0.14 + h, h, woman, false, true);
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return writePNG(image, path, error);
}

bool makeEmblem(const std::string& path, const std::string& figure, const std::string& text, int size, double red, double green,
                double blue, bool grey, std::string* error, bool square) {
    static const char* const figures[] = {"ranks", "calendar", "crown", "star", "medal", "play",  "albums", "mic",
                                          "cap",   "heart",    "pin",   "film", "smile", "sun",  "person"};
    if (std::find(std::begin(figures), std::end(figures), figure) == std::end(figures)) {
        if (error) *error = "no emblem figure \"" + figure + "\"";
        return false;
    }
    if (grey) red = green = blue = 0.78;
    const CGFloat s = CGFloat(size) / 96;   // the figures are laid out on a 96-point square
    UIGraphicsBeginImageContextWithOptions(CGSize{CGFloat(size), CGFloat(size)}, false, 1);
    auto c = UIGraphicsGetCurrentContext();
    c->scaleCTM(s, s);
    const UIColor ground = UIColor::colorWithRed(red, green, blue, 1);
    const UIColor white = UIColor::whiteColor();
    c->setFillColor(ground);
    if (figure == "medal") {
        // The ribbon behind the disc, a shade darker, then the disc with a lighter rim.
        c->setFillColor(shade(red, green, blue, 0.75));
        c->beginPath();
        c->addLines({{30, 4}, {44, 4}, {56, 44}, {42, 44}});
        c->closePath();
        c->addLines({{66, 4}, {52, 4}, {40, 44}, {54, 44}});
        c->closePath();
        c->fillPath();
        c->setFillColor(shade(red, green, blue, 1.15));
        c->fillEllipseInRect({18, 30, 60, 60});
        c->setFillColor(ground);
        c->fillEllipseInRect({24, 36, 48, 48});
        NSParagraphStyle centred;
        centred.alignment = NSTextAlignment::Center;
        NSStringAttributes style;
        style.font = UIFont::boldSystemFontOfSize(text.size() > 1 ? 22 : 26);
        style.foregroundColor = white;
        style.paragraphStyle = centred;
        const CGFloat h = NSStringDrawing::sizeWithFont(text, *style.font).height;
        NSStringDrawing::drawInRect(text, CGRect{24, 60 - h / 2, 48, h + 2}, style);
    } else {
        auto fillRounded = [&](CGRect rect, CGFloat radius) {
            CGPath path;
            path.addRoundedRect(rect, radius, radius);
            c->addPath(path);
            c->fillPath();
        };
        auto fillPolygon = [&](const std::vector<CGPoint>& points) {
            c->beginPath();
            c->addLines(points);
            c->closePath();
            c->fillPath();
        };
        if (square) c->fillRect({0, 0, 96, 96});
        else c->fillEllipseInRect({0, 0, 96, 96});
        c->setFillColor(white);
        c->setStrokeColor(white);
        if (figure == "ranks") {
            c->fillRect({25, 50, 14, 22});
            c->fillRect({41, 32, 14, 40});
            c->fillRect({57, 42, 14, 30});
        } else if (figure == "calendar") {
            c->setLineWidth(5);
            CGPath page;
            page.addRoundedRect({24, 28, 48, 44}, 6, 6);
            c->addPath(page);
            c->strokePath();
            c->fillRect({24, 28, 48, 10});
            c->fillRect({34, 20, 5, 12});
            c->fillRect({57, 20, 5, 12});
            c->setLineCap(CGLineCap::Round);
            c->setLineJoin(CGLineJoin::Round);
            c->beginPath();
            c->addLines({{36, 55}, {45, 63}, {60, 47}});
            c->strokePath();
        } else if (figure == "crown") {
            fillPolygon({{24, 64}, {24, 36}, {36, 49}, {48, 28}, {60, 49}, {72, 36}, {72, 64}});
            c->fillRect({24, 67, 48, 6});
        } else if (figure == "play") {
            // A screen with a play mark cut out of it.
            fillRounded({22, 28, 52, 40}, 8);
            c->setFillColor(ground);
            fillPolygon({{42, 37}, {58, 48}, {42, 59}});
        } else if (figure == "albums") {
            // Two cards stacked behind a third: a collection.
            c->setLineWidth(4);
            c->strokeRect({34, 22, 40, 30});
            c->strokeRect({28, 30, 40, 30});
            c->fillRect({22, 38, 40, 36});
            c->setFillColor(ground);
            fillPolygon({{36, 47}, {50, 56}, {36, 65}});
        } else if (figure == "mic") {
            // A microphone: the head, its stand's arc, the stem and the foot.
            fillRounded({38, 18, 20, 36}, 10);
            c->setLineWidth(5);
            c->setLineCap(CGLineCap::Round);
            c->beginPath();
            c->addArc(48, 42, 17, 0, kPi, 0);
            c->strokePath();
            c->beginPath();
            c->addLines({{48, 59}, {48, 72}});
            c->strokePath();
            c->beginPath();
            c->addLines({{38, 73}, {58, 73}});
            c->strokePath();
        } else if (figure == "cap") {
            // A graduation cap: the board, the crown below it and the tassel.
            fillPolygon({{48, 24}, {80, 40}, {48, 56}, {16, 40}});
            c->beginPath();
            c->addLines({{30, 50}, {48, 59}, {66, 50}, {66, 66}});
            c->addCurveToPoint(56, 74, 40, 74, 30, 66);
            c->closePath();
            c->fillPath();
            c->fillRect({73, 42, 4, 20});
            c->fillEllipseInRect({71, 60, 8, 8});
        } else if (figure == "heart") {
            c->beginPath();
            c->moveToPoint(48, 74);
            c->addCurveToPoint(30, 62, 18, 50, 18, 38);
            c->addCurveToPoint(18, 27, 27, 21, 35, 21);
            c->addCurveToPoint(41, 21, 46, 25, 48, 30);
            c->addCurveToPoint(50, 25, 55, 21, 61, 21);
            c->addCurveToPoint(69, 21, 78, 27, 78, 38);
            c->addCurveToPoint(78, 50, 66, 62, 48, 74);
            c->closePath();
            c->fillPath();
        } else if (figure == "pin") {
            // A map pin with a hole of the ground.
            c->beginPath();
            c->moveToPoint(48, 78);
            c->addCurveToPoint(38, 64, 26, 52, 26, 40);
            c->addArc(48, 40, 22, kPi, 2 * kPi, 0);
            c->addCurveToPoint(70, 52, 58, 64, 48, 78);
            c->closePath();
            c->fillPath();
            c->setFillColor(ground);
            c->fillEllipseInRect({39, 31, 18, 18});
        } else if (figure == "film") {
            // A clapperboard: the striped clapper over the board.
            fillRounded({22, 40, 52, 34}, 5);
            c->saveGState();
            c->translateCTM(22, 36);
            c->rotateCTM(-0.22);
            c->fillRect({0, -10, 52, 10});
            c->setFillColor(ground);
            for (int k = 0; k < 4; ++k) fillPolygon({{6.0 + 13 * k, -10}, {13.0 + 13 * k, -10}, {8.0 + 13 * k, 0}, {1.0 + 13 * k, 0}});
            c->restoreGState();
        } else if (figure == "smile") {
            // A cartoon's face: a round face with eyes and a smile of the ground.
            c->fillEllipseInRect({22, 22, 52, 52});
            c->setFillColor(ground);
            c->fillEllipseInRect({35, 36, 8, 10});
            c->fillEllipseInRect({53, 36, 8, 10});
            c->setStrokeColor(ground);
            c->setLineWidth(5);
            c->setLineCap(CGLineCap::Round);
            c->beginPath();
            c->addArc(48, 50, 13, 0.25 * kPi, 0.75 * kPi, 0);
            c->strokePath();
        } else if (figure == "person") {
            // The outline of a person: a head above round shoulders.
            c->fillEllipseInRect({33, 18, 30, 30});
            c->beginPath();
            c->moveToPoint(14, 96);
            c->addCurveToPoint(14, 68, 30, 56, 48, 56);
            c->addCurveToPoint(66, 56, 82, 68, 82, 96);
            c->closePath();
            c->fillPath();
        } else if (figure == "sun") {
            // The sun of an ordinary day: a disc with eight rays.
            c->fillEllipseInRect({34, 34, 28, 28});
            c->setLineWidth(5);
            c->setLineCap(CGLineCap::Round);
            for (int k = 0; k < 8; ++k) {
                const double angle = k * kPi / 4;
                c->beginPath();
                c->addLines({{48 + 21 * std::cos(angle), 48 + 21 * std::sin(angle)}, {48 + 29 * std::cos(angle), 48 + 29 * std::sin(angle)}});
                c->strokePath();
            }
        } else {
            c->beginPath();
            for (int k = 0; k < 10; ++k) {
                const double angle = -kPi / 2 + k * kPi / 5;
                const double r = k % 2 ? 12 : 28;
                const CGPoint at{48 + r * std::cos(angle), 50 + r * std::sin(angle)};
                if (k == 0) c->moveToPoint(at.x, at.y);
                else c->addLineToPoint(at.x, at.y);
            }
            c->closePath();
            c->fillPath();
        }
    }
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return writePNG(image, path, error);
}

namespace {

// The files of the clips and advert movies made so far in this process, by what decides them: a
// server seeded again in the same process (every test of the server starts from an empty folder)
// writes the same bytes without drawing and encoding them again.
struct MadeClips {
    std::mutex mutex;
    std::map<std::string, std::vector<Bytes>> byPlan;   // a clip's files in the order of pathsOf()
};
MadeClips& madeClips() {
    static auto* made = new MadeClips();   // never destroyed: a seed may run while the process exits
    return *made;
}

}  // namespace

// A short advert movie: a picture with the time bar over the background music.
bool makeAdvertMovie(const std::string& path, const std::string& title, const std::string& line, int width, int height,
                     double seconds, double red, double green, double blue, std::string* error) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "advert %d %d %.17g %.17g %.17g %.17g|", width, height, seconds, red, green, blue);
    const std::string key = numbers + title + "|" + line;
    {
        auto& cache = madeClips();
        std::lock_guard lock(cache.mutex);
        auto it = cache.byPlan.find(key);
        if (it != cache.byPlan.end()) {
            if (FileIO::writeFileAtomically(path, it->second.front())) return true;
            if (error) *error = "the movie " + path + " cannot be written";
            return false;
        }
    }
    const std::string music = path + ".m4a";
    if (!writeAAC(music, stereo(backgroundTrack(seconds)), error)) return false;
    auto picture = frameOf(drawPicture(width, height, red, green, blue, title, line, CGFloat(height) * 0.22));
    auto writer = std::make_shared<PictureMovieWriter>(path, width, height, kFps, seconds);
    writer->audioPath = music;
    writer->pictureForFrame = [picture, seconds](double at, long) -> VideoFramePtr { return withTimeBar(*picture, at / seconds); };
    NSError movieError;
    const bool ok = writer->run(&movieError);
    std::error_code ec;
    std::filesystem::remove(music, ec);
    if (!ok) {
        if (error) *error = "the movie " + path + " cannot be written: " + movieError.localizedDescription;
        return false;
    }
    if (auto bytes = FileIO::readFile(path)) {
        auto& cache = madeClips();
        std::lock_guard lock(cache.mutex);
        cache.byPlan.emplace(key, std::vector<Bytes>{std::move(*bytes)});
    }
    return true;
}

namespace {

// Everything that decides a clip's files.
std::string planKey(const ClipPlan& plan) {
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, "%.17g %.17g %.17g %.17g %d %d|", plan.seconds, plan.red, plan.green,
                  plan.blue, int(plan.scene), int(plan.womanFirst));
    std::string key = numbers + plan.title;
    for (const auto& line : plan.lines) {
        std::snprintf(numbers, sizeof numbers, "|%.17g %.17g|", line.begin, line.end);
        key += numbers + line.english + "\n" + line.chinese;
    }
    return key;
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

    if (!writePNG(drawScene(plan, 640, 360, -1), made.cover, error)) return false;
    if (!FileIO::writeFileAtomically(made.subtitles, srtText(plan.lines))) {
        if (error) *error = "the subtitles " + made.subtitles + " cannot be written";
        return false;
    }
    auto background = backgroundTrack(plan.seconds);
    auto speech = speechTrack(plan, error);
    if (speech.empty()) return false;
    std::vector<double> mix(background.size());
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = background[i] + speech[i];
    const std::string mixPath = folder + "/mix.m4a";
    if (!writeAAC(made.background, stereo(background), error) || !writeAAC(made.speech, stereo(speech), error) ||
        !writeAAC(mixPath, stereo(mix), error)) {
        return false;
    }

    // One picture per state: before the first line, and each line while it is spoken.
    std::vector<VideoFramePtr> pictures;
    pictures.push_back(frameOf(drawScene(plan, kMovieWidth, kMovieHeight, -1)));
    for (std::size_t i = 0; i < plan.lines.size(); ++i) pictures.push_back(frameOf(drawScene(plan, kMovieWidth, kMovieHeight, int(i))));
    auto writer = std::make_shared<PictureMovieWriter>(made.video, kMovieWidth, kMovieHeight, kFps, plan.seconds);
    writer->audioPath = mixPath;
    const auto lines = plan.lines;
    const double total = plan.seconds;
    writer->pictureForFrame = [pictures, lines, total](double seconds, long) -> VideoFramePtr {
        std::size_t state = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (seconds >= lines[i].begin && seconds < lines[i].end) state = i + 1;
        }
        return withTimeBar(*pictures[state], seconds / total);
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
