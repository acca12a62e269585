#pragma once
// The common row of every video item of a list: works, courses and albums share its id, title,
// cover, clip and subtitle addresses, counts and times. It is never mapped on its own; its
// subclasses are the work row (QMHomeShowRecommendModel) and the course and album rows
// (QMHomeCourseModel, QMHomeAlbumModel).
//
// Rows are value objects: a JSON number arriving for a text field is kept as its decimal text,
// integer fields accept number texts, and an absent or null key leaves a field empty or 0.
// Rows can sit inside cached replies, so archiving keeps every field.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMHomeBaseVideoModel : public QMBaseModel {
public:
    std::string identifier;     // "id": the work's id in work rows, the course or album id in course rows
    std::string title;          // "title"
    std::string subtitle;       // "sub_title"
    std::string desc;           // "description"
    std::string courseID;       // "course_id"
    std::string showID;         // "show_id": the work's id in rows that carry it apart from identifier
    std::string videoURL;       // "video"
    std::string videoSrtURL;    // "video_srt"
    std::string audioURL;       // "audio"
    std::string pic;            // "pic": cover image address
    long showPicture = 0;       // "show_pic"
    long isSubtitle = 0;        // "if_subtitle"
    long difLevel = 0;          // "dif_level"
    std::string subTitleEN;     // "subtitle_en"
    std::string subTitleZH;     // "subtitle_zh"
    long subTitleNum = 0;       // "subtitle_num"
    std::string categoryID;     // "category_id"
    long shows = 0;             // "shows": works made from the item
    long views = 0;             // "views": play count
    long isTop = 0;             // "top"
    std::string tag;            // "tag"
    std::string createTime;     // "create_time": "yyyy-MM-dd HH:mm" in Asia/Shanghai
    std::string updateTime;     // "update_time"
    std::string info;           // "info"
    long sort = 0;              // "sort": pin order among the owner's works, above 0 = pinned

    QM_MODEL(QMHomeBaseVideoModel)
};
