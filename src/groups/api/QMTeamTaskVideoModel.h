#pragma once
// A video picked for a group task as the task pickers hand it over: the basket turns it into
// a course row (id, picture, title, album flag, video and subtitle addresses). Built in code
// only.
#include "platform/core/Object.h"

#include <string>

class QMTeamTaskVideoModel : public Object {
public:
    std::string identifier;
    std::string previewUrlString;
    std::string videoUrlString;
    std::string videoSubtitleUrlString;
    std::string groupId;
    std::string title;
    bool isAlbum = false;
};
