#include "src/ads/QMAdvertWindowManager.h"

#include "platform/graphics/UIImage.h"
#include "platform/store/NSFileManager.h"
#include "platform/ui/UIWindow.h"
#include "src/ads/api/QMAdvertService.h"
#include "src/ads/QMFullScreenAdvertViewController.h"

std::shared_ptr<QMAdvertWindowManager> QMAdvertWindowManager::sharedInstance() {
    static const auto shared = std::make_shared<QMAdvertWindowManager>();
    return shared;
}

bool QMAdvertWindowManager::showFullScreenAdvert() {
    const std::string path = QMAdvertService::homeScreenImagePath();
    if (!NSFileManager::defaultManager()->fileExistsAtPath(path)) return false;
    auto picture = UIImage::imageWithContentsOfFile(path);
    if (!picture) return false;
    auto splash = std::make_shared<QMFullScreenAdvertViewController>();
    splash->image = picture;
    if (!window) window = std::make_shared<UIWindow>(CGRect{0, 0, 200, 200});
    window->setBackgroundColor(UIColor::whiteColor());
    window->setRootViewController(splash);
    window->windowLevel = UIWindowLevelStatusBar - 1;
    window->makeKeyAndVisible();
    return true;
}

void QMAdvertWindowManager::hideFullScreenAdvert() {
    if (window) {
        window->windowLevel = UIWindowLevelNormal - 1;
        window->setHidden(true);
        window.reset();
    }
    auto delegate = UIApplication::sharedApplication().delegate();
    if (auto appWindow = delegate ? delegate->window() : nullptr) appWindow->makeKeyAndVisible();
}
