#pragma once
// The material page of a course: what it shows is built by the studio screens; pages and
// other screens open it for a course id.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMDubbingPublicViewController : public QMCommonViewController {
public:
    const std::string& courseId() const { return courseId_; }
    void setCourseId(const std::string& courseId) { courseId_ = courseId; }
    // The cover address shown until the course detail arrives; set before the push.
    std::string imageStr;
    // A link's "couserId" or a push's "tyid", in text form (a missing key gives "(null)").
    void initControllerWithParameters(const Json& parameters) override;
    void initControllerWithRemoteNotificationParameters(const Json& parameters) override;

private:
    std::string courseId_;
};
