#pragma once
// The ratings of teachers after a call and the teachers' information pages.
#include "src/net/QMBaseService.h"

#include <functional>
#include <memory>

class QMBaseRootModel;

namespace QMTeacherEndpoints {
struct RatingParams;
struct ReportParams;
}

class QMCommentTeacherService : public QMBaseService {
public:

    // POST "voiceTeacher_add_comments": a voice teacher's rating; the whole reply.
    void queryCommentTeacher(const QMTeacherEndpoints::RatingParams& params, QMSuccess<QMBaseRootModel> success,
                             QMFailure failure);
    // POST "brivo_add_coments": a foreign teacher's rating after a plain call; the whole reply.
    void queryCommentForeignTeacher(const QMTeacherEndpoints::RatingParams& params, QMSuccess<QMBaseRootModel> success, QMFailure failure);
    // POST "voiceTeacher_report" without cache or model: data is a dictionary of page addresses
    // ("report_url", "share_url", "deposit_url").
    void queryReportUrl(const QMTeacherEndpoints::ReportParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // POST "brivo_add_comments": the rating of a lesson call.
    void submitCourseComments(const QMTeacherEndpoints::RatingParams& params, QMSuccess<QMRawData> success, QMFailure failure);
};
