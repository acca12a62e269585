#pragma once
// A course result of the older video search as the picking basket takes it: the id, title and
// cover of the result item.
#include <string>

class QMSearchResultCourse {
public:
    long long course_id = 0;   // "id"
    std::string title;         // "title", else "course_title"
    std::string pic_url;       // "pic"
    std::string create_time;   // not filled by the search
};
