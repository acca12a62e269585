#include "src/studio/QMStudioScreens.h"

#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/api/QMStudioOpeners.h"
#include "src/studio/drafts/QMMyDubbingMainViewController.h"

void registerStudioOpeners() {
    auto& openers = QMStudioOpeners::shared();
    openers.material = [](const QMMaterialEntry& entry) -> std::shared_ptr<UIViewController> {
        return std::make_shared<QMDubbingPublicViewController>(entry);
    };
    openers.myDubbings = []() -> std::shared_ptr<UIViewController> { return std::make_shared<QMMyDubbingMainViewController>(); };
    openers.keptDubbings = [](const std::string& courseId) -> std::shared_ptr<UIViewController> {
        auto dubbings = std::make_shared<QMMyDubbingMainViewController>("reviewShare");
        dubbings->setDefaultPageIndex(1);
        dubbings->setIsBackHome(true);
        dubbings->setCourseId(courseId);
        return dubbings;
    };
}
