#include "src/CommonLib/QMUserVideoTalkSDK/CallLibraryTestReset.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/screens/QMCommonViewControllerIds.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/TempDir.h"

#include "platform/core/Clock.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginScreen.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMNetworkSettings.h"
#include "src/net/QMRefreshTokenService.h"
#include "platform/sdk/SdkTestReset.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestResets.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The vendor stand-ins (IM server and client state, call kit, push, share, pay, ads) start every
// app test as a fresh install finds them: a test that cuts the IM network must not leave the
// next test of the program offline.
const bool vendorStandInsReset = TestResets::add("vendor stand-ins", [] { resetVendorStandInsForTests(); });
// The call library's process-wide state: facade, sign-in, call screen, incoming calls, texts.
const bool callLibraryReset = TestResets::add("call library", [] { resetCallLibraryForTests(); });
// How screens of one folder open those of another starts every test unregistered, as in a
// program of its own: a test registers the routes of the screens it opens (the app's start-up
// registers them all), and passes alone as it passes among the others.
const bool routesReset = TestResets::add("routes", [] {
    QMRouter::clear();
});
// The page addresses the login manager fetched belong to the test that fetched them.
const bool basicURLsReset = TestResets::add("page addresses", [] { QMLoginManager::sharedManager().clearBasicURLModel(); });

Json readJson(const std::string& path) {
    auto text = FileIO::readText(path);
    auto parsed = text ? parseJSON(*text) : std::nullopt;
    return parsed ? *parsed : Json::object();
}
void writeJson(const std::string& path, const Json& value) { FileIO::writeFileAtomically(path, value.dump(2)); }
}  // namespace

void ApiTest::SetUp() {
    AppTest::SetUp();
    if (HasFatalFailure()) return;
    bundle_ = home() + "/bundle";
    fs::create_directories(bundle_);
    // Every settings and text table of the app (the JSON files at the top of its resources).
    for (const auto& entry : fs::directory_iterator(NSBundle::builtInResourcesPath())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::error_code ec;
        fs::copy_file(entry.path(), bundle_ + "/" + entry.path().filename().string(), ec);
    }
    std::string host = "127.0.0.1:" + std::to_string(api().port());
    Json settings = readJson(bundle_ + "/QMNetworkSettings.json");
    for (const char* mode : {"test", "testHTTP"}) settings["apiHosts"][mode] = host;
    writeJson(bundle_ + "/QMNetworkSettings.json", settings);
    writeCertificate("clientTest", TestCertificates::sharedAuthority().certificateDer);
    // The rest of the app's resources too: a screen drawn by a test shows its icons and
    // placeholders and reads its string tables as the app does.
    copyAppImages();
    reloadBundle();
    QMAPIGenerate::sharedInstance()->setIsTestMode(true);
    // Single instances outlive a test when several run in one process.
    QMRefreshTokenService::shareService()->setRefreshing(false);
    // A name's path comes from the API dictionary alone (the host is cut off), so it is looked
    // up once while the dictionary stays as it is: tests ask for paths many times a request.
    resolved_ = std::make_shared<ResolvedPaths>();
    api().setKeyResolver([resolved = resolved_](const std::string& name) {
        {
            std::lock_guard<std::mutex> lock(resolved->mutex);
            if (auto it = resolved->paths.find(name); it != resolved->paths.end()) return it->second;
        }
        // A name the dictionary lacks has no path: the app could never send it, so a test that
        // routes or counts it has a typo (it would otherwise stand for "/" and match nothing sent).
        const auto dictionary = QMAPIGenerate::apiDictionary();
        if (!dictionary || !dictionary->is_object() || !dictionary->contains(name) || !(*dictionary)[name].is_object()) {
            ADD_FAILURE() << "the API dictionary has no API named \"" << name << "\"";
            return "/(no such API)/" + name;
        }
        std::string url = QMAPIGenerate::sharedInstance()->API(name).value_or("");
        auto start = url.find('/', url.find("://") + 3);
        std::string p = start == std::string::npos ? "/" : url.substr(start);
        if (!p.empty() && p.back() == '?') p.pop_back();
        if (p.empty()) p = "/";
        std::lock_guard<std::mutex> lock(resolved->mutex);
        resolved->paths[name] = p;
        return p;
    });
}

void ApiTest::TearDown() {
    NSNotificationCenter::defaultCenter().removeAllForTests();
    AppTest::TearDown();
}

// The main bundle keeps its Info dictionary and settings while its path stays the same, so a
// changed file is picked up by pointing the bundle away and back.
void ApiTest::reloadBundle() {
    NSBundle::setMainBundlePath(home() + "/elsewhere");
    NSBundle::mainBundle();
    NSBundle::setMainBundlePath(bundle_);
    NSBundle::mainBundle();
}

void ApiTest::setInfo(const std::string& key, const Json& value) {
    Json info = readJson(bundle_ + "/Info.json");
    info[key] = value;
    writeJson(bundle_ + "/Info.json", info);
    reloadBundle();
}

void ApiTest::setSetting(const std::string& key, const Json& value) {
    Json settings = readJson(bundle_ + "/QMNetworkSettings.json");
    settings[key] = value;
    writeJson(bundle_ + "/QMNetworkSettings.json", settings);
    reloadBundle();
}

void ApiTest::setHost(const std::string& mode, const std::string& host) {
    Json hosts = readJson(bundle_ + "/QMNetworkSettings.json")["apiHosts"];
    hosts[mode] = host;
    setSetting("apiHosts", hosts);
}

void ApiTest::writeCertificate(const std::string& name, const Bytes& der) {
    std::string file = bundle_ + "/" + name + ".cer";
    if (der.empty()) {
        std::error_code ec;
        fs::remove(file, ec);
    } else {
        FileIO::writeFileAtomically(file, der);
    }
}

void ApiTest::copyAppImages() {
    // One copy per process, linked from each test's bundle: copying the few hundred pictures
    // for every test cost more than many a test itself. The app's own files stay untouched.
    // Everything but the JSON files (which each test's bundle copies, as tests rewrite them):
    // the "images" folder, the share panel's bundle, the pictures at the top of the resources,
    // the string tables (the picker's, the call kit's, the .lproj folders), plists and sounds.
    static const TempDir shared("larkwell-resources");
    static const std::vector<std::string> resources = [] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(NSBundle::builtInResourcesPath())) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && entry.path().extension() == ".json") continue;
            std::error_code ec;
            fs::copy(entry.path(), shared.file(name), fs::copy_options::recursive, ec);
            if (!ec) names.push_back(name);
        }
        return names;
    }();
    for (const auto& name : resources) {
        std::error_code ec;
        if (fs::is_directory(shared.file(name))) fs::create_directory_symlink(shared.file(name), bundle_ + "/" + name, ec);
        else fs::create_symlink(shared.file(name), bundle_ + "/" + name, ec);
    }
}

void ApiTest::copyAppResource(const std::string& fileName) {
    // A file of its own, not the shared copy the bundle links to.
    std::error_code ec;
    fs::remove(bundle_ + "/" + fileName, ec);
    fs::copy_file(NSBundle::builtInResourcesPath() + "/" + fileName, bundle_ + "/" + fileName, fs::copy_options::overwrite_existing, ec);
}

void ApiTest::writeApiDictionary(const std::string& text) {
    FileIO::writeFileAtomically(bundle_ + "/QMLarkwellConfig.json", text);
    if (resolved_) {
        std::lock_guard<std::mutex> lock(resolved_->mutex);
        resolved_->paths.clear();
    }
}

void ApiTest::logIn(const std::string& uid, double expiresIn) {
    QMLoginUser::setUserID(uid);
    QMLoginUser::setCommonUId("77");
    QMLoginUser::setAuthToken("token-" + uid);
    QMLoginUser::setRefreshToken("refresh-" + uid);
    QMLoginUser::setAuthTokenExpire(static_cast<long long>(Clock::now() + expiresIn));
}

std::string ApiTest::path(const std::string& name) const {
    return const_cast<ApiTest*>(this)->api().pathFor(name);
}

std::string ApiTest::signingKey() const { return QMNetworkSettings::apiSigningKey(); }

namespace {
// The login screen as far as the feature screens see it: a screen on the stack.
class ApiTestLoginScreen : public QMCommonViewController, public QMLoginScreen {
public:
    std::shared_ptr<UIViewController> loginViewController() override { return self<UIViewController>(); }
    void viewDidLoad() override {
        QMCommonViewController::viewDidLoad();
        setTitle("登录");
    }
    void setShowCancelButton(bool) override {}
    void setLoginTip(const std::optional<std::string>&) override {}
    void setLoginSuccessBlock(std::function<void()>) override {}
    void setLoginFailureBlock(std::function<void(const std::optional<std::string>&)>) override {}
    void setLoginCancelBlock(std::function<void()>) override {}
    void startProgressHUDWithText(const std::string& text) override { QMCommonViewController::startProgressHUDWithText(text); }
    void stopProgressHUD() override { QMCommonViewController::stopProgressHUD(); }
    void showHUDHintWithText(const std::string& text) override { QMCommonViewController::showHUDHintWithText(text); }
    void showHUDErrorMessage(const std::string& text) override { QMCommonViewController::showHUDErrorMessage(text); }
};
}  // namespace

std::shared_ptr<QMLoadingView> ScreenTest::shownLoading(const std::shared_ptr<UIViewController>& screen) {
    for (const auto& loading : driver().findAll(QMLoadingViewIds::loading, screen->view()))
        if (!loading->isHidden()) return loading;
    return nullptr;
}

long ScreenTest::shownLoadingStatus(const std::shared_ptr<UIViewController>& screen) {
    const auto loading = shownLoading(screen);
    return loading ? loading->status : 0;
}

std::shared_ptr<ProgressHUD> ScreenTest::shownBusyHUD(const std::shared_ptr<UIViewController>& screen) {
    const auto all = driver().findAll(QMCommonViewControllerIds::busyHUD, screen->view());
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isShowing()) return *it;
    return nullptr;
}

void ScreenTest::SetUp() {
    BasicScreenTest<ApiTest>::SetUp();
    if (HasFatalFailure()) return;
    QMLocalization::loadLanguageFiles();
    QMLoginManager::sharedManager().setLoginScreenFactory([this] {
        ++loginScreens_;
        return std::static_pointer_cast<QMLoginScreen>(std::make_shared<ApiTestLoginScreen>());
    });
}

void ScreenTest::TearDown() {
    QMLoginManager::sharedManager().setLoginScreenFactory(nullptr);
    BasicScreenTest<ApiTest>::TearDown();
}
