#pragma once
// The search replies: a hot word or history entry (QMHotSearchModel), the video search's data
// (albums and courses in one object), its course and album rows, and the category pair that
// nothing reads.
#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>
#include <vector>

class QMCategoryListModel;

// One search word: the client fills it from a plain text.
class QMHotSearchModel : public QMBaseModel {
public:
    std::string title;
    QM_MODEL(QMHotSearchModel)
};

class QMNewSearchResultCourseModel : public QMBaseModel {
public:
    std::string identifier;               // "id"
    std::string title;                    // "title"
    std::string subTitle;                 // "sub_title"
    std::string imageUrl;                 // "pic"
    Json viewCount;                       // "views", shown as it comes
    std::string createTimeString;         // "create_time"
    std::optional<long> isCollected;      // "is_collect"
    std::string desc;                     // "description"
    std::optional<long> isVIP;            // "is_vip": tested for truth
    std::optional<long> isNeedBuy;        // "is_needbuy": 1 wins over VIP
    QM_MODEL(QMNewSearchResultCourseModel)
};

class QMNewSearchResultAlbumModel : public QMBaseModel {
public:
    std::string identifier;               // "id"
    std::string title;                    // "album_title"
    std::string subTitle;                 // "sub_title"
    std::optional<long> difficultLevel;   // "dif_level"
    std::string imageUrl;                 // "pic"
    Json courseCount;                     // "course_num"
    Json viewCount;                       // "views"
    std::string desc;                     // "description"
    long isVIP = 0;                       // "is_vip": 1 is a VIP album
    std::optional<long> isNeedBuy;        // "is_needbuy"
    std::optional<long> isStrate;         // "is_strate": the album has a study strategy
    QM_MODEL(QMNewSearchResultAlbumModel)
};

class QMNewSearchVideoResultModel : public QMBaseModel {
public:
    std::vector<std::shared_ptr<QMNewSearchResultAlbumModel>> albumArray;    // "album_list"
    std::vector<std::shared_ptr<QMNewSearchResultCourseModel>> courseArray;  // "course_list"
    QM_MODEL(QMNewSearchVideoResultModel)
};

class QMSearchCategoryModel : public QMBaseModel {
public:
    std::string type;     // "type"
    Json courseModel;     // "course"
    Json albumModel;      // "album"
    QM_MODEL(QMSearchCategoryModel)
};
