#pragma once
// The user's collection of materials and albums on the server: the list page by page
// ("course_my_courses"), deleting entries ("course_delete_collect"), collecting or
// uncollecting a course or an album ("course_collect", "course_cancel_collect") and asking
// whether one is collected ("course_check_collect"). Envelope form, cache off, no model: the
// success callback gets the reply, its data as JSON. The material page sends the last three
// endpoints itself.
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

namespace QMProfileEndpoints {
struct DeleteCollectParams;
}

class QMMyCollectService {
public:
    // The caller's "start" and "rows".
    static void getCollectDataWithDictionary(const QMPageParams& parameters, QMSuccess<QMRawData> success, QMFailure failure);
    // The caller's "collect_id" (one id or several joined by ",") and "album_id".
    static void deleteCollectDataWithDictionary(const QMProfileEndpoints::DeleteCollectParams& parameters, QMSuccess<QMRawData> success,
                                                QMFailure failure);
    // An absent id leaves its key out.
    static void queryCollectionActionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure, bool toCollect,
                                                 const std::optional<std::string>& albumID,
                                                 const std::optional<std::string>& courseID);
    static void queryCourseIsCollectionWithSuccess(QMSuccess<QMRawData> success, QMFailure failure,
                                                   const std::optional<std::string>& albumID,
                                                   const std::optional<std::string>& courseID);
};
