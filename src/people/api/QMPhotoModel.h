#pragma once
// One photo of a user's album. `isSelected` is the album screen's own selection mark, kept on
// the device and never read from JSON.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMPhotoModel : public QMBaseModel {
public:
    std::string photo_id;     // "photo_id"
    std::string photo;        // "photo": URL of the grid image
    std::string isavatar;     // "isavatar": integer value 1 marks the avatar photo
    std::string iscover;      // "iscover"
    std::string path;         // "path"
    std::string thumb_path;   // "thumb_path"
    std::string big_photo;    // "big_photo": URL of the large image
    bool isSelected = false;
    QM_MODEL(QMPhotoModel)
};
