#include "src/app/AppDelegate.h"

#include "platform/core/Dispatch.h"

#include <cmath>
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URL.h"
#include "platform/core/Value.h"
#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/media/AudioServices.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UISearchBar.h"
#include "platform/sdk/pay/AlipaySDK.h"
#include "platform/sdk/social/WXApi.h"
#include "src/activities/QMActivitiesScreens.h"
#include "src/ads/QMAdsScreens.h"
#include "src/albums/QMAlbumsScreens.h"
#include "src/CommonLib/QMCommonLibScreens.h"
#include "src/ads/api/QMAdsEndpoints.h"
#include "src/wallet/api/QMWXPayManager.h"
#include "src/ads/QMFullScreenAdvertViewController.h"
#include "src/ads/api/QMYouQianService.h"
#include "src/app/QMIntroduceViewController.h"
#include "src/app/api/QMMsgUnReadManager.h"
#include "src/app/QMJpushService.h"
#include "src/app/QMRemoteNotificationParser.h"
#include "src/app/QMUrlSchemesRouter.h"
#include "src/app/messages/QMCommonMessageViewController.h"
#include "src/app/messages/QMMessageCenterViewController.h"
#include "src/app/messages/QMMipoChatViewController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/model/QMABTest.h"
#include "src/foundation/log/QMGetDeviceInfoService.h"
#include "src/foundation/log/QMLogBufferManager.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/home/QMHomeMainViewController.h"
#include "src/im/QMMyGroupsViewController.h"
#include "src/media/QMModelStore.h"
#include "src/callguides/QMCallScreenGuide.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVCallKitAccount.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginManager.h"
#include "src/net/account/QMLoginViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/profile/api/QMFetchCityNamesOperation.h"
#include "src/profile/centre/QMPersonCenterViewController.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teachers/foreign/QMCommonTeacherViewController.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/foundation/routes/QMRouter.h"

#include "src/activities/clockin/QMClockInViewController.h"
#include "src/app/QMNavigationController.h"
#include "src/app/QMTabBarController.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/home/QMHomeScreens.h"
#include "src/im/QMImScreens.h"
#include "src/lessons/QMLessonsScreens.h"
#include "src/net/account/QMAccountScreens.h"
#include "src/net/QMLoginAccountServices.h"
#include "src/people/QMPeopleScreens.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/profile/QMProfileScreens.h"
#include "src/publish/QMPublishScreens.h"
#include "src/search/api/QMFetchLatestCourseOperation.h"
#include "src/search/api/QMSearchMatchAdapter.h"
#include "platform/store/NSUserDefaults.h"
#include "src/search/QMSearchScreens.h"
#include "src/studio/QMStudioScreens.h"
#include "src/wallet/QMWalletScreens.h"
#include "src/ranks/QMRanksScreens.h"
#include "src/teacherchat/QMTeacherChatScreens.h"
#include "src/teachers/QMTeachersScreens.h"
#include "src/works/QMWorkScreens.h"

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    return std::dynamic_pointer_cast<AppDelegate>(UIApplication::sharedApplication().delegate());
}

void AppDelegate::registerDelegateClass() {
    UIApplicationRegisterDelegateClass("AppDelegate", [] { return std::make_shared<AppDelegate>(); });
}

void AppDelegate::showHUDMessage(const std::string& text) {
    dispatch_async(dispatch_get_main_queue(), guarded(this, [text](AppDelegate& self) {
        if (!self.window_) return;
        auto hud = ProgressHUD::showHUDAddedTo(self.window_, true);
        hud->setMode(ProgressHUDMode::Text);
        hud->setLabelText(text);
        hud->removeFromSuperViewOnHide = true;
        hud->hide(false, 2.0);
    }));
}

namespace {
// The stacks the application's screens are presented in: a QMNavigationController on the root.
std::shared_ptr<UINavigationController> appNavigationStack(const std::shared_ptr<UIViewController>& root) {
    return QMNavigationController::create(root);
}
}  // namespace

void AppDelegate::registerServices() {
    QMLoginAccountServices::install();
    BVCallKitAccount::install();
    // The login screen, the stack of the login flows and what a login does in the shell.
    auto& login = QMLoginManager::sharedManager();
    login.setLoginScreenFactory(QMLoginViewController::makeLoginScreen);
    login.setNavigationControllerFactory(appNavigationStack);
    login.setApplicationLoginSuccess([] {
        if (auto app = shared()) app->loginSuccess();
    });
    login.setApplicationLogoutAndRelogin([](const std::optional<std::string>& tip, bool enterLogin) {
        if (auto app = shared()) app->logoutAndRelogin(tip, enterLogin);
    });
    registerRoutes();

    // How each folder's screens are opened from the others.
    registerActivitiesRoutes();
    registerAdsRoutes();
    registerAlbumsRoutes();
    registerCommonLibRoutes();
    registerGroupsRoutes();
    registerHomeRoutes();
    registerImRoutes();
    registerLessonsRoutes();
    registerAccountRoutes();
    registerPeopleRoutes();
    registerProfileRoutes();
    registerPublishRoutes();
    registerRanksRoutes();
    registerSearchRoutes();
    registerStudioRoutes();
    registerTeacherChatRoutes();
    registerTeachersRoutes();
    registerWalletRoutes();
    registerWorksRoutes();
}

namespace {

// What the application gives every folder: its shell and its own message screens.
class AppRoutes final : public QMAppRoutes {
public:
    std::shared_ptr<UINavigationController> selectedTabNavigationController() override {
        auto app = AppDelegate::shared();
        if (!app || !app->tabBarController) return nullptr;
        return std::dynamic_pointer_cast<UINavigationController>(app->tabBarController->selectedViewController());
    }
    std::shared_ptr<UITabBarController> rootTabBarController() override {
        auto app = AppDelegate::shared();
        return app ? app->tabBarController : nullptr;
    }
    std::shared_ptr<UINavigationController> navigationStack(const std::shared_ptr<UIViewController>& root) override {
        return appNavigationStack(root);
    }
    void returnToFirstTab() override {
        auto app = AppDelegate::shared();
        if (!app) return;
        if (app->tabBarController) app->tabBarController->setSelectedIndex(0);
        for (const auto& nav : {app->navigationController, app->navigationController2, app->navigationController3,
                                app->navigationController4, app->navigationController5})
            if (nav) nav->popToRootViewControllerAnimated(false);
    }
    void backToHomeToIndex(long pageIndex) override {
        if (auto app = AppDelegate::shared()) app->backToHomeToIndex(pageIndex);
    }
    void showRootTabBar() override {
        auto app = AppDelegate::shared();
        if (app && app->window() && app->tabBarController) app->window()->setRootViewController(app->tabBarController);
    }
    void showWindowHUD(const std::string& text) override {
        if (auto app = AppDelegate::shared()) app->showHUDMessage(text);
    }
    void initNavigation() override {
        if (auto app = AppDelegate::shared()) app->initNavigation();
    }
    void shareWebPage(const std::shared_ptr<UIViewController>& presenter, const QMWebShareContent& page,
                      std::function<void(QMWebShareResult result)> completion) override {
        auto content = std::make_shared<QMCommonShareContent>();
        content->dataType = 2;   // a web page
        content->title = page.title;
        content->desc = page.desc;
        content->thumbnailData = page.thumbnailData;
        content->webpageUrl = page.webpageUrl;
        QMCommonShare::sharedInstance()->shareFromViewController(
            presenter, content,
            QMCommonShare::FullCompletion([completion = std::move(completion)](long, long status, const std::string&) {
                // "being handed over" is no outcome for the page yet
                if (completion && status != QMCommonShareResultSending) completion(static_cast<QMWebShareResult>(status));
            }));
    }
    std::shared_ptr<UIViewController> assistantChat() override {
        auto chat = std::make_shared<QMMipoChatViewController>();
        chat->targetUserID = "-1";
        chat->targetUserName = QMLocalization::stringForKey("mr_mipo");
        return chat;
    }
    std::shared_ptr<UIViewController> messageCenter() override { return std::make_shared<QMMessageCenterViewController>(); }
    std::shared_ptr<UIViewController> communityMessages(unsigned long type, const std::string& title) override {
        auto list = std::make_shared<QMCommonMessageViewController>();
        list->setType(type);
        list->setTitle(title);
        return list;
    }
};

}  // namespace

void AppDelegate::registerRoutes() { QMRouter::registerRoutes<QMAppRoutes>(std::make_shared<AppRoutes>()); }

void AppDelegate::updateCourseInfo() {
    if (courseInfoQueue_) return;
    auto operation = std::make_shared<QMFetchLatestCourseOperation>();
    operation->setLastTime(NSUserDefaults::standardUserDefaults()->stringForKey(kCourseAndAlbumLastTimeKey).value_or("0"));
    operation->setFetchCompletionBlock([](bool) {});
    courseInfoQueue_ = NSOperationQueue::create("QMFetchLatestCourse");
    courseInfoQueue_->setMaxConcurrentOperationCount(4);
    courseInfoQueue_->addOperation(operation);
}

void AppDelegate::backToHomeToIndex(long pageIndex) {
    if (!tabBarController || tabBarController->viewControllers().empty()) return;
    for (const auto& nav : {navigationController, navigationController2, navigationController3, navigationController4,
                            navigationController5})
        if (nav) nav->popToRootViewControllerAnimated(false);
    tabBarController->setSelectedIndex(0);
    auto stack = std::dynamic_pointer_cast<UINavigationController>(tabBarController->selectedViewController());
    if (!stack || stack->viewControllers().empty()) return;
    if (auto home = std::dynamic_pointer_cast<QMHomeMainViewController>(stack->viewControllers().front()))
        home->changedFromIndex(pageIndex);
}

// ---------------------------------------------------------------------------------------------
// Launch

namespace {
const char* const kGuideFlags[] = {"kFirstInstall_DubbingClicked_Guide", "kFirstInstall_PlayVoice_Guide",
                                   "kFirstInstall_StartDubbing_Guide", "kFirstInstall_Words_Guide",
                                   "kFirstInstall_HomePage_Guide"};
const char* const kYouQianState = "QMYouQianActicty";
const char* const kYouQianDate = "QMYouQianActictyDate";
const char* const kReminderText = "嗨，英语学习贵在坚持，该打卡咯~";
const char* const k403Message = "您的Tovimo帐号已在其它地方登录，请重新登录！（403）";
const char* const kIMKickMessage = "您的Tovimo帐号已在其它地方登录，请重新登录.(融云)";

std::shared_ptr<NSUserDefaults> appDefaults() { return NSUserDefaults::standardUserDefaults(); }

std::string appInfoText(const char* key) { return stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey(key)); }

Json appOptionsJson(const std::map<std::string, std::string>& options) {
    Json out = Json::object();
    for (const auto& [key, value] : options) out[key] = value;
    return out;
}

std::string appFreeChatKey() { return "freeChatAdShow" + QMLoginUser::userID().value_or(""); }

std::string appHex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[(b >> 4) & 0xF];
        out += digits[b & 0xF];
    }
    return out;
}
}  // namespace

AppDelegate::~AppDelegate() {
    if (usedTimer) usedTimer->invalidate();
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication& app, const std::map<std::string, std::string>& options) {
    registerServices();
    auto& login = QMLoginManager::sharedManager();
    if (QMLoginUser::isUserType(0)) login.logout();
    if (!login.hasLogin()) QMLoginUser::setUserID(Json(QMLoginUser::kGuestUserID));
    login.forceLogoutByFristLoadApp();
    initAppInfo(app, appOptionsJson(options));

    window_ = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    window_->setBackgroundColor(UIColor::whiteColor());
    app.setStatusBarStyle(UIStatusBarStyle::Default);
    QMABTest::start();
    initShareView();
    initNavigation();
    if (appDefaults()->boolForKey(kFirstInstalIntroduceDidShow)) {
        bool loggedIn = login.hasLogin();
        setupRootTabBarController();
        if (loggedIn) uploadYouqian();
    } else {
        setupIntroduceViewController();
    }
    setGuideValue();
    window_->makeKeyAndVisible();
    copyDubbingFileFromCachesToDocuments();
    QMVideoTalkLog("application:(UIApplication *)application didFinishLaunchingWithOptions");
    startUsedTimer();
    QMGetDeviceInfoService::getIpAddress();
    return true;
}

void AppDelegate::initAppInfo(UIApplication& app, const Json& options) {
    app.registerForRemoteNotifications();
    app.registerUserNotificationSettings(UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert);
    QMAPIGenerate::sharedInstance()->setIsTestMode(boolValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("APITestMode")));
    // The object store "Model.sqlite"; one that does not fit the model is made anew.
    if (!QMModelStore::setUpCoreDataStack()) Log::error("the object store could not be opened");
    CrashReporter::Config crash;
    crash.crashTracking = true;
    if (QMAPIGenerate::sharedInstance()->isTestMode()) crash.version = "5.40_Build1";
    CrashReporter::startWithAppId(QMAppSettings::text("crashReporterAppKey"), crash);
    QMJpushService::sharedInstance()->setup(options);
    BVVideoTalkSDKManager::shareInstance()->InitTalkSDKWithApplication(app, BVVideoTalkSDKManager::kProjectType, options);
    // A call to this user that rang out unanswered is a missed call: the call records' badge and
    // the personal centre's tab dot count it until the records are looked at.
    auto& center = NSNotificationCenter::defaultCenter();
    center.removeObserver(this, kTextChatMissedCallNotification);
    center.addObserver(shared_from_this(), kTextChatMissedCallNotification,
                       [](const NSNotification&) { QMMsgUnReadManager::addMsgCountWithType(QMMsgUnReadManager::kMissedCallsType, 1); });
    QMCallScreenGuide::install();
    QMLocalization::loadLanguageFiles();
    initBaiduMobStat();
    initUMeng();
    QMIMManager::shareManager()->setConnectionStatusChangeDelegate(
        std::dynamic_pointer_cast<QMIMConnectionStatusChangeDelegate>(shared_from_this()));
}

// The mobile-statistics client: version, advertising identifier and app id.
void AppDelegate::initBaiduMobStat() {
    auto& stat = BaiduMobStat::defaultStat();
    stat.shortAppVersion = appInfoText("CFBundleShortVersionString");
    stat.adid = QMCommonTool::IDFAString();
    stat.startWithAppId(QMAppSettings::text("statisticsAppId"));
}

// Analytics with crash reports, and its install-tracking request.
void AppDelegate::initUMeng() {
    std::string analyticsKey = QMAppSettings::text("analyticsAppKey");
    MobClick::startWithAppkey(analyticsKey, 0, appInfoText("QuDaoName"));
    MobClick::setCrashReportEnabled(true);
    std::string endpoint = QMAppSettings::text("trackingEndpoint");
    if (!endpoint.empty()) {
        std::string url = endpoint + format("/ping/%@/?devicename=%@&mac=%@&idfa=%@&idfv=%@", analyticsKey,
                                            URLEncoding::addPercentEscapes(DeviceIdentifiers::deviceName()), BVUtil::macString().value_or(""),
                                            QMCommonTool::IDFAString(), BVUtil::idfvString());
        // The tracker is an outside server, not an API of the bundle's list: it gets the request
        // manager's outside-server road (no gate, parameters, signature or headers), which the
        // typed endpoints do not take.
        QMNetWorkManager::sharedInstance()->GETFromThirdServerWithUrl(url, Json::object(), nullptr, nullptr, nullptr);
    }
}

void AppDelegate::initShareView() {
    auto share = QMCommonShare::sharedInstance();
    share->setAppkey(QMAppSettings::text("wechatAppId"), 1);
    share->setAppkey(QMAppSettings::text("weiboAppKey"), 2);
    share->setAppkey(QMAppSettings::text("qqAppId"), 3);
    share->initShareView();
}

void AppDelegate::initNavigation() {
    auto css = QMStyleSheet::currentStyleSheet();
    UISearchBar::appearance().backgroundImage = UIImage_Color::imageWithColor(css->colorOfBackground);
    // One green for every search bar's cancel title, every switch and every segmented control.
    UISearchBar::appearance().tintColor = css->color_1;
    UISwitch::appearance().onTintColor = css->color_1;
    UISegmentedControl::appearance().tintColor = css->color_1;
    auto& bar = UINavigationBar::appearance();
    bar.setBarTintColor(css->colorOfLighterText);
    bar.setTintColor(css->colorOfMainTint);
    NSStringAttributes title;
    title.font = UIFont::fontWithName("Helvetica-Light", 18);
    title.foregroundColor = UIColor_Hex::colorWithHexString("111111");
    bar.setTitleTextAttributes(title);
    auto back = QMCommonViewController::backArrowImage();
    bar.backIndicatorImage = back;
    bar.backIndicatorTransitionMaskImage = back;
    // Back buttons show only their arrow: the titles move out of sight.
    UIBarButtonItem::appearance().setBackButtonTitlePositionAdjustment({0, -100}, UIBarMetrics::Default);
}

void AppDelegate::setGuideValue() {
    auto defaults = appDefaults();
    for (const char* flag : kGuideFlags)
        if (!defaults->boolForKey(flag)) defaults->setBool(false, flag);
    defaults->synchronize();
}

void AppDelegate::setupIntroduceViewController() {
    auto guide = std::make_shared<QMIntroduceViewController>();
    guide->setDidInstroduceBlock(guarded(this, [](AppDelegate& app) { app.setupRootTabBarController(); }));
    window_->setRootViewController(guide);
}

void AppDelegate::copyDubbingFileFromCachesToDocuments() {
    QMDiskCacheManager caches("recordedAudio");
    QMDiskDocumentsManager documents("recordedAudio");
    const std::string& source = caches.getCacheDirectory();
    const std::string& target = documents.getDocumentsDirectory();
    auto fm = NSFileManager::defaultManager();
    std::string uid = QMLoginUser::userID().value_or("");
    for (const auto& entry : fm->contentsOfDirectoryAtPath(source).value_or(std::vector<std::string>{})) {
        bool isDir = false;
        if (!fm->fileExistsAtPath(source + "/" + entry, &isDir) || !isDir) continue;
        fm->createDirectoryAtPath(target + "/" + entry, true);
        for (const auto& file : fm->contentsOfDirectoryAtPath(source + "/" + entry).value_or(std::vector<std::string>{})) {
            auto dot = file.rfind('.');
            std::string extension = dot == std::string::npos ? file : file.substr(dot + 1);
            bool move = extension == "caf";
            if (extension == "mp4") {
                std::string base = file.substr(0, file.find('.'));
                auto lastU = base.rfind('u');
                std::string owner = lastU == std::string::npos ? base : base.substr(lastU + 1);
                move = owner == uid;
            }
            if (move) fm->moveItemAtPath(source + "/" + entry + "/" + file, target + "/" + entry + "/" + file);
        }
    }
}

void AppDelegate::uploadYouqian() {
    auto defaults = appDefaults();
    Json state = defaults->objectForKey(kYouQianState);
    if (!isNull(state) && stringValue(state) != "YES") return;
    Json last = defaults->objectForKey(kYouQianDate);
    if (!isNull(last) && static_cast<long>(std::floor((Clock::now() - doubleValue(last)) / 86400.0)) <= 0) return;
    const QMAdsEndpoints::YouQianParams parameters{QMLoginUser::userID().value_or(""), QMLoginUser::authToken().value_or(""),
                                                   QMCommonTool::IDFAString(), QMLoginManager::sharedManager().uniqID()};
    QMYouQianService::postYouQianInfo(
        parameters,
        [](const QMReply<QMRawData>& reply) {
            auto d = appDefaults();
            if (reply.ok()) {
                d->setObject(Json("YES"), kYouQianState);
                d->setObject(Json(Clock::now()), kYouQianDate);
            } else {
                d->setObject(Json("NO"), kYouQianState);
            }
            d->synchronize();
        },
        nullptr);
}

UIInterfaceOrientationMask AppDelegate::applicationSupportedInterfaceOrientationsForWindow(UIApplication&, UIWindow*) {
    return static_cast<UIInterfaceOrientationMask>(10);
}

// ---------------------------------------------------------------------------------------------
// Tab bar

void AppDelegate::setupRootTabBarController() {
    auto& login = QMLoginManager::sharedManager();
    if (login.hasLogin()) {
        QMIMManager::shareManager()->login();
        login.loginJusTalk();
        BVChatCache::setCurrentAppUserID(QMLoginUser::userID().value_or(""));
    }
    ++tabSetUps_;
    if (tabBarController) {
        for (const auto& stack : {navigationController, navigationController2, navigationController3, navigationController4})
            resetNavigationControllerBar(stack);
        UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default);
        NSNotificationCenter::defaultCenter().post(kQMUserLoginDidChangeNotification);
        tabBarController->setUpAdView();
        if (freeChatAdFlag()) tabBarController->hideTheFreeCallAd();
        else tabBarController->showTheFreeCallAd();
    } else {
        bool notReview = boolValue(appDefaults()->objectForKey("kQMAppNotReviewStatusKey"));
        auto home = std::make_shared<QMHomeMainViewController>();
        setTabTitle("首页", "bar_icon_home", "bar_icon_home_gray", home);
        auto teachers = std::make_shared<QMCommonTeacherViewController>();
        if (notReview) setTabTitle("学习", "bar_icon_study", "bar_icon_study_gray", teachers);
        else setTabTitle("排行榜", "tab_toplist_sel", "tab_toplist", teachers);
        auto messages = std::make_shared<QMMyGroupsViewController>();
        setTabTitle("消息", "bar_icon_group", "bar_icon_group_gray", messages);
        auto person = std::make_shared<QMPersonCenterViewController>();
        setTabTitle(QMLocalization::stringForKey("person_center"), "bar_icon_my", "bar_icon_my_gray", person);
        navigationController = QMNavigationController::create(home);
        navigationController2 = QMNavigationController::create(teachers);
        navigationController3 = QMNavigationController::create(messages);
        navigationController4 = QMNavigationController::create(person);
        tabBarController = std::make_shared<QMTabBarController>();
        tabBarController->delegate = self<UITabBarControllerDelegate>();
        tabBarController->setViewControllers({navigationController, navigationController2, navigationController3, navigationController4});
        tabBarController->setSelectedIndex(0);
        for (const auto& stack : {navigationController, navigationController2, navigationController3, navigationController4}) {
            stack->delegate = self<UINavigationControllerDelegate>();
            stack->navigationBar()->translucent = true;
        }
        versionUpDateFunc();
        updateCourseInfo();
        if (!appDefaults()->boolForKey(kUserDefaultsHadSaveCityNames)) fetchCityInfo();
        person->view();
        messages->view();
        home->view();
        if (tabBarController->freeCallAdImageViewIsShow()) {
            if (freeChatAdFlag()) tabBarController->hideTheFreeCallAd();
            else tabBarController->showTheFreeCallAd();
        }
    }
    Reachability::sharedManager()->startMonitoring();
    auto& center = NSNotificationCenter::defaultCenter();
    center.removeObserver(this, kPostLogoutNotification);
    center.addObserver(shared_from_this(), kPostLogoutNotification,
                       [this](const NSNotification& notification) { shouldReloginNotification(notification); });
    window_->setRootViewController(std::make_shared<QMFullScreenAdvertViewController>());
}

void AppDelegate::setTabTitle(const std::string& title, const std::string& selectedImage, const std::string& unselectedImage,
                              const std::shared_ptr<UIViewController>& screen) {
    QMCommonTeacherViewController::setTabTitle(title, selectedImage, unselectedImage, screen);
}

void AppDelegate::resetNavigationControllerBar(const std::shared_ptr<UINavigationController>& stack) {
    if (!stack) return;
    stack->popToRootViewControllerAnimated(false);
    auto bar = stack->navigationBar();
    bar->setBackgroundImage(nullptr);
    bar->shadowImage = UIImage_Color::imageWithColor(UIColor_Hex::colorWithHexString("F7F7F7"));
    bar->setClipsToBounds(false);
    bar->setTitleTextAttributes(std::nullopt);
}

bool AppDelegate::freeChatAdFlag() { return appDefaults()->boolForKey(appFreeChatKey()); }

void AppDelegate::setFreeChatAdUserDefaults() {
    appDefaults()->setBool(true, appFreeChatKey());
    appDefaults()->synchronize();
}

void AppDelegate::versionUpDateFunc() {
    auto fm = NSFileManager::defaultManager();
    std::string caches = Sandbox::cachesPath() + "/localShowDir";
    std::string documents = Sandbox::documentsPath() + "/localShowDir";
    bool inCaches = fm->fileExistsAtPath(caches);
    bool inDocuments = fm->fileExistsAtPath(documents);
    if (!inCaches) return;
    if (!inDocuments) {
        fm->copyItemAtPath(caches, documents);
        return;
    }
    // Both there: files still missing in Documents are moved first, and the Caches folder goes
    // only once every file of it is in Documents, so no unpublished dubbing is lost.
    bool complete = true;
    for (const auto& sub : fm->subpathsAtPath(caches)) {
        bool isDir = false;
        fm->fileExistsAtPath(caches + "/" + sub, &isDir);
        std::string target = documents + "/" + sub;
        if (isDir) {
            fm->createDirectoryAtPath(target, true);
            continue;
        }
        if (!fm->fileExistsAtPath(target) && !fm->copyItemAtPath(caches + "/" + sub, target)) complete = false;
    }
    if (complete) fm->removeItemAtPath(caches);
}

void AppDelegate::fetchCityInfo() {
    cityQueue_ = NSOperationQueue::create("QMFetchCityNames");
    cityQueue_->setMaxConcurrentOperationCount(4);
    cityQueue_->addOperation(std::make_shared<QMFetchCityNamesOperation>());
}

void AppDelegate::tabBarControllerDidSelectViewController(UITabBarController& tbc, const std::shared_ptr<UIViewController>& vc) {
    static const char* const events[] = {"home", nullptr, "tab_info", "me"};
    auto index = tbc.selectedIndex();
    if (index < 4 && events[index]) MobClick::event(events[index]);
    if (!tabBarController || !tabBarController->freeCallAdImageViewIsShow()) return;
    auto stack = std::dynamic_pointer_cast<UINavigationController>(vc);
    auto first = stack && !stack->viewControllers().empty() ? stack->viewControllers().front() : nullptr;
    if (freeChatAdFlag()) {
        tabBarController->hideTheFreeCallAd();
    } else if (std::dynamic_pointer_cast<QMCommonTeacherViewController>(first)) {
        tabBarController->hideTheFreeCallAd();
        setFreeChatAdUserDefaults();
    }
}

void AppDelegate::navigationControllerWillShowViewController(UINavigationController& nav, const std::shared_ptr<UIViewController>&,
                                                             bool) {
    if (!tabBarController || !tabBarController->freeCallAdImageViewIsShow() || freeChatAdFlag()) return;
    if (nav.viewControllers().size() < 2) tabBarController->showTheFreeCallAd();
    else tabBarController->hideTheFreeCallAd();
}

// ---------------------------------------------------------------------------------------------
// Login life cycle

void AppDelegate::loginSuccess() {
    auto& login = QMLoginManager::sharedManager();
    if (!login.hasLogin()) return;
    QMIMManager::shareManager()->login();
    login.loginJusTalk();
    BVChatCache::setCurrentAppUserID(QMLoginUser::userID().value_or(""));
    uploadYouqian();
    QMJpushService::sharedInstance()->uploadRegistrationIdToService();
    auto& center = NSNotificationCenter::defaultCenter();
    center.post(kQMUserLoginDidChangeNotification);
    center.post(kQMUserLoginDidSuccessNotification);
}

void AppDelegate::setupLoginViewController() {
    QMLoginManager::sharedManager().showLoginViewControllerFromWindow(
        window_, false,
        guarded(this, [](AppDelegate& app) {
            QMJpushService::sharedInstance()->uploadRegistrationIdToService();
            app.setupRootTabBarController();
            app.uploadYouqian();
            auto& center = NSNotificationCenter::defaultCenter();
            center.post(kQMUserLoginDidChangeNotification);
            center.post(kQMUserLoginDidSuccessNotification);
        }),
        guarded(this, [](AppDelegate&, const std::optional<std::string>&) {
            NSNotificationCenter::defaultCenter().post(kQMUserLoginDidFailNotification);
        }),
        guarded(this, [](AppDelegate& app) {
            if (!app.tabBarController) return;
            app.tabBarController->setSelectedIndex(0);
            app.window_->setRootViewController(app.tabBarController);
        }));
}

void AppDelegate::logoutAndRelogin(const std::optional<std::string>& tip, bool whetherEnterLoginVC) {
    auto& login = QMLoginManager::sharedManager();
    login.logout();
    QMIMManager::shareManager()->logout();
    login.setLoginTip(tip);
    QMLoginUser::setUserID(Json(QMLoginUser::kGuestUserID));
    if (!tabBarController || tabBarController->viewControllers().empty()) return;
    for (const auto& stack : {navigationController, navigationController2, navigationController3, navigationController4,
                              navigationController5})
        if (stack) stack->popToRootViewControllerAnimated(false);
    tabBarController->setSelectedIndex(0);
    auto& center = NSNotificationCenter::defaultCenter();
    if (whetherEnterLoginVC) {
        center.post(kQMUserLoginoutDidChangeNotification);
        center.post(kQMFullScreenAdsNoNeedSkipNotification);
        setupLoginViewController();
    } else {
        tabBarController->setSelectedIndex(tabBarController->viewControllers().size() - 1);
        window_->setRootViewController(tabBarController);
        center.post(kQMUserLoginoutDidChangeNotification);
    }
}

namespace {
// The local logout of a forced logout, then one alert whose button shows the login screen.
void appForcedLogout(AppDelegate& app, const std::string& message) {
    QMIMManager::shareManager()->logout();
    QMLoginManager::sharedManager().logout();
    QMLoginUser::setUserID(Json(QMLoginUser::kGuestUserID));
    NSNotificationCenter::defaultCenter().post(kQMUserLoginoutDidChangeNotification);
    auto alert = std::make_shared<UIAlertView>("提示", message, nullptr, std::nullopt);
    alert->addButtonWithTitle("确定", guarded(&app, [](AppDelegate& a) { a.logoutAndRelogin(std::nullopt, true); }));
    app.reloginAlertView = alert;
    alert->show();
}

bool appForcedLogoutBlocked(AppDelegate& app) {
    if (QMLoginManager::sharedManager().currentControllerIsLoginViewController(app.window())) return true;
    return app.reloginAlertView && app.reloginAlertView->isVisible();
}
}  // namespace

void AppDelegate::shouldReloginNotification(const NSNotification& notification) {
    if (appForcedLogoutBlocked(*this)) return;
    std::string message;
    if (auto text = std::dynamic_pointer_cast<QMTextObject>(notification.object)) message = text->text;
    if (message.empty()) message = k403Message;
    appForcedLogout(*this, message);
}

void AppDelegate::onConnectionStatusChanged(int status) {
    if (status != 6) return;
    // The IM client reports from its own thread; the logout and the alert belong to the main one.
    dispatch_async(dispatch_get_main_queue(), guarded(this, [](AppDelegate& app) {
        if (appForcedLogoutBlocked(app)) return;
        appForcedLogout(app, kIMKickMessage);
    }));
}

// ---------------------------------------------------------------------------------------------
// Application events

std::optional<bool> AppDelegate::applicationOpenURL(UIApplication&, const std::string& url, const std::string&) {
    // The social login clients see every URL first (their answer is not used); then the link
    // router for the application's own links; what it does not take is offered to the share
    // clients and the payment clients.
    QMLoginManager::handelOpenURL(url);
    if (!QMUrlSchemesRouter::sharedUrlSchemesRouterManager()->handleUrlSchemaMap(url, tabBarController)) {
        QMCommonShare::handleOpenURL(url);
        AlipaySDK::defaultService().processOrderWithPaymentResult(url, nullptr);
        WXApi::handleOpenURL(url, QMWXPayManager::sharedManager());
    }
    return true;
}

std::optional<bool> AppDelegate::applicationHandleOpenURL(UIApplication&, const std::string&) { return true; }

bool AppDelegate::applicationContinueUserActivity(UIApplication&, const NSUserActivity& activity) {
    if (activity.activityType == NSUserActivityTypeBrowsingWeb) {
        auto url = NSURL::URLWithString(activity.webpageURL);
        if (url && url->host() == QMAppSettings::text("openAppWebHost"))
            QMUrlSchemesRouter::sharedUrlSchemesRouterManager()->handleUrlUniversalLinks(activity.webpageURL, tabBarController);
    }
    return true;
}

void AppDelegate::applicationDidRegisterUserNotificationSettings(UIApplication& app, unsigned long) {
    app.registerForRemoteNotifications();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const Bytes& deviceToken) {
    JPUSHService::registerDeviceToken(deviceToken);
    BVVideoTalkSDKManager::shareInstance()->application(UIApplication::sharedApplication(), 5, Json::binary(deviceToken));
    RCIMClient::sharedRCIMClient()->setDeviceToken(appHex(deviceToken));
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const NSError& error) {
    BVVideoTalkSDKManager::shareInstance()->application(
        UIApplication::sharedApplication(), 6,
        Json{{"domain", error.domain}, {"code", error.code}, {"localizedDescription", error.localizedDescription}});
}

void AppDelegate::didReceiveRemoteNotification(const Json& userInfo) { didReceiveRemoteNotificationFetch(userInfo, [](int) {}); }

void AppDelegate::didReceiveRemoteNotificationFetch(const Json& userInfo, std::function<void(int result)> completion) {
    AudioServicesPlaySystemSound(4095);
    auto state = UIApplication::sharedApplication().applicationState();
    if (state == UIApplicationState::Inactive) {
        if (userInfo.is_object() && userInfo.contains("type")) {
            MobClick::event("JPushNotifOpened");
            JPUSHService::handleRemoteNotification(userInfo);
        }
        auto parser = QMRemoteNotificationParser::sharedRemoteNotificationParser();
        if (!parser->handleRemoteNotification(userInfo, tabBarController))
            parser->handleRongYunRemoteNotification(userInfo, tabBarController);
    } else if (state == UIApplicationState::Active) {
        QMRemoteNotificationParser::sharedRemoteNotificationParser()->handleRemoteNotificationApplicationStateActive(userInfo);
    }
    if (completion) completion(0);
}

void AppDelegate::didReceiveLocalNotification(const std::shared_ptr<UILocalNotification>& notification) {
    BVVideoTalkSDKManager::shareInstance()->application(UIApplication::sharedApplication(), 0, Json());
    QMRemoteNotificationParser::sharedRemoteNotificationParser()->handleRongYunLocalNotification(
        notification ? notification->info() : Json(), tabBarController);
}

void AppDelegate::clearBadgeNum(UIApplication& app) {
    app.applicationIconBadgeNumber = 0;
    LocalNotifications::cancelAllLocalNotifications();
}

void AppDelegate::applicationDidBecomeActive(UIApplication& app) {
    QMVideoTalkLog("applicationDidBecomeActive");
    clearBadgeNum(app);
    BVVideoTalkSDKManager::shareInstance()->application(app, 3, Json());
    startUsedTimer();
    setupLocalNotification();
}

void AppDelegate::applicationDidEnterBackground(UIApplication& app) {
    Arc_AcWakeup(0);
    QMVideoTalkLog("applicationDidEnterBackground");
    if (QMLoginManager::sharedManager().hasLogin()) {
        app.setKeepAliveTimeout(600, guarded(this, [](AppDelegate& a) { a.backgroundHandler(); }));
        BVVideoTalkSDKManager::shareInstance()->application(app, 1, Json());
        auto im = QMIMManager::shareManager();
        app.applicationIconBadgeNumber = im->getTotalUnreadCount() + BVChatCache::allNoForeignReadCount() -
                                         im->getBlockedGroupsUnReadMsgCount() + im->getPendingMsgCount();
    }
    stopUsedTimer();
}

void AppDelegate::backgroundHandler() { Log::info("keep-alive handler"); }

void AppDelegate::applicationWillEnterForeground(UIApplication& app) {
    Arc_AcWakeup(1);
    clearBadgeNum(app);
    BVVideoTalkSDKManager::shareInstance()->application(app, 2, Json());
}

void AppDelegate::applicationWillTerminate(UIApplication& app) {
    app.applicationIconBadgeNumber = 0;
    QMModelStore::cleanUp();
    QMVideoTalkLog("applicationWillTerminate");
    QMLogBufferManager::sharedManager()->uploadBufferedLog();
    stopUsedTimer();
}

void AppDelegate::startUsedTimer() {
    auto defaults = appDefaults();
    std::string version = appInfoText("CFBundleShortVersionString");
    Json saved = defaults->objectForKey("kAppUseTimeSavedVersion");
    if (isNull(saved) || stringValue(saved) != version) {
        defaults->setObject(Json(version), "kAppUseTimeSavedVersion");
        defaults->setInteger(0, "kQMLarkwellAppUseTime");
        defaults->setBool(false, "kAppUseTimeCommentTipDidShow");
        defaults->setBool(false, "kAppUseAlertIsShow");
        defaults->synchronize();
    }
    usedTimeInterval = static_cast<std::uint64_t>(std::max(0L, defaults->integerForKey("kQMLarkwellAppUseTime")));
    if (defaults->boolForKey("kAppUseTimeCommentTipDidShow") || defaults->boolForKey("kAppUseAlertIsShow")) return;
    if (!usedTimer) {
        usedTimer = NSTimer::scheduledTimer(1.0, true, guarded(this, [](AppDelegate& a, NSTimer&) { a.handleUsedTimer(); }),
                                            RunLoopMode::Common);
    }
    usedTimer->fire();
}

void AppDelegate::handleUsedTimer() {
    ++usedTimeInterval;
    if (usedTimeInterval <= 1800) return;
    stopUsedTimer();
    appDefaults()->setBool(true, "kAppUseAlertIsShow");
    appDefaults()->synchronize();
    NSNotificationCenter::defaultCenter().post(kAppUseTimeCommentTipDidShowNotification);
}

void AppDelegate::stopUsedTimer() {
    if (usedTimer && usedTimer->isValid()) usedTimer->invalidate();
    usedTimer.reset();
    appDefaults()->setInteger(static_cast<long>(usedTimeInterval), "kQMLarkwellAppUseTime");
    appDefaults()->synchronize();
}

void AppDelegate::setupLocalNotification() {
    for (const auto& scheduled : LocalNotifications::scheduledLocalNotifications()) {
        if (scheduled->alertBody == kReminderText) {
            LocalNotifications::cancelLocalNotification(scheduled);
            break;
        }
    }
    if (!appDefaults()->boolForKey(kUserClockInNotificationKey)) return;
    // Today at 20:00:00 in a Gregorian calendar fixed to UTC+8.
    constexpr double kEast8 = 8 * 3600;
    double local = Clock::now() + kEast8;
    double dayStart = std::floor(local / 86400.0) * 86400.0;
    auto reminder = std::make_shared<UILocalNotification>();
    reminder->fireDate = dayStart + 20 * 3600 - kEast8;
    reminder->repeatInterval = NSCalendarUnitDay;
    reminder->alertBody = kReminderText;
    reminder->applicationIconBadgeNumber = 1;
    reminder->soundName = UILocalNotificationDefaultSoundName;
    LocalNotifications::scheduleLocalNotification(reminder);
}
