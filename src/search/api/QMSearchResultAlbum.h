#pragma once
// A plain album result item of the older video search.
#include <string>

class QMSearchResultAlbum {
public:
    std::string album_title;
    long long course_id = 0;
    long long level = 0;
    std::string pic_url;
};
