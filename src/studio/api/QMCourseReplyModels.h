#pragma once
// Models that map a whole reply of the course APIs, envelope included: the course row of
// "course_detail_new", the related courses of "course_related_course", and the top works of
// "StudyShow_course_show" or "course_course_top".
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMHomeCourseModel;

class QMCourseDetailModel : public QMBaseModel {
public:
    std::string status;                                   // "status"
    std::string message;                                  // "msg"
    std::shared_ptr<QMHomeCourseModel> videoDetailModel;   // "data"
    QM_MODEL(QMCourseDetailModel)
};

class QMRelationShipCourseModel : public QMBaseModel {
public:
    std::string status;                                        // "status"
    std::string message;                                       // "msg"
    std::vector<std::shared_ptr<QMHomeCourseModel>> courseArray;   // "data"
    QM_MODEL(QMRelationShipCourseModel)
};

// One top work of a material; every field is text.
class QMTopCourseDataModel : public QMBaseModel {
public:
    std::string showId;        // "show_id"
    std::string uid;           // "uid"
    std::string nickname;      // "nickname"
    std::string avatar;        // "avatar"
    std::string school;        // "school"
    std::string supports;      // "supports"
    std::string isSupport;     // "isSupport"
    std::string create_time;   // "create_time"
    std::string courseId;      // "course_id"
    std::string albumId;       // "album_id"
    std::string courseTitle;   // "courseTitle"
    std::string pic;           // "pic"
    std::string subtitle_en;   // "subtitle_en"
    std::string subtitle_zh;   // "subtitle_zh"
    QM_MODEL(QMTopCourseDataModel)
};

class QMCourseTopModel : public QMBaseModel {
public:
    long status = 0;                                               // "status"
    std::string msg;                                               // "msg"
    std::vector<std::shared_ptr<QMTopCourseDataModel>> topModelArray;   // "data"
    std::string avatar;                                            // "avatar"
    QM_MODEL(QMCourseTopModel)
};
