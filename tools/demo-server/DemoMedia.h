#pragma once
// The sample clips of the demo server, made on the spot by the project's own media code (no
// file is downloaded): a picture with the clip's title drawn by platform/graphics, a background
// track, an original speech track of voice-like syllables under each subtitle line, their mix
// as the clip's sound (AAC through ExtAudioFile), the movie of the picture over the mix
// (PictureMovieWriter) and an SRT with an English and a Chinese line per sentence.
#include <string>
#include <vector>

namespace demo_media {

struct Line {
    double begin = 0;   // seconds
    double end = 0;
    std::string english;
    std::string chinese;
};

struct ClipPlan {
    std::string title;
    std::vector<Line> lines;
    double seconds = 8;
    // Colour of the picture (0..1) and the pitch of the speaking voice.
    double red = 0.2, green = 0.4, blue = 0.7;
    double voicePitch = 150;
};

// The files of a made clip, in one folder.
struct ClipFiles {
    std::string cover;        // PNG, 640x360
    std::string video;        // MP4: H.264 picture with the mix in AAC
    std::string background;   // M4A (AAC): the background track alone
    std::string speech;       // M4A (AAC): the original speech alone
    std::string subtitles;    // SRT
};

// Writes the clip into `folder`. False with the reason in `error`.
bool makeClip(const ClipPlan& plan, const std::string& folder, ClipFiles* files, std::string* error);

// A square PNG picture with a letter on a coloured ground (avatars and album covers).
bool makePicture(const std::string& path, const std::string& text, int width, int height, double red, double green,
                 double blue, std::string* error);

// The SRT text of the lines (English first, Chinese second).
std::string srtText(const std::vector<Line>& lines);

}  // namespace demo_media
