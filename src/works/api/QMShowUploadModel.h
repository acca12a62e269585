#pragma once
// The reply of posting a work ("show_add"), and the pair of JSON texts the cloud store answers
// for a dubbing's video and audio uploads.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMShowUploadModel : public QMBaseRootModel {
public:
    long long showId = 0;          // "show_id": the new work
    std::string videoUrl;          // "video_url"
    std::string showShareUrl;      // "share_url": the work's web page, shared
    long long shows = 0;           // "shows": the user's number of works
    QM_MODEL(QMShowUploadModel)
};

class QMUploadData : public Object {
public:
    std::string videoJson;
    std::string audioJson;
};
