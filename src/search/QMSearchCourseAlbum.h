#pragma once
// The older video search's request: courses and albums by keyword, one page of at most 100
// items. The whole reply ({status, msg, data}) goes to the caller unmapped; the service shows
// nothing.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMSearchCourseAlbum : public Object {
public:
    static constexpr const char* kRows = "100";
    // POST "search_course_album" with the caller's parameters unchanged (the search screen
    // sends "keyword" and "rows" "100", no "start").
    static constexpr QMEndpoint<QMRawData> courseAlbum{"search_course_album", QMHTTPMethod::POST, QMReplyCache::None,
                                                       QMReplyForm::Whole};

    void querySearchCourseAlbumWithData(const Json& data, QMSuccess<QMRawData> success, QMFailure failure);
};
