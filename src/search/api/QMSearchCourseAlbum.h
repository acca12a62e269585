#pragma once
// The older video search's request: courses and albums by keyword, one page of at most 100
// items. The whole reply ({status, msg, data}) goes to the caller unmapped; the service shows
// nothing.
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <string>

namespace QMSearchEndpoints {
struct CourseAlbumParams;
}

class QMSearchCourseAlbum : public Object {
public:
    static constexpr const char* kRows = "100";

    void querySearchCourseAlbumWithData(const QMSearchEndpoints::CourseAlbumParams& data, QMSuccess<QMRawData> success, QMFailure failure);
};
