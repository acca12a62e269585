#pragma once
// A list of courses, of albums or of hot courses of one category.
// Least form: reads its link parameters and holds what its openers set; completed by the
// feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <string>

class QMHomeMoreCourseListViewController : public QMCommonViewController {
public:
    QMHomeMoreCourseListViewController() = default;
    // initWithMoreCourseType: 0 courses, 1 albums, 4 hot courses.
    explicit QMHomeMoreCourseListViewController(long moreCourseType)
        : courseType(moreCourseType), isAlbumList(moreCourseType == 1) {}
    // Category "cateId", the album list when "type" is "album", the title "title".
    void initControllerWithParameters(const Json& parameters) override;
    long courseType = 0;
    std::string cateId;
    bool isAlbumList = false;
    // The category and level of the list, set by the opener.
    std::string categoryId;
    long long currentLevel = 0;
    // The analytics event of the entry that opened the list (may be empty).
    std::string mobTypeString;
    // The textbook picker: albums are added to my textbooks; the block runs after an addition.
    bool isAddToMyAlbum = false;
    std::function<void()> didAddToMyAlbumBlock;
};
