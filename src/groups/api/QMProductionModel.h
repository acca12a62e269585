#pragma once
// One work of a member in a group, as "group_groupPersonDayShowList" lists them.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMProductionModel : public QMBaseModel {
public:
    long identifier = 0;          // "id": opens the work
    long uid = 0;                 // "uid": the author
    std::string nickname;         // "nickname"
    std::string avatar;           // "avatar"
    std::string course_title;     // "course_title": shown
    std::string school_str;       // "school_str"
    long course_id = 0;           // "course_id"
    std::string create_time;      // "create_time": shown as received
    std::string album_id;         // "album_id": other than empty or "0" shows the album badge
    long commentsNumber = 0;      // "comments"
    long supports = 0;            // "supports"
    long visitNumber = 0;         // "views"
    std::string pic;              // "pic": the cover
    std::string sort;             // "sort"
    std::string videoUrl;         // "video"

    // Whether the work's material belongs to an album.
    bool isInAlbum() const { return !album_id.empty() && album_id != "0"; }

    QM_MODEL(QMProductionModel)
};

// The whole reply of a page of a member's works of the day, read as the ranking pages are.
class QMProductionPageModel : public QMBaseModel {
public:
    std::optional<long long> status;                        // "status"
    std::vector<std::shared_ptr<QMProductionModel>> data;   // "data"
    QM_MODEL(QMProductionPageModel)
};
