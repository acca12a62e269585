#include "src/search/QMSearchCourseAlbum.h"

#include "platform/core/Json.h"

void QMSearchCourseAlbum::querySearchCourseAlbumWithData(const Json& data, QMSuccess<QMRawData> success,
                                                         QMFailure failure) {
    QMRequest::send(courseAlbum, data, std::move(success), std::move(failure));
}
