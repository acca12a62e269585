#pragma once
// How other folders open the studio's screens. The screens register these at launch
// (registerStudioOpeners, called by the application delegate); an opener nobody registered gives no screen.
#include "src/studio/api/QMDubbingSession.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

class QMDubbingDetailModel;
class UIImageView;
class UIViewController;

// A material page to open: the course, what the dubbing started there answers (a group task, a
// contest) and the context of the screen that opens it.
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

struct QMStudioOpeners {
    // The material page (QMDubbingPublicViewController) of a course.
    std::function<std::shared_ptr<UIViewController>(const QMMaterialEntry& entry)> material;
    // "我的配音" (QMMyDubbingMainViewController) on its published tab.
    std::function<std::shared_ptr<UIViewController>()> myDubbings;
    // "我的配音" on its unpublished tab, for a work of the course just kept on the device; back
    // returns to the root of the stack.
    std::function<std::shared_ptr<UIViewController>(const std::string& courseId)> keptDubbings;

    static QMStudioOpeners& shared() { static QMStudioOpeners openers; return openers; }
};
