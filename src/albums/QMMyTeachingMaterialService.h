#pragma once
// Requests of my textbooks. Least form: adding an album to the shelf ("myalbum_add"), which the
// album screen needs; completed by the my-textbooks shelf with its list, learning mark and
// removal.
#include "platform/core/JsonFwd.h"
#include "src/net/QMNetWorkManager.h"

class QMMyTeachingMaterialService {
public:
    // The caller's "album_id"; POST without the cache flag, no reply model.
    static void addMyAlbum(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
};
