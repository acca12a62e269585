#pragma once
// The destinations of the studio screens other folders open (QMRouter.h): the folder
// implements them and registers them once, registerStudioRoutes(); nobody registered, they open nothing.
#include <functional>
#include <memory>
#include <string>

class UIViewController;

struct QMMaterialEntry;

class QMStudioRoutes {
public:
    virtual ~QMStudioRoutes() = default;

    // The material page (QMDubbingPublicViewController) of a course.
    virtual std::shared_ptr<UIViewController> material(const QMMaterialEntry& entry) { (void)entry; return nullptr; }
    // The material page of a course known by its id alone (a web page's link to it).
    virtual std::shared_ptr<UIViewController> courseMaterial(const std::string& courseId) { (void)courseId; return nullptr; }
    // "我的配音" (QMMyDubbingMainViewController) on its published tab.
    virtual std::shared_ptr<UIViewController> myDubbings() { return nullptr; }
    // "我的配音" on its unpublished tab, for a work of the course just kept on the device; back
    // returns to the root of the stack.
    virtual std::shared_ptr<UIViewController> keptDubbings(const std::string& courseId) {
        (void)courseId;
        return nullptr;
    }
};
