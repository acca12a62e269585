#include "src/studio/QMStudioScreens.h"

#include "src/studio/QMDubbingPublicViewController.h"

namespace QMStudioScreens {

std::shared_ptr<UIViewController> makeMaterial(const std::string& courseId) {
    return QMDubbingPublicViewController::sharedDubbingWithCourseID(courseId);
}

}  // namespace QMStudioScreens
