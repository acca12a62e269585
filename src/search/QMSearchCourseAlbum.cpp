#include "src/search/QMSearchCourseAlbum.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

void QMSearchCourseAlbum::searchCourseAlbumWithKeyword(const std::string& keyword, QMNetReplySuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API("search_course_album").value_or(""),
                                             Json{{"keyword", keyword}, {"rows", kRows}}, nullptr, std::move(success),
                                             std::move(failure));
}
