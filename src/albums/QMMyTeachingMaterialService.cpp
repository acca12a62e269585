#include "src/albums/QMMyTeachingMaterialService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

void QMMyTeachingMaterialService::addMyAlbum(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API("myalbum_add").value_or(""), false, parameters,
                                             nullptr, std::move(success), std::move(failure));
}
