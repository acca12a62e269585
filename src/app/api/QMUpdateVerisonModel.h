#pragma once
// The version check's reply ("show_getVersion"): the envelope with its data part. Every field
// is optional; a missing key leaves it empty.
#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

class QMUpdateVerisonModel : public QMBaseModel {
public:
    std::optional<std::string> version;          // "version"
    std::optional<std::string> versionCode;      // "versioncode": the offered build number
    Json dubbingExpire;                          // "upload_expire"
    std::optional<std::string> downloadUrl;      // "download"
    Json isKeyupdate;                            // "keyupdate": above 0, the update is mandatory
    std::optional<std::string> info;             // "info": the update alert's text
    Json timeStamp;                              // "timestamp": the server's time
    Json notReviewStatus;                        // "needshow": the review-hidden features show
    QM_MODEL(QMUpdateVerisonModel)
};

class QMUpdateHomeVersionModel : public QMBaseRootModel {
public:
    std::shared_ptr<QMUpdateVerisonModel> versonModel;   // "data"
    QM_MODEL(QMUpdateHomeVersionModel)
};
