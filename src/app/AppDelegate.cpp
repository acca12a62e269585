#include "src/app/AppDelegate.h"

#include "platform/core/Dispatch.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/kit/ProgressHUD.h"

#include "src/CommonLib/QMUserVideoTalkSDK/QMVideoTalkSDKLocalization.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"
#include "src/foundation/screens/QMAppRoutes.h"
#include "src/net/CellPhoneViewController.h"
#include "src/net/QMLoginAccountServices.h"
#include "src/publish/QMCommonShare.h"
#include "src/search/QMFetchLatestCourseOperation.h"
#include "src/search/QMSearchMatchAdapter.h"
#include "platform/store/NSUserDefaults.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/works/QMDubbingCommentViewController.h"

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    return std::dynamic_pointer_cast<AppDelegate>(UIApplication::sharedApplication().delegate());
}

void AppDelegate::registerDelegateClass() {
    UIApplicationRegisterDelegateClass("AppDelegate", [] { return std::make_shared<AppDelegate>(); });
}

void AppDelegate::showHUDMessage(const std::string& text) {
    dispatch_async(dispatch_get_main_queue(), [weak = weak_from_this(), text] {
        auto self = std::dynamic_pointer_cast<AppDelegate>(weak.lock());
        if (!self || !self->window_) return;
        auto hud = ProgressHUD::showHUDAddedTo(self->window_, true);
        hud->setMode(ProgressHUDMode::Text);
        hud->setLabelText(text);
        hud->removeFromSuperViewOnHide = true;
        hud->hide(false, 2.0);
    });
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication&, const std::map<std::string, std::string>&) {
    registerServices();
    return true;
}

void AppDelegate::registerServices() {
    QMLoginAccountServices::install();

    auto& routes = QMAppRoutes::shared();
    routes.voxcastAlbum = [](const std::string& albumId) -> std::shared_ptr<UIViewController> {
        auto album = std::make_shared<QMSpecialViewController>();
        album->setAlbum_id(albumId);
        album->setIsVoxcast(true);
        return album;
    };
    routes.dubbingWork = [](long dubbingId) -> std::shared_ptr<UIViewController> {
        return std::make_shared<QMDubbingCommentViewController>(dubbingId);
    };
    routes.courseMaterial = [](const std::string& courseId) -> std::shared_ptr<UIViewController> {
        auto material = std::make_shared<QMDubbingPublicViewController>();
        material->setCourseId(courseId);
        return material;
    };
    routes.phoneBinding = [](std::function<void()> success) -> std::shared_ptr<UIViewController> {
        auto binding = std::make_shared<CellPhoneViewController>();
        binding->setHideCustomNavigationView(true);
        binding->successBlock = std::move(success);
        return binding;
    };
    routes.selectedTabNavigationController = []() -> std::shared_ptr<UINavigationController> {
        auto app = shared();
        if (!app || !app->tabBarController) return nullptr;
        return std::dynamic_pointer_cast<UINavigationController>(app->tabBarController->selectedViewController());
    };
    routes.returnToFirstTab = [] {
        auto app = shared();
        if (!app) return;
        if (app->tabBarController) app->tabBarController->setSelectedIndex(0);
        for (const auto& nav : {app->navigationController, app->navigationController2, app->navigationController3,
                                app->navigationController4, app->navigationController5})
            if (nav) nav->popToRootViewControllerAnimated(false);
    };
    routes.showWindowHUD = [](const std::string& text) {
        if (auto app = shared()) app->showHUDMessage(text);
    };
    routes.backToHomeToIndex = [](long pageIndex) {
        if (auto app = shared()) app->backToHomeToIndex(pageIndex);
    };
    routes.shareWebPage = [](const std::shared_ptr<UIViewController>& presenter, const QMWebShareContent& page,
                             std::function<void(QMWebShareResult)> completion) {
        auto content = std::make_shared<QMCommonShareContent>();
        content->dataType = 2;   // a web page
        content->title = page.title;
        content->desc = page.desc;
        content->thumbnailData = page.thumbnailData;
        content->webpageUrl = page.webpageUrl;
        QMCommonShare::sharedInstance()->shareFromViewController(
            presenter, content,
            [completion = std::move(completion)](long, long result, const std::shared_ptr<QMCommonShareContent>&,
                                                 const std::optional<NSError>&) {
                if (completion) completion(static_cast<QMWebShareResult>(result));
            });
    };
    routes.videoTalkText = [](const std::string& key) { return QMVideoTalkSDKLocalizedString(key); };
}

void AppDelegate::updateCourseInfo() {
    if (courseInfoQueue_) return;
    auto operation = std::make_shared<QMFetchLatestCourseOperation>();
    operation->setLastTime(NSUserDefaults::standardUserDefaults()->stringForKey(kCourseAndAlbumLastTimeKey).value_or("0"));
    operation->setFetchCompletionBlock([](bool) {});
    courseInfoQueue_ = NSOperationQueue::create("QMFetchLatestCourse");
    courseInfoQueue_->setMaxConcurrentOperationCount(4);
    courseInfoQueue_->addOperation(operation);
}

void AppDelegate::backToHomeToIndex(long) {
    if (!tabBarController) return;
    for (const auto& nav : {navigationController, navigationController2, navigationController3, navigationController4,
                            navigationController5})
        if (nav) nav->popToRootViewControllerAnimated(false);
    tabBarController->setSelectedIndex(0);
}
