#pragma once
// The older video search's request: courses and albums by keyword, one page of at most 100
// items. The whole reply ({status, msg, data}) goes to the caller unmapped; the service shows
// nothing.
#include "src/net/QMNetWorkManager.h"

#include <string>

class QMSearchCourseAlbum : public Object {
public:
    static constexpr const char* kRows = "100";
    // POST "search_course_album" with "keyword" and "rows" "100" (no "start").
    void searchCourseAlbumWithKeyword(const std::string& keyword, QMNetReplySuccess success, QMNetFailure failure);
};
