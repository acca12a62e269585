#include "src/albums/api/QMAlbumEndpoints.h"

#include "platform/core/Json.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/api/QMGuideService.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/home/api/QMHomeCourseModel.h"
#include "src/wallet/api/QMRechargeOrderModel.h"

namespace QMAlbumEndpoints {

Json AlbumParams::json() const { return Json{{"album_id", albumId}}; }
Json PelmoClassCoursesParams::json() const { return Json{{"pelmo", pelmo}, {"rows", rows}}; }
Json MoreCategoriesParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "type", type);
    QMPutIfGiven(parameters, "category_id", categoryId);
    return parameters;
}
Json MoreCoursesParams::json() const {
    Json parameters{{"categoty_id", categoryId}, {"start", start}, {"rows", rows}};
    QMPutIfGiven(parameters, "pelmo", pelmo);
    return parameters;
}
Json PelmoTopsParams::json() const {
    return Json{{"pelmo", pelmo}, {"time_type", timeType}, {"pelmo_type", pelmoType}, {"rows", "50"}};
}
Json AlbumPageParams::json() const { return Json{{"album_id", albumId}, {"start", start}, {"rows", rows}}; }
Json StrategyPageParams::json() const { return Json{{"album_id", albumId}, {"start", start}}; }
Json PurchaseParams::json() const { return Json{{"album_id", albumId}, {"amount", amount}, {"type", payType}}; }

Json LatestWorksParams::json() const {
    return Json{{"course_id", courseId}, {"start", start}, {"rows", rows}, {"rank", rank}};
}

Json CheckCodeParams::json() const { return Json{{"class_id", classId}, {"code", code}, {"pelmo", classId}}; }

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(albumDetail),  QMRequest::row(albumCourses),     QMRequest::row(strategyDetail),
        QMRequest::row(strategyItems), QMRequest::row(buyAlbum),        QMRequest::row(boughtAlbums),
        QMRequest::row(boughtStrategies), QMRequest::row(myAlbums),     QMRequest::row(myAlbumAdd),
        QMRequest::row(myAlbumSetLearn), QMRequest::row(myAlbumRemove), QMRequest::row(latestWorks),
        QMRequest::row(pelmoIndex),   QMRequest::row(pelmoCheckCode),   QMRequest::row(pelmoTops),
    };
}

}  // namespace QMAlbumEndpoints
