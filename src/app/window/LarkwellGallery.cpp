#include "src/app/window/LarkwellGallery.h"

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewInspection.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/graphics/UIImage.h"
#include "src/app/AppDelegate.h"
#include "src/foundation/controls/QMFunctionGuideView.h"
#include "src/app/QMShellScreens.h"
#include "src/app/QMTabBarController.h"
#include "src/app/window/LarkwellRequestRecord.h"
#include "src/app/window/LarkwellWindow.h"
#include "src/foundation/controls/TitleSegmentedControl.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/home/QMHomeMainViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMEndpoint.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/api/QMNetEndpoints.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using SteadyClock = std::chrono::steady_clock;

// The sample user the gallery logs in as, unless LARKWELL_TOUR_USER names another as
// "mobile:password".
void galleryUser(std::string* mobile, std::string* password) {
    *mobile = "13800000001";
    *password = "larkwell1";
    if (const char* env = std::getenv("LARKWELL_TOUR_USER"); env && *env) {
        std::string text = env;
        auto colon = text.find(':');
        if (colon != std::string::npos) {
            *mobile = text.substr(0, colon);
            *password = text.substr(colon + 1);
        }
    }
}

// Serves the run loop until no request waits for its answer (the screen's data, then its
// pictures) for a moment, at least `least` and at most `most` seconds.
void settle(double least, double most) {
    const auto start = SteadyClock::now();
    auto quietSince = start;
    for (;;) {
        RunLoop::main().runOnce(0.02);
        const auto now = SteadyClock::now();
        if (HTTPClient::shared().pendingCompletions() > 0) quietSince = now;
        const double elapsed = std::chrono::duration<double>(now - start).count();
        const double quiet = std::chrono::duration<double>(now - quietSince).count();
        if ((elapsed >= least && quiet >= 0.15) || elapsed >= most) return;
    }
}

bool waitFor(const std::function<bool()>& done, double seconds) { return RunLoop::main().runUntil(done, seconds); }

// Launches the app, passes the guide and logs in; the reason when it could not.
std::string launchAndLogIn(int phoneWidth, UIDriver& driver) {
    int w = 0, h = 0;
    LarkwellWindow::phoneScreenSize(phoneWidth, &w, &h);
    UIScreen::setMainScreenSize({CGFloat(w), CGFloat(h)}, 2);
    if (!UIApplicationLaunch("AppDelegate")) return "the app did not launch";
    auto skip = [&] { return driver.find([](const UIView& v) { return v.accessibilityLabel == "skip"; }); };
    if (!waitFor([&] { return skip() != nullptr; }, 20)) return "the guide did not show";
    settle(0.5, 2);
    if (!waitFor([&] { return driver.tap(skip()); }, 8)) return "the guide's skip button could not be tapped";
    auto app = AppDelegate::shared();
    if (!waitFor([&] { return app && app->tabBarController && app->window()->rootViewController() == app->tabBarController; },
                 20))
        return "the tab bar did not show";
    // The log-in as the log-in screen sends it, on its endpoint.
    std::string mobile, password;
    galleryUser(&mobile, &password);
    bool done = false;
    bool accepted = false;
    Json data;
    QMNetEndpoints::userLogin.send(QMNetEndpoints::LoginParams{mobile, Crypto::md5Hex(password, false)},
                                   [&](const QMReply<QMRawData>& reply) {
                                       accepted = reply.ok();
                                       data = reply.json();
                                       done = true;
                                   });
    if (!waitFor([&] { return done; }, 30) || !accepted) return "the log-in as " + mobile + " was refused";
    QMLoginManager::sharedManager().updateUserInfo(data);
    if (!QMLoginUser::authToken()) return "the log-in as " + mobile + " gave no token";
    // What a log-in through the log-in screen then does in the app: the tabs' screens, loaded
    // before it, show the user who logged in.
    app->loginSuccess();
    settle(1, 10);
    return {};
}

// The phone's camera roll holds the sample photos of the demo server, as a person's phone holds
// photos: the picture pickers show them.
void fillCameraRoll() {
    auto library = std::make_shared<ALAssetsLibrary>();
    for (const char* key : {"photos/1.png", "photos/2.png", "photos/3.png"}) {
        struct Saved {
            bool done = false;
        };
        auto saved = std::make_shared<Saved>();
        HTTPClient::shared().dataTask(HTTPRequest::GET(LarkwellGallery::sampleAddress(std::string("/files/") + key)),
                                      [library, saved](const HTTPResponse& response, const std::optional<NSError>& error) {
                                          if (error || !response.isSuccessStatus()) {
                                              saved->done = true;
                                              return;
                                          }
                                          library->writeImageDataToSavedPhotosAlbum(
                                              response.data, [saved](const std::string&, const std::optional<NSError>&) { saved->done = true; });
                                      });
        waitFor([&] { return saved->done; }, 10);
    }
}

// Closes whatever the last screen left: presented screens, pushed screens, the tab selection.
void backToRoot(UIDriver& driver) {
    auto app = AppDelegate::shared();
    if (!app || !app->tabBarController) return;
    // A first-use coach mark the last screen put over the window is tapped away, as a person
    // taps through it.
    for (int i = 0; i < 4; ++i) {
        auto guide = driver.find([](const UIView& v) { return dynamic_cast<const QMFunctionGuideView*>(&v) != nullptr; });
        if (!guide || !driver.tap(guide)) break;
        RunLoop::main().runOnce(0.01);
    }
    for (int i = 0; i < 5; ++i) {
        auto key = UIApplication::sharedApplication().keyWindow();
        auto root = key ? key->rootViewController() : nullptr;
        if (!root) break;
        std::shared_ptr<UIViewController> presented = root->presentedViewController();
        if (!presented) break;
        root->dismissViewControllerAnimated(false);
        RunLoop::main().runOnce(0.01);
    }
    // An alert the last screen left open would stand over the next one.
    for (const auto& alert : UIAlertView::visibleAlertViews())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex >= 0 ? alert->cancelButtonIndex : 0, false);
    QMRouter::to<QMAppRoutes>()->returnToFirstTab();
    // The home tab back on its first page, as the app opens it.
    if (auto nav = std::dynamic_pointer_cast<UINavigationController>(app->tabBarController->selectedViewController());
        nav && !nav->viewControllers().empty()) {
        auto home = std::dynamic_pointer_cast<QMHomeMainViewController>(nav->viewControllers().front());
        if (home && home->pageViewController && home->selectedIndex() != 0) home->changedFromIndex(0);
    }
    RunLoop::main().runOnce(0.01);
}

// Whether the app shows `screen` with the tab bar: the tabs' own roots, the one screen a row
// opens keeping it, and the older groups home. Every other screen the app opens hides the bar.
bool showsTabBar(const std::shared_ptr<UIViewController>& screen) {
    if (QMShellScreens::keepsTabBar(screen)) return true;
    // The older groups home, made as a tab's container (it shows the tab bar once it has
    // appeared), though no tab holds it now.
    if (screen->className() == std::string("QMGroupMainViewController")) return true;
    auto app = AppDelegate::shared();
    if (!app || !app->tabBarController) return false;
    for (const auto& tab : app->tabBarController->viewControllers()) {
        auto nav = std::dynamic_pointer_cast<UINavigationController>(tab);
        if (!nav || nav->viewControllers().empty()) continue;
        const UIViewController& first = *nav->viewControllers().front();
        const UIViewController& shown = *screen;
        if (typeid(first) == typeid(shown)) return true;
    }
    return false;
}

// The screens the app shows as the whole window (the first-launch guide, the launch advert, the
// course filter sheet over its list, a talent's feed page) rather than on a navigation stack.
bool isWholeScreen(const std::string& className) {
    return className == "QMIntroduceViewController" || className == "QMFullScreenAdvertViewController" ||
           className == "QMHomeMoreFilterViewController" || className == "QMTalentFeedWebViewController";
}

// A text that may hold line breaks, written escaped on one line.
std::string oneLine(std::string text) {
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\n");
    return text;
}

// The app's default head pictures (a person's, a group's), which belong only where a head does.
const std::vector<std::string> kDefaultAvatars = {"default_avatar", "group_default_avatar"};

// What a person would see amiss on the screen as drawn: pictures and texts the app asked for
// and does not have, text cut or cut short, views beyond the screen's edges, red dots over
// text, pictures lost in their background, transparent bars over nothing, tab bars where the
// screen has none, views laid over text, text cut beside free room, placeholders cut, default
// head pictures where icons belong, and icons too faint on their ground. One line each.
std::vector<std::string> faultsOnScreen() {
    std::vector<std::string> out;
    for (const auto& name : UIImage::missingNames()) out.push_back("missing image: " + name);
    for (const auto& key : QMLocalization::missingKeys()) out.push_back("text key without its text: " + key);
    for (const auto& finding : ViewInspection::cutTexts()) out.push_back(oneLine(finding.describe()));
    for (const auto& finding : ViewInspection::viewsOutsideTheScreen()) out.push_back(oneLine(finding.describe()));
    for (const auto& finding : ViewInspection::textsCutShort()) out.push_back(oneLine(finding.describe()));
    // Tab strips draw their titles themselves.
    const ViewInspection::DrawnTexts stripTitles = [](const UIView& view) {
        std::vector<std::pair<std::string, CGRect>> out;
        if (auto strip = dynamic_cast<const TitleSegmentedControl*>(&view))
            for (NSInteger i = 0; i < strip->numberOfSegments() && std::size_t(i) < strip->sectionTitles().size(); ++i)
                out.emplace_back(strip->sectionTitles()[std::size_t(i)], strip->frameForTitle(i));
        return out;
    };
    for (const auto& finding : ViewInspection::dotsOverText(stripTitles)) out.push_back(oneLine(finding.describe()));
    for (const auto& finding : ViewInspection::imagesLostInTheirBackground()) out.push_back(oneLine(finding.describe()));
    for (const auto& finding : ViewInspection::transparentBarsOverNothing()) out.push_back(oneLine(finding.describe()));
    for (const auto& finding : ViewInspection::tabBarsAmiss()) out.push_back(oneLine(finding.describe()));
    for (const auto& finding : ViewInspection::textsUnderOverlays()) out.push_back(oneLine(finding.describe()));
    for (const auto& finding : ViewInspection::textsCutWithRoomBeside()) out.push_back(oneLine(finding.describe()));
    for (const auto& finding : ViewInspection::placeholdersCut()) out.push_back(oneLine(finding.describe()));
    for (const auto& finding : ViewInspection::defaultAvatarsOutOfPlace(kDefaultAvatars)) out.push_back(oneLine(finding.describe()));
    for (const auto& finding : ViewInspection::iconsOfLowContrast()) out.push_back(oneLine(finding.describe()));
    return out;
}

// The controls of each drawn screen, one "<class>\t<kind>\t<look>\t<view>" a line, are
// gathered in controls.txt; once every screen of the width is drawn, the ones drawn unlike
// the look most screens give their kind are faults of their screens.
// The app's back buttons show its back pictures, whose names hold the word "back"
// ("common_back_gray"); a close cross or a menu in the same place is no back arrow.
bool isBackButton(const UIButton& button) {
    for (const auto& picture : {button.currentImage(), button.currentBackgroundImage()}) {
        if (!picture) continue;
        const std::string name = "_" + picture->name() + "_";
        if (name.find("_back_") != std::string::npos) return true;
    }
    return false;
}

void appendControlLooks(std::ofstream& controls, const std::string& screen) {
    for (const auto& control : ViewInspection::controlLooks(isBackButton))
        controls << screen << '\t' << control.kind << '\t' << control.look << '\t' << oneLine(control.view) << '\n';
    controls.flush();
}

void appendControlsDrawnApart(const fs::path& out, std::ofstream& faults) {
    std::vector<std::pair<std::string, ViewInspection::ControlLook>> looks;
    std::ifstream controls((out / "controls.txt").string());
    for (std::string line; std::getline(controls, line);) {
        std::vector<std::string> fields;
        for (std::size_t start = 0;;) {
            const auto tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (fields.size() == 4) looks.push_back({fields[0], {fields[1], fields[2], fields[3]}});
    }
    for (const auto& [screen, finding] : ViewInspection::controlsDrawnApart(looks))
        faults << screen << '\t' << finding.check << ": " << finding.view << '\n';
    faults.flush();
}

// Whether a pop-up activity stands over the window (its close button can be seen).
bool popUpActivityShown(UIDriver& driver) {
    auto close = driver.find([](const UIView& v) { return v.accessibilityLabel == "close"; });
    return close && driver.isVisible(close);
}

void clearFaults() {
    UIImage::clearMissingNames();
    QMLocalization::clearMissingKeys();
}

// Shows the root of tab `index` (from the first tab) as a user reaches it: a tap on the tab's
// item in the tab bar, which the tab bar's delegate hears as it hears a finger. The reason when
// the tab did not open on its root of class `className`.
std::string openTab(int index, const std::string& className, UIDriver& driver) {
    auto app = AppDelegate::shared();
    auto tabs = app ? app->tabBarController : nullptr;
    if (!tabs || index < 0 || std::size_t(index) >= tabs->viewControllers().size()) return "failed: there is no such tab";
    if (tabs->selectedIndex() != std::size_t(index)) {
        LarkwellGallery::closePopUpActivity(driver);
        auto bar = tabs->tabBar();
        const CGRect frame = bar->convertRect(bar->bounds(), nullptr);
        // The items are centred as a group.
        const double count = double(tabs->viewControllers().size());
        const double width = bar->itemWidth > 0 ? bar->itemWidth : frame.size.width / count;
        const double spacing = bar->itemWidth > 0 ? bar->itemSpacing : 0;
        const double group = count * width + (count - 1) * spacing;
        const double x = frame.origin.x + (frame.size.width - group) / 2 + index * (width + spacing) + width / 2;
        driver.tapAt({x, frame.origin.y + frame.size.height * 0.6});
        if (!waitFor([&] { return tabs->selectedIndex() == std::size_t(index); }, 5)) return "failed: its tab did not open";
    }
    auto nav = std::dynamic_pointer_cast<UINavigationController>(tabs->selectedViewController());
    if (!nav || nav->viewControllers().size() != 1) return "failed: its tab does not show its root alone";
    if (!className.empty() && nav->viewControllers().front()->className() != className)
        return std::string("failed: its tab's root is ") + nav->viewControllers().front()->className();
    return {};
}

// The screen of class `className` the window shows: on top of the selected tab's stack, one it
// presents, or one it shows inside itself (a page, a pop-up, a search laid over it); a screen
// presented from one on a tab's stack is presented by the tab bar, over the whole window.
std::shared_ptr<UIViewController> shownScreen(const std::string& className) {
    std::function<std::shared_ptr<UIViewController>(const std::shared_ptr<UIViewController>&)> find =
        [&](const std::shared_ptr<UIViewController>& vc) -> std::shared_ptr<UIViewController> {
        if (!vc) return nullptr;
        if (vc->className() == className) return vc;
        if (auto stack = std::dynamic_pointer_cast<UINavigationController>(vc))
            return stack->viewControllers().empty() ? nullptr : find(stack->viewControllers().back());
        for (const auto& child : vc->childViewControllers())
            if (auto found = find(child)) return found;
        return find(vc->presentedViewController());
    };
    auto app = AppDelegate::shared();
    if (!app || !app->tabBarController) return nullptr;
    if (auto found = find(app->tabBarController->selectedViewController())) return found;
    return find(app->tabBarController->presentedViewController());
}

// The texts on `screen`'s views (on the whole window when there is none), not the ones of the
// screens under it.
std::vector<std::string> textsOf(const std::shared_ptr<UIViewController>& screen, UIDriver& driver) {
    if (!screen || !screen->isViewLoaded()) return driver.visibleTexts();
    const std::shared_ptr<const UIView> root = screen->view();
    std::vector<std::string> out;
    for (const auto& view : driver.findAll([&](const UIView& v) { return v.isDescendantOfView(root) && !UIDriver::textOf(v).empty(); }))
        out.push_back(UIDriver::textOf(*view));
    return out;
}

// The class of the screen that shows `screen`.
const std::string& shownClass(const LarkwellGallery::Screen& screen) { return screen.shownAs.empty() ? screen.className : screen.shownAs; }

std::string signalText(int status) {
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "exit code " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

namespace LarkwellGallery {

bool closePopUpActivity(UIDriver& driver) {
    auto close = driver.find([](const UIView& v) { return v.accessibilityLabel == "close"; });
    if (!close || !driver.isVisible(close) || !driver.tap(close)) return false;
    RunLoop::main().runOnce(0.01);
    return true;
}

std::string sampleAddress(const std::string& path) {
    const std::string api = QMAPIGenerate::sharedInstance()->API(QMNetEndpoints::userLogin.route.apiName).value_or("");
    const auto scheme = api.find("://");
    const auto end = scheme == std::string::npos ? std::string::npos : api.find('/', scheme + 3);
    return (end == std::string::npos ? api : api.substr(0, end)) + path;
}

int runWidth(const std::string& folder, int phoneWidth, std::size_t from) {
    const fs::path out = fs::path(folder) / std::to_string(phoneWidth);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "gallery: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 2;
    }
    if (from == 0) {
        for (const auto& entry : fs::directory_iterator(out, ec))
            if (entry.path().extension() == ".png") fs::remove(entry.path(), ec);
        fs::remove(out / "screens.txt", ec);
        fs::remove(out / "faults.txt", ec);
        fs::remove(out / "texts.txt", ec);
        fs::remove(out / "controls.txt", ec);
        fs::remove(out / "requests.txt", ec);
    }
    // A fresh phone for each process: its own data folder inside the gallery's.
    const fs::path home = out / "phone";
    fs::remove_all(home, ec);
    fs::create_directories(home, ec);
    Sandbox::setHome(home.string());
    auto log = std::make_shared<std::ofstream>((out / "app.log").string(), std::ios::app);
    auto logMutex = std::make_shared<std::mutex>();
    Log::setSink([log, logMutex](LogLevel, const std::string& line) {
        std::lock_guard<std::mutex> lock(*logMutex);
        *log << line << '\n';
        log->flush();
    });
    std::ofstream screens((out / "screens.txt").string(), std::ios::app);
    std::ofstream faults((out / "faults.txt").string(), std::ios::app);
    std::ofstream texts((out / "texts.txt").string(), std::ios::app);
    std::ofstream controls((out / "controls.txt").string(), std::ios::app);
    LarkwellRequestRecord::start((out / "requests.txt").string());
    LarkwellRequestRecord::section(from == 0 ? "(launch and log-in)" : "(launch and log-in again)");
    UIDriver driver;
    clearFaults();
    if (auto reason = launchAndLogIn(phoneWidth, driver); !reason.empty()) {
        std::printf("gallery: %d: %s\n", phoneWidth, reason.c_str());
        std::fflush(stdout);
        return 1;
    }
    LarkwellRequestRecord::section("(camera roll)");
    fillCameraRoll();
    // What the launch and log-in asked for and lacked belongs to no screen of the registry.
    if (from == 0) {
        for (const auto& name : UIImage::missingNames()) faults << "(launch)\tmissing image: " << name << '\n';
        for (const auto& key : QMLocalization::missingKeys()) faults << "(launch)\ttext key without its text: " << key << '\n';
        faults.flush();
    }
    LarkwellRequestRecord::section("(first steps)");
    firstSteps(driver);
    const auto& screensToOpen = registry();
    // The teachers' conversation, for the screens ahead that show it.
    if (std::any_of(screensToOpen.begin() + long(std::min(from, screensToOpen.size())), screensToOpen.end(),
                    [](const Screen& screen) { return showsTeacherChat(screen.className); })) {
        LarkwellRequestRecord::section("(the teacher road)");
        const std::string failed = teacherSteps((out / "teacher").string());
        std::printf("gallery: %d: the teacher road %s\n", phoneWidth, failed.empty() ? "walked" : ("failed: " + failed).c_str());
        std::fflush(stdout);
    }
    // The studio's work, for the screens ahead that show it (a restarted process has a fresh
    // phone, which holds none).
    if (std::any_of(screensToOpen.begin() + long(std::min(from, screensToOpen.size())), screensToOpen.end(),
                    [](const Screen& screen) { return showsStudioWork(screen.className); })) {
        const auto started = SteadyClock::now();
        LarkwellRequestRecord::section("(the studio road)");
        const std::string failed = studioSteps((out / "studio").string());
        std::printf("gallery: %d: the studio road %s (%.0f s)\n", phoneWidth, failed.empty() ? "walked" : ("failed: " + failed).c_str(),
                    std::chrono::duration<double>(SteadyClock::now() - started).count());
        std::fflush(stdout);
    }
    for (std::size_t i = from; i < screensToOpen.size(); ++i) {
        const Screen& screen = screensToOpen[i];
        {
            std::ofstream progress((out / "progress").string(), std::ios::trunc);
            progress << i << '\n';
        }
        std::string result;
        LarkwellRequestRecord::section(screen.className);
        if (!screen.make && screen.tab < 0) {
            result = "not standalone: " + screen.notStandalone;
        } else {
            backToRoot(driver);
            clearFaults();
            auto controller = screen.make ? screen.make() : nullptr;
            auto app = AppDelegate::shared();
            if (screen.tab >= 0) {
                // A screen shown inside its tab's root (a page of the home tab): the root opens,
                // then the person's tap shows the page.
                result = openTab(screen.tab, screen.open ? std::string() : screen.className, driver);
                // A tab's root is drawn from its top, where a person brings a list an earlier
                // screen's row left scrolled with a tap on the status bar.
                if (result.empty() && !screen.open) driver.tapStatusBar();
                if (result.empty() && screen.open && app && app->tabBarController)
                    if (auto nav = std::dynamic_pointer_cast<UINavigationController>(app->tabBarController->selectedViewController()))
                        controller = nav->viewControllers().front();
            } else if (controller) {
                auto nav = QMRouter::to<QMAppRoutes>()->selectedTabNavigationController();
                if (!nav) {
                    result = "failed: no navigation stack to open it on";
                } else if ((isWholeScreen(screen.className) || std::dynamic_pointer_cast<UINavigationController>(controller)) &&
                           app && app->tabBarController) {
                    // Shown over everything, as the app shows it: a whole-screen page with no
                    // navigation bar, or a screen with a navigation stack of its own (a picker).
                    app->tabBarController->presentViewController(controller, false);
                } else {
                    controller->hidesBottomBarWhenPushed = !showsTabBar(controller);
                    nav->pushViewController(controller, false);
                }
            }
            // A screen reached from another: that one loads, then the person's tap opens it.
            if (result.empty() && controller && screen.open) {
                settle(0.3, 8);
                screen.open(*controller, driver);
                auto nav = QMRouter::to<QMAppRoutes>()->selectedTabNavigationController();
                if (!waitFor([&] { return shownScreen(shownClass(screen)) != nullptr; }, 8))
                    result = std::string("failed: ") + controller->className() + " did not open it";
                // A push the tap started ends before the picture: its bar as the screen has it.
                waitFor([&] { return !nav || !nav->isTransitioning(); }, 3);
            }
            // (A maker that gives no screen stands for the root itself, drawn as it is.)
            if (result.empty()) {
                settle(0.15, 6);
                // A pop-up activity that came over the screen while it loaded is closed with its
                // close button, as a person closes it before looking at the screen; the pop-up's
                // own picture keeps it.
                if (screen.className != "QMPopActivityViewController" && LarkwellGallery::closePopUpActivity(driver)) settle(0.15, 2);
                UIWindow::layoutAllWindows();
                const std::string path = (out / (screen.className + ".png")).string();
                result = ViewRenderer::renderScreenPNG(path, 2) ? "drawn" : "failed: the picture could not be written";
                for (const auto& fault : faultsOnScreen()) faults << screen.className << '\t' << fault << '\n';
                appendControlLooks(controls, screen.className);
                if (screen.className != "QMPopActivityViewController" && popUpActivityShown(driver))
                    faults << screen.className << "\ta pop-up activity hides the screen\n";
                faults.flush();
                for (const auto& text : textsOf(shownScreen(shownClass(screen)), driver)) texts << screen.className << '\t' << oneLine(text) << '\n';
                texts.flush();
            }
            (void)app;
        }
        screens << screen.className << '\t' << result << '\n';
        screens.flush();
        std::printf("gallery: %d: %s %s\n", phoneWidth, screen.className.c_str(), result.c_str());
        std::fflush(stdout);
    }
    appendControlsDrawnApart(out, faults);
    LarkwellRequestRecord::flush();
    fs::remove(out / "progress", ec);
    return 0;
}

int run(const std::string& program, const std::string& folder, const std::vector<int>& widths) {
    int failures = 0;
    for (int width : widths) {
        const fs::path out = fs::path(folder) / std::to_string(width);
        std::size_t from = 0;
        for (;;) {
            const std::string widthText = std::to_string(width), fromText = std::to_string(from);
            std::vector<std::string> args = {program, "--gallery", folder, "--phone", widthText, "--from", fromText};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
                std::fprintf(stderr, "gallery: cannot start %s\n", program.c_str());
                return 2;
            }
            int status = 0;
            waitpid(pid, &status, 0);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) break;
            // The screen it was opening ended it: listed as failed, the rest in a new process.
            std::size_t at = registry().size();
            std::ifstream progress((out / "progress").string());
            if (!(progress >> at) || at >= registry().size()) {
                std::printf("gallery: %d: the app ended before any screen (%s)\n", width, signalText(status).c_str());
                ++failures;
                break;
            }
            const std::string line = registry()[at].className + "\tfailed: it ended the app (" + signalText(status) + ")";
            std::ofstream((out / "screens.txt").string(), std::ios::app) << line << '\n';
            std::printf("gallery: %d: %s\n", width, line.c_str());
            std::fflush(stdout);
            from = at + 1;
            if (from >= registry().size()) break;
        }
        // The summary of the width.
        std::ifstream screens((out / "screens.txt").string());
        int drawn = 0, listed = 0, failed = 0;
        for (std::string line; std::getline(screens, line);) {
            if (line.find("\tdrawn") != std::string::npos) ++drawn;
            else if (line.find("\tnot standalone") != std::string::npos) ++listed;
            else ++failed;
        }
        failures += failed;
        std::printf("gallery: %d points: %d screens drawn, %d not opened on their own, %d failed; in %s\n", width, drawn,
                    listed, failed, out.c_str());
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}

}  // namespace LarkwellGallery
