#include "src/albums/QMMyTeachingMaterialService.h"

#include "platform/core/Json.h"
#include "src/home/courses/QMHomeCourseModel.h"
#include "src/net/QMAPIGenerate.h"

namespace {
std::string textbookApi(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }
}  // namespace

void QMMyTeachingMaterialService::getMyAlbumListStrart(long start, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(textbookApi("myalbum_list"), false, Json{{"start", start}, {"rows", kRows}},
                                            &QMHomeCourseModel::table(), std::move(success), std::move(failure));
}

void QMMyTeachingMaterialService::addMyAlbum(const std::string& albumID, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(textbookApi("myalbum_add"), false, Json{{"album_id", albumID}}, nullptr, std::move(success),
                                             std::move(failure));
}

void QMMyTeachingMaterialService::setMyAlbumIsLearning(const std::string& albumID, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(textbookApi("myalbum_setlearn"), false, Json{{"album_id", albumID}}, nullptr, std::move(success),
                                             std::move(failure));
}

void QMMyTeachingMaterialService::removeMyAlbum(const std::string& ids, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(textbookApi("myalbum_remove"), false, Json{{"album_id", ids}}, nullptr, std::move(success),
                                             std::move(failure));
}
