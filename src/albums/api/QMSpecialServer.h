#pragma once
// Requests of an album: its description ("album_detail", one QMSpecialDetailDataModel) and its
// courses page by page ("album_course_list", a list of QMHomeCourseModel). GET without the
// cache flag; the caller builds the parameters ("album_id", and "start" and "rows" for pages).
// Replies of another status reach the success block with that status and the raw data.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

class QMHomeCourseModel;
class QMSpecialDetailDataModel;

class QMSpecialServer {
public:
    static void getSpecialDetailInfo(const Json& parameters, QMSuccess<QMSpecialDetailDataModel> success,
                                     QMFailure failure);
    static void getSpecialList(const Json& parameters, QMSuccess<QMList<QMHomeCourseModel>> success, QMFailure failure);
};
