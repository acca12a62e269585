#pragma once
// The albums API: an album and its courses, strategies and their purchase, the albums bought,
// the user's teaching materials, and the brand zone, declared once, each with the parameters it
// sends. The course lists themselves are home's (QMHomeEndpoints); the screens here that read
// them whole take views of those declarations.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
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
    std::string albumId;
    QM_PARAMS(QMParam("album_id", &AlbumParams::albumId))
};
// A page of an album's rows.
struct AlbumPageParams {
    std::string albumId;
    long start = 0;
    long rows = 0;
    QM_PARAMS(QMParam("album_id", &AlbumPageParams::albumId), QMParam("start", &AlbumPageParams::start),
              QMParam("rows", &AlbumPageParams::rows))
};

QM_ENDPOINT(albumDetail, QMEndpoint<AlbumParams, QMSpecialDetailDataModel>{"album_detail", QMHTTPMethod::GET});
QM_ENDPOINT(albumCourses, QMEndpoint<AlbumPageParams, QMList<QMHomeCourseModel>>{"album_course_list", QMHTTPMethod::GET});

// Strategies: the album's, then a page of its items from "start" (no rows).
QM_ENDPOINT(strategyDetail, QMEndpoint<AlbumParams, QMAlbumStrategyDetailModel>{"album_strate", QMHTTPMethod::GET});
struct StrategyPageParams {
    std::string albumId;
    long start = 0;
    QM_PARAMS(QMParam("album_id", &StrategyPageParams::albumId), QMParam("start", &StrategyPageParams::start))
};
QM_ENDPOINT(strategyItems,
            QMEndpoint<StrategyPageParams, QMList<QMAlbumStrategyItemModel>>{"album_strateCourse", QMHTTPMethod::GET});
// Buying an album (this endpoint), or its strategy (the wallet's "funds_strate").
struct PurchaseParams {
    std::string albumId;
    std::string amount;   // as shown
    long payType = 0;     // 0 the balance, 1 Alipay, 3 WeChat Pay
    QM_PARAMS(QMParam("album_id", &PurchaseParams::albumId), QMParam("amount", &PurchaseParams::amount),
              QMParam("type", &PurchaseParams::payType))
};
QM_ENDPOINT(buyAlbum, QMEndpoint<PurchaseParams, QMRechargeOrderModel>{"funds_albumBuy", QMHTTPMethod::POST});

// What the user bought: albums, and strategies.
QM_ENDPOINT(boughtAlbums, QMEndpoint<QMPageParams, QMList<QMBoughtAlbumModel>>{"album_myAlbumBuy", QMHTTPMethod::GET});
QM_ENDPOINT(boughtStrategies, QMEndpoint<QMPageParams, QMList<QMBoughtAlbumModel>>{"album_my_strate", QMHTTPMethod::GET});

// The user's teaching materials: a page of them, then an album's (the "album_id" of a removal:
// the ids joined as the shelf gives them).
QM_ENDPOINT(myAlbums, QMEndpoint<QMPageParams, QMList<QMHomeCourseModel>>{"myalbum_list", QMHTTPMethod::GET});
QM_ENDPOINT(myAlbumAdd, QMEndpoint<AlbumParams, QMRawData>{"myalbum_add", QMHTTPMethod::POST});
QM_ENDPOINT(myAlbumSetLearn, QMEndpoint<AlbumParams, QMRawData>{"myalbum_setlearn", QMHTTPMethod::POST});
QM_ENDPOINT(myAlbumRemove, QMEndpoint<AlbumParams, QMRawData>{"myalbum_remove", QMHTTPMethod::POST});

// The latest works of a course, read from the whole reply by the more-courses list.
struct LatestWorksParams {
    long courseId = 0;
    long start = 0;
    long rows = 0;
    long rank = 0;
    QM_PARAMS(QMParam("course_id", &LatestWorksParams::courseId), QMParam("start", &LatestWorksParams::start),
              QMParam("rows", &LatestWorksParams::rows), QMParam("rank", &LatestWorksParams::rank))
};
QM_ENDPOINT(latestWorks, QMEndpoint<LatestWorksParams, QMRawData>{"show_get_show_list", QMHTTPMethod::GET,
                                                                  QMReplyCache::None, QMReplyForm::Whole});

// The brand zone: its banners and classes (data read as JSON), the check of a locked class's
// code, and the ranked works of a period and scope, the whole replies read as JSON.
QM_ENDPOINT(pelmoIndex, QMEndpoint<QMNoParams, QMRawData>{"public_pelmo_index", QMHTTPMethod::GET});
struct CheckCodeParams {
    std::string classId;   // sent as "class_id" and again as "pelmo"
    std::string code;
    QM_PARAMS(QMParam("class_id", &CheckCodeParams::classId), QMParam("code", &CheckCodeParams::code),
              QMParam("pelmo", &CheckCodeParams::classId))
};
QM_ENDPOINT(pelmoCheckCode, QMEndpoint<CheckCodeParams, QMRawData>{"course_check_code", QMHTTPMethod::GET,
                                                                   QMReplyCache::None, QMReplyForm::Whole});
// The brand zone and the "more" course pages read home's course list and its filters
// (QMHomeEndpoints::courseList, categories) with these. A zone class's courses:
struct PelmoClassCoursesParams {
    std::string pelmo;   // the class
    long rows = 0;
    QM_PARAMS(QMParam("pelmo", &PelmoClassCoursesParams::pelmo), QMParam("rows", &PelmoClassCoursesParams::rows))
};
// The filter dimensions of a "more" page: the zone's ("type" "pelmo") or a module's kind, and
// a category where one is given.
struct MoreCategoriesParams {
    std::optional<std::string> type{};
    std::optional<std::string> categoryId;
    QM_PARAMS(QMParam("type", &MoreCategoriesParams::type), QMParam("category_id", &MoreCategoriesParams::categoryId))
};
// A page of a "more" page's courses of a category ("categoty_id", as the server spells it), of the
// zone where it is one.
struct MoreCoursesParams {
    long categoryId = 0;
    long start = 0;
    long rows = 0;
    std::optional<std::string> pelmo;
    QM_PARAMS(QMParam("categoty_id", &MoreCoursesParams::categoryId), QMParam("start", &MoreCoursesParams::start),
              QMParam("rows", &MoreCoursesParams::rows), QMParam("pelmo", &MoreCoursesParams::pelmo))
};
// A zone's top works of a period and scope, fifty at most.
struct PelmoTopsParams {
    std::string pelmo;
    std::string timeType;
    std::string pelmoType;
    std::string rows = "50";
    QM_PARAMS(QMParam("pelmo", &PelmoTopsParams::pelmo), QMParam("time_type", &PelmoTopsParams::timeType),
              QMParam("pelmo_type", &PelmoTopsParams::pelmoType), QMParam("rows", &PelmoTopsParams::rows))
};
QM_ENDPOINT(pelmoTops, QMEndpoint<PelmoTopsParams, QMRawData>{"show_show_top", QMHTTPMethod::GET, QMReplyCache::None,
                                                              QMReplyForm::Whole});

}  // namespace QMAlbumEndpoints
