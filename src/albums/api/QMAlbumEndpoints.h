#pragma once
// The albums API: an album and its courses, strategies and their purchase, the albums bought,
// the user's teaching materials, and the brand zone, declared once, each with the parameters it
// sends. The course lists themselves are home's (QMHomeEndpoints); the screens here that read
// them whole take views of those declarations.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMAlbumStrategyDetailModel;
class QMAlbumStrategyItemModel;
class QMBoughtAlbumModel;
class QMHomeCourseModel;
class QMRechargeOrderModel;
class QMSpecialDetailDataModel;

namespace QMAlbumEndpoints {

// One album.
struct AlbumParams {
    std::string albumId;   // "album_id"
    Json json() const;
};
// A page of an album's rows.
struct AlbumPageParams {
    std::string albumId;   // "album_id"
    long start = 0;        // "start"
    long rows = 0;         // "rows"
    Json json() const;
};

// AlbumParams; AlbumPageParams.
inline constexpr QMEndpoint<QMJsonParams, QMSpecialDetailDataModel> albumDetail{"album_detail", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeCourseModel>> albumCourses{"album_course_list", QMHTTPMethod::GET};

// Strategies: AlbumParams, then "album_id" and "start" (no rows).
inline constexpr QMEndpoint<QMJsonParams, QMAlbumStrategyDetailModel> strategyDetail{"album_strate", QMHTTPMethod::GET};
struct StrategyPageParams {
    std::string albumId;   // "album_id"
    long start = 0;        // "start"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMAlbumStrategyItemModel>> strategyItems{"album_strateCourse", QMHTTPMethod::GET};
// Buying an album (this endpoint), or its strategy (the wallet's "funds_strate").
struct PurchaseParams {
    std::string albumId;   // "album_id"
    std::string amount;    // "amount", as shown
    long payType = 0;      // "type": 0 the balance, 1 Alipay, 3 WeChat Pay
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRechargeOrderModel> buyAlbum{"funds_albumBuy", QMHTTPMethod::POST};

// What the user bought: albums, and strategies. QMPageParams.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMBoughtAlbumModel>> boughtAlbums{"album_myAlbumBuy", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMBoughtAlbumModel>> boughtStrategies{"album_my_strate", QMHTTPMethod::GET};

// The user's teaching materials: QMPageParams, then AlbumParams ("album_id" of a removal: the ids
// joined as the shelf gives them).
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeCourseModel>> myAlbums{"myalbum_list", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> myAlbumAdd{"myalbum_add", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> myAlbumSetLearn{"myalbum_setlearn", QMHTTPMethod::POST};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> myAlbumRemove{"myalbum_remove", QMHTTPMethod::POST};

// The latest works of a course ("course_id", "start", "rows", "rank"), read from the whole reply
// by the more-courses list.
struct LatestWorksParams {
    long courseId = 0;   // "course_id"
    long start = 0;      // "start"
    long rows = 0;       // "rows"
    long rank = 0;       // "rank"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> latestWorks{"show_get_show_list", QMHTTPMethod::GET, QMReplyCache::None,
                                                   QMReplyForm::Whole};

// The brand zone: its banners and classes (data read as JSON), the check of a locked class's
// code, and the ranked works of a period and scope, the whole replies read as JSON.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> pelmoIndex{"public_pelmo_index", QMHTTPMethod::GET};
struct CheckCodeParams {
    std::string classId;   // "class_id", and "pelmo" the same
    std::string code;      // "code"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> pelmoCheckCode{"course_check_code", QMHTTPMethod::GET, QMReplyCache::None,
                                                      QMReplyForm::Whole};
// The brand zone and the "more" course pages read home's course list and its filters
// (QMHomeEndpoints::courseList, categories) with these. A zone class's courses:
struct PelmoClassCoursesParams {
    std::string pelmo;   // "pelmo": the class
    long rows = 0;       // "rows"
    Json json() const;
};
// The filter dimensions of a "more" page: the zone's ("type" "pelmo") or a module's kind, and
// a category where one is given.
struct MoreCategoriesParams {
    std::optional<std::string> type{};         // "type"
    std::optional<std::string> categoryId;   // "category_id"
    Json json() const;
};
// A page of a "more" page's courses of a category ("categoty_id", as the server spells it), of the
// zone where it is one.
struct MoreCoursesParams {
    long categoryId = 0;                // "categoty_id"
    long start = 0;                     // "start"
    long rows = 0;                      // "rows"
    std::optional<std::string> pelmo;   // "pelmo"
    Json json() const;
};
// A zone's top works of a period and scope, fifty at most.
struct PelmoTopsParams {
    std::string pelmo;       // "pelmo"
    std::string timeType;    // "time_type"
    std::string pelmoType;   // "pelmo_type"
    Json json() const;       // with "rows" "50"
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> pelmoTops{"show_show_top", QMHTTPMethod::GET, QMReplyCache::None,
                                                 QMReplyForm::Whole};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMAlbumEndpoints
