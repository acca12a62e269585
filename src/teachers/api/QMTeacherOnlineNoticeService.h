#pragma once
// Whether a voice teacher is told when a learner who wants him comes online. The service holds
// no state.
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

namespace QMTeacherEndpoints {
struct OnlineNoticeParams;
}

class QMTeacherOnlineNoticeService : public QMBaseService {
public:
    // POST "voiceTeacher_onlineNotice" ("is_notice" "1" or "0"); the whole reply.
    void setTeacherOnlineNotice(const QMTeacherEndpoints::OnlineNoticeParams& parameters, QMSuccess<QMRawData> success,
                                QMFailure failure);
};
