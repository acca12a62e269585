#pragma once
// An album's paid teacher explanation ("名师讲解"): its detail ("album_strate"), its audio items
// ("album_strateCourse") and the text-and-picture rows of its description. A key the reply
// leaves out leaves the field empty; numbers are read by their integer value.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One description row: heading, sub-heading, text and picture. The strategy page empties the
// parts that have nothing to show and fills the two heights once, when the detail arrives.
class QMAlbumStrategyDescItemModel : public QMBaseModel {
public:
    std::string title;                     // "title"
    std::optional<std::string> subtitle;   // "sub_title"
    std::optional<std::string> desc;       // "desc"
    std::optional<std::string> pic;        // "pic"
    double imageOriginalWidth = 0;         // "width", pixels
    double imageOriginalHeight = 0;        // "height", pixels
    double imageHeight = 0;                // display height of the picture, points (computed)
    double rowHeight = 0;                  // height of the row, points (computed)
    QM_MODEL(QMAlbumStrategyDescItemModel)
};

class QMAlbumStrategyDetailModel : public QMBaseModel {
public:
    long long identifier = 0;          // "album_id"
    std::string stratePrice;           // "strate_price": yuan, as shown (no currency sign)
    std::string albumTitle;            // "album_title"
    std::string teacherName;           // "teacher_name"
    std::string teacherInfo;           // "teacher_info"
    std::string strateInfo;            // "strate_info"
    long long strateView = 0;          // "strate_view": the learn count
    std::string stratePic;             // "strate_pic"
    long strateIsbuy = 0;              // "strate_isbuy": 1 bought
    long courseNum = 0;                // "course_num"
    std::string shareTitle;            // "share_title"
    std::string shareUrl;              // "share_url"
    std::string shareDesc;             // "share_description"
    std::string sharePic;              // "share_pic"
    std::string strateNickname;        // "strate_nickname"
    std::string strateUserNumber;      // "strate_user_number": the teacher's ID
    std::string strateAvatar;          // "strate_avatar"
    std::string strateTeacherID;       // "strate_uid"
    std::vector<std::shared_ptr<QMAlbumStrategyDescItemModel>> descArray;   // "desc"

    bool isBought() const { return strateIsbuy == 1; }
    // The strategy names a teacher to show: a user number whose integer value is above 0.
    bool hasTeacher() const;
    QM_MODEL(QMAlbumStrategyDetailModel)
};

// One audio explanation, for one course of the album.
class QMAlbumStrategyItemModel : public QMBaseModel {
public:
    long long identifier = 0;      // "id": the course explained
    std::string title;             // "title": the course's title
    std::string strateTitle;       // "strate_title": the explanation's title
    std::string strategyAudio;     // "strate_audio": URL or file path; empty cannot play
    std::string strategyURL;       // "strate_url": detail page; empty has none
    long isAudition = 0;           // "is_audition": 1 may be heard before buying
    long long views = 0;           // "views"
    long long level = 0;           // "level"
    long long albumID = 0;         // "album_id"

    bool isTryListen() const { return isAudition == 1; }
    QM_MODEL(QMAlbumStrategyItemModel)
};
