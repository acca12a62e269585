#include "src/studio/QMStudioScreens.h"

#include "src/studio/QMDubbingPublicViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/studio/api/QMMaterialEntry.h"
#include "src/studio/drafts/QMMyDubbingMainViewController.h"

namespace {

class StudioRoutes final : public QMStudioRoutes {
public:
    std::shared_ptr<UIViewController> material(const QMMaterialEntry& entry) override {
        return std::make_shared<QMDubbingPublicViewController>(entry);
    }
    std::shared_ptr<UIViewController> courseMaterial(const std::string& courseId) override { return material(QMMaterialEntry(courseId)); }
    std::shared_ptr<UIViewController> myDubbings() override { return std::make_shared<QMMyDubbingMainViewController>(); }
    std::shared_ptr<UIViewController> keptDubbings(const std::string& courseId) override {
        auto dubbings = std::make_shared<QMMyDubbingMainViewController>("reviewShare");
        dubbings->setDefaultPageIndex(1);
        dubbings->setIsBackHome(true);
        dubbings->setCourseId(courseId);
        return dubbings;
    }
};

}  // namespace

void registerStudioRoutes() { QMRouter::registerRoutes<QMStudioRoutes>(std::make_shared<StudioRoutes>()); }
