#include "src/search/QMSearchCourseAlbum.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

void QMSearchCourseAlbum::querySearchCourseAlbumWithData(const Json& data, QMNetReplySuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API("search_course_album").value_or(""),
                                             data, nullptr, std::move(success), std::move(failure));
}
