#pragma once
// One photo of the photo viewer.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>

class UIImage;

class QMPhotosViewerModel : public QMBaseModel {
public:
    std::string icon;                  // "url": web address or local file path
    std::string desc;                  // "desc"
    std::shared_ptr<UIImage> image;    // a picture already at hand (not from JSON)
    std::string isavatar;              // "isavatar"
    QM_MODEL(QMPhotosViewerModel)
};
