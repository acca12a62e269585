#pragma once
// Writes a movie from pictures made by a callback: every frame's picture is encoded as H.264
// (libx264) at a fixed frame rate, and the sound of an AAC file (M4A or MP4, as ExtAudioFile
// writes it) is copied in unchanged. The output is an MPEG-4 file with its index at the front;
// an existing file at the output path is replaced. It makes movies where there is no camera:
// sample clips and pictures turned into short videos.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/media/VideoFrame.h"

#include <functional>
#include <string>

class PictureMovieWriter : public Object {
public:
    // Called on the writing thread for every frame, in order; the picture (straight-alpha RGBA)
    // is stretched to the movie's size. An empty frame repeats the last picture.
    using PictureForFrame = std::function<VideoFramePtr(double seconds, long frameIndex)>;

    PictureMovieWriter(std::string outputPath, int width, int height, int framesPerSecond, double seconds);

    PictureForFrame pictureForFrame;
    // An AAC file whose sound is laid under the pictures (empty: a silent movie).
    std::string audioPath;
    int crf = 23;

    // Runs on the calling thread. False with the error when the sound cannot be read or the
    // output cannot be written (a partial output is removed).
    bool run(NSError* outError = nullptr);

private:
    std::string output_;
    int width_, height_, fps_;
    double seconds_;
};
