#pragma once
// The sample clips of the demo server, made on the spot by the project's own media code (no
// file is downloaded): a drawn scene with the clip's title (platform/graphics over Cairo), a
// background track, an original speech track in which espeak-ng says each English subtitle line
// in its time (a man's and a woman's voice taking turns in a dialogue), their mix as the clip's
// sound (AAC through ExtAudioFile), the movie of the scene over the mix (PictureMovieWriter; the
// speaker of each line has a speech bubble and the line shows below) and an SRT with an English
// and a Chinese line per sentence.
#include <cstddef>
#include <string>
#include <vector>

namespace demo_media {

struct Line {
    double begin = 0;   // seconds
    double end = 0;
    std::string english;
    std::string chinese;
};

// What the clip's picture shows behind its two people.
enum class Scene { Kitchen, Living, Station };

struct ClipPlan {
    std::string title;
    std::vector<Line> lines;
    double seconds = 8;
    // Colour of the sky or walls (0..1) and the place.
    double red = 0.2, green = 0.4, blue = 0.7;
    Scene scene = Scene::Kitchen;
    // The lines are said in turns by the man (on the left) and the woman (on the right); the
    // woman says the first line when true.
    bool womanFirst = false;
};

// Who says line `index` of `plan`: true for the woman.
bool womanSays(const ClipPlan& plan, std::size_t index);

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

// The clip's scene alone (its cover), `width` x `height` pixels, as a PNG.
// `line` >= 0: the picture while that line is said (its speaker's bubble, the line written).
bool makeScene(const ClipPlan& plan, const std::string& path, int width, int height, std::string* error, int line = -1);

// A PNG picture with a title on a coloured ground (album covers, photos, adverts).
// The title takes at most `titleShare` of the width.
bool makePicture(const std::string& path, const std::string& text, int width, int height, double red, double green,
                 double blue, std::string* error, double titleShare = 0.6);

// An album's cover, `width` x `height` pixels: a still of `still` (the album's first clip) under
// a veil deepening to the foot, with the title in white on a band of the album's colour in the
// middle of the foot; a `textbook` is drawn as a book of the colour standing on a lighter ground,
// the still on its face above its title. The art keeps to the middle square, so a square
// thumbnail of the cover still shows it.
bool makeAlbumCover(const std::string& path, const std::string& title, const ClipPlan& still, bool textbook, int width, int height,
                    double red, double green, double blue, std::string* error);

// A lesson's cover, `width` x `height` pixels, without words of its own (the lesson screens
// write the title over it): a classroom wall of the lesson's colour, a chalkboard with
// `sentence` written on it in chalk, and the teacher (a woman or a man) beside it, speaking;
// board and teacher keep to the middle `middle` share of the width (a square thumbnail's crop).
bool makeLessonCover(const std::string& path, const std::string& sentence, bool woman, int width, int height, double red, double green,
                     double blue, std::string* error, double middle = 1);

// A poster (an activity's, a contest's, an advert's, the launch splash), `width` x `height`
// pixels: the colour with light rings, a round emblem of `figure` (as makeEmblem draws it) in a
// deeper shade above the title on a lighter band. Emblem and title keep to the middle
// `titleShare` of the width, so an upright crop of the middle still shows them.
bool makePoster(const std::string& path, const std::string& title, const std::string& figure, int width, int height, double red,
                double green, double blue, std::string* error, double titleShare = 0.6);

// A round emblem of `size` pixels on a clear ground: a white figure on a disc of the colour,
// as the server's icons are drawn. Figures: "ranks" (three bars of a ranking), "calendar" (a
// calendar page with a tick), "crown" (a member's crown), "star" (a party star), "medal"
// (a medal on its ribbon with `text`, the days it takes, on it), "play" (a screen with a play
// mark: courses), "albums" (stacked cards: albums), "mic" (a microphone: dubbing), "cap" (a
// graduation cap: schools), "heart" (hobbies), "pin" (a map pin: a city), "film" (a
// clapperboard: films), "smile" (a cartoon's face), "sun" (every day) and "person" (a head and
// shoulders: an avatar not chosen yet). A `grey` emblem is drawn in
// greys only: a medal not earned yet. A `square` emblem fills the whole square with the colour
// (a group's picture). False, with the reason, for an unknown figure.
bool makeEmblem(const std::string& path, const std::string& figure, const std::string& text, int size, double red, double green,
                double blue, bool grey, std::string* error, bool square = false);

// A banner picture of the home page, `width` x `height` pixels: rings and a band on the
// colour, the title (a line for each part around a space), `line` and a "立即学习" button in
// the right third, below the bar's height and above the caption, where neither the bar nor
// the first-use tip at the left of the page lies over them.
bool makeBanner(const std::string& path, const std::string& title, const std::string& line, int width, int height, double red,
                double green, double blue, std::string* error);

// A slide of a lesson, `width` x `height` pixels: a white page under a band of the lesson's
// colour with its title and "page / pages", the sentence it teaches in the middle and its
// Chinese below.
bool makeSlide(const std::string& path, const std::string& lesson, int page, int pages, const std::string& sentence,
               const std::string& chinese, int width, int height, double red, double green, double blue, std::string* error);

// One of the pictures a phone's camera roll starts with (a sunset, a cat, a city at night, a
// lake, tulips, a breakfast; `index` from 0), as a PNG: a photo a sample person has put up.
bool makeSamplePhoto(const std::string& path, std::size_t index, std::string* error);

// A square portrait of `size` pixels: the head and shoulders of a drawn man, or of a woman
// with long hair, on a ground of the colour (a sample teacher's avatar).
bool makePortrait(const std::string& path, int size, bool woman, double red, double green, double blue, std::string* error);

// A short advert movie (an ad network's video): the title and a line on a coloured ground with a
// bar that shows the time, over the background music, `width` x `height` pixels, H.264 with AAC.
bool makeAdvertMovie(const std::string& path, const std::string& title, const std::string& line, int width, int height,
                     double seconds, double red, double green, double blue, std::string* error);

// The SRT text of the lines (English first, Chinese second).
std::string srtText(const std::vector<Line>& lines);

}  // namespace demo_media
