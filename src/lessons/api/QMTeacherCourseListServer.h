#pragma once
// The lesson list of one teacher ("brivo_lesson_list", GET without the response cache); the
// reply's data as a list of QMTeacherCourseListModel. Kept beside the lessons, which read it,
// so the teachers' code can link the lessons without a cycle.
#include "src/net/QMEndpoint.h"

class QMTeacherCourseListModel;
struct QMTeacherLessonsParams;

class QMTeacherCourseListServer {
public:
    void queryCourseDataWithParameters(const QMTeacherLessonsParams& parameters,
                                       QMSuccess<QMList<QMTeacherCourseListModel>> success, QMFailure fail);
};
