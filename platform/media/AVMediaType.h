#pragma once
// The kinds of media a track holds, and a camera or microphone is asked about: one definition
// for the media services and the device's permissions, so that both can be used together.
#include <string>

using AVMediaType = std::string;
inline const AVMediaType AVMediaTypeVideo = "vide";
inline const AVMediaType AVMediaTypeAudio = "soun";
