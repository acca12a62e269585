#pragma once
// A work row of the older "StudyShow_" lists (the group works screen builds it from the
// "data" list of its reply).
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMLatestDubbingModel : public QMBaseModel {
public:
    long long DubbingId = 0;     // "id"
    std::string uid;             // "uid"
    long long course_id = 0;     // "course_id"
    std::string video;           // "video"
    long long album_id = 0;      // "album_id"
    std::string create_time;     // "create_time"
    long long comments = 0;      // "comments"
    std::string supports;        // "supports", as text
    std::string views;           // "views", as text
    std::string info;            // "info": the work's text
    long long sort = 0;          // "sort"
    std::string nickname;        // "nickname"
    std::string avatar;          // "avatar"
    std::string school;          // "school"
    std::string area;            // "area"
    std::string course_title;    // "course_title"
    std::string subtitle_en;     // "subtitle_en"
    std::string subtitle_zh;     // "subtitle_zh"
    std::string audio;           // "audio"
    std::string school_str;      // "school_str"
    long long is_following = 0;  // "is_following"
    long long is_follow = 0;     // "is_follow"
    long long pelmo = 0;         // "pelmo"
    std::string pic;             // "pic"
    long long is_support = 0;    // "is_support"
    std::string vedioLon;        // "lon"
    std::string vedioLat;        // "lat"
    std::string meters;          // "meters"
    long long talentStatus = 0;  // "is_talent"
    QM_MODEL(QMLatestDubbingModel)
};
