#pragma once
// The course or album row of every list of courses and albums: home sections, course lists by
// category, a material's related courses, the task basket, contests, my collection, album
// lists and my textbooks. isAlbum 1 marks an album row, whose id is identifier and whose title
// is albumTitle. Pickers toggle isSelected, which a reply rarely carries (false when absent).
#include "src/model/QMHomeBaseVideoModel.h"

#include <optional>
#include <string>

class QMHomeCourseModel : public QMHomeBaseVideoModel {
public:
    std::string editor;                 // "editor"
    std::string editorUID;              // "editor_uid"
    long status = 0;                    // "status"
    std::string albumID;                // "album_id"
    long isAlbum = 0;                   // "isalbum": 1 = album row
    long isPelmo = 0;                   // "pelmo"
    long copyright = 0;                 // "copyright"
    long isCollected = 0;               // "is_collect"
    long isUnlock = 0;                  // "is_unlock"
    std::string albumTitle;             // "album_title"
    std::string cateID;                 // "cate_id"
    long courseNum = 0;                 // "course_num"
    bool isSelected = false;            // "isSelected" (own name); set by pickers
    long isLearn = 0;                   // "is_learn": the user's current textbook
    long isVIP = 0;                     // "is_vip": 1 = for members
    std::optional<long> isNeedBuy;      // "is_needbuy": 1 = paid
    std::optional<long> isStrate;       // "is_strate": has a study strategy

    QM_MODEL(QMHomeCourseModel)
};

// A narrower album row with the album fields alone.
class QMHomeAlbumModel : public QMHomeBaseVideoModel {
public:
    std::string albumTitle;             // "album_title"
    std::string cateID;                 // "cate_id"
    long status = 0;                    // "status"
    long courseNum = 0;                 // "course_num"
    bool isSelected = false;            // "isSelected" (own name)

    QM_MODEL(QMHomeAlbumModel)
};
