#pragma once
// One tile of the lessons page: its picture, its title (also the list's), and the kind of
// lessons it opens.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMMainCourseEntranceModel : public QMBaseModel {
public:
    std::string pic;
    std::string title;
    long type = 0;
    QM_MODEL(QMMainCourseEntranceModel)
};
