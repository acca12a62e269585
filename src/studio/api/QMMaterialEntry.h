#pragma once
// A material page to open (QMStudioRoutes::material): the course, what the dubbing started there
// answers and the context of the screen that opens it.
#include "src/studio/api/QMDubbingSession.h"

#include <memory>
#include <string>
#include <utility>

class QMDubbingDetailModel;
class UIImageView;

// The course, what the dubbing started there answers (a group task, a contest) and the context of
// the screen that opens it.
struct QMMaterialEntry {
    QMMaterialEntry(std::string courseId) { session.courseId = std::move(courseId); }
    QMDubbingSession session;
    std::string albumId;                                  // album context: wins over the detail's album
    bool isVoxcast = false;
    std::string voxcastUrl;                               // fallback of the dubbing model's skipUrl
    std::shared_ptr<QMDubbingDetailModel> work;           // the work whose screen opened the page
    std::string imageStr;                                 // the cover the opener showed; kept, not used
    std::shared_ptr<UIImageView> shareImageView;          // the opener's share picture; kept, not used
};
