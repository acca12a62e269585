#pragma once
// Requests of an album: its description ("album_detail", one QMSpecialDetailDataModel) and its
// courses page by page ("album_course_list", a list of QMHomeCourseModel). GET without the
// cache flag.
// Replies of another status reach the success block with that status and the raw data.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

class QMHomeCourseModel;
class QMSpecialDetailDataModel;

namespace QMAlbumEndpoints {
struct AlbumPageParams;
struct AlbumParams;
}

class QMSpecialServer {
public:
    static void getSpecialDetailInfo(const QMAlbumEndpoints::AlbumParams& parameters, QMSuccess<QMSpecialDetailDataModel> success,
                                     QMFailure failure);
    static void getSpecialList(const QMAlbumEndpoints::AlbumPageParams& parameters, QMSuccess<QMList<QMHomeCourseModel>> success, QMFailure failure);
};
