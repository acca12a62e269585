#pragma once
// The kind object of a talent item of the feeds: its text, its picture and the talent page
// that a tap on the picture opens.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMTalentFeedModel : public QMBaseModel {
public:
    std::string title;      // "title"
    std::string imageUrl;   // "pic"
    std::string shareUrl;   // "share_url"
    QM_MODEL(QMTalentFeedModel)
};
