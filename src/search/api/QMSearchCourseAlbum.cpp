#include "src/search/api/QMSearchCourseAlbum.h"

#include "platform/core/Json.h"
#include "src/search/api/QMSearchEndpoints.h"

void QMSearchCourseAlbum::querySearchCourseAlbumWithData(const QMSearchEndpoints::CourseAlbumParams& data, QMSuccess<QMRawData> success,
                                                         QMFailure failure) {
    QMSearchEndpoints::courseAlbum.send(data, std::move(success), std::move(failure));
}
