#pragma once
// A list of courses, or of albums, of one category.
// Least form: reads its link parameters; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMHomeMoreCourseListViewController : public QMCommonViewController {
public:
    // Category "cateId", the album list when "type" is "album", the title "title".
    void initControllerWithParameters(const Json& parameters) override;
    std::string cateId;
    bool isAlbumList = false;
};
