#pragma once
// App tests against the fake API server: the fake API server over HTTPS with a certificate made for
// the run, and a bundle of its own (the app's resources: its JSON settings and tables copied,
// every other resource linked) whose test-mode host is that server and whose "clientTest"
// certificate pins the server's authority.
#include "platform/core/Json.h"
#include "tests/support/AppTest.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

class ApiTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTPS; }

    // The bundle folder of the test; files written here are resources of the main bundle.
    const std::string& bundlePath() const { return bundle_; }
    // Rewrites one member of the bundle's Info.json or settings file.
    void setInfo(const std::string& key, const Json& value);
    void setSetting(const std::string& key, const Json& value);
    void setHost(const std::string& mode, const std::string& host);
    // Writes a pinned certificate resource ("<name>.cer"); an empty DER removes it.
    void writeCertificate(const std::string& name, const Bytes& der);
    // Puts the app's resources other than its JSON files (pictures, sounds, plists, string
    // tables, text files) into the bundle, so screens look and read as in the app (done for
    // every test; calling it again changes nothing). They are a copy shared by the tests of the
    // process: a test changes none of them.
    void copyAppImages();
    // Copies one resource file of the app into the bundle ("ProvincesAndCities.plist", say).
    void copyAppResource(const std::string& fileName);
    // Replaces the API dictionary resource (text as given, so broken JSON can be tried).
    void writeApiDictionary(const std::string& text);

    // Stores a logged-in user: id, common id, token with an expiry `expiresIn` seconds ahead,
    // and a refresh token.
    void logIn(const std::string& uid = "1001", double expiresIn = 30 * 86400.0);

    // The path of a named API on the fake server.
    std::string path(const std::string& api) const;

    std::string signingKey() const;

private:
    void reloadBundle();
    std::string bundle_;
    // The paths of API names looked up so far in this test's API dictionary.
    struct ResolvedPaths {
        std::mutex mutex;
        std::map<std::string, std::string> paths;
    };
    std::shared_ptr<ResolvedPaths> resolved_;
};

// ScreenTest (the app's screen fixture, see tests/support/ui/ScreenTest.h): ApiTest with the
// key window, navigation stack and driver of the screen tests, the text tables loaded, and a
// stand-in login screen (a plain screen titled "登录") that the login manager pushes wherever a
// screen asks for the login.
#include "tests/support/ui/ScreenHarness.h"

class ProgressHUD;
class QMLoadingView;
class UIViewController;

class ScreenTest : public BasicScreenTest<ApiTest> {
protected:
    void SetUp() override;
    void TearDown() override;
    // The stand-in login screens made so far.
    std::size_t loginScreensShown() const { return loginScreens_; }
    // The loading layer over the screen's content while it shows (once hidden it leaves the
    // screen's view); null otherwise.
    std::shared_ptr<QMLoadingView> shownLoading(const std::shared_ptr<UIViewController>& screen);
    // The state (loading, failed, empty) of the loading layer that shows; 0 while none shows.
    long shownLoadingStatus(const std::shared_ptr<UIViewController>& screen);
    // The topmost busy HUD of the screen while it shows (from its show until a hide starts);
    // null otherwise. Hints are not busy HUDs.
    std::shared_ptr<ProgressHUD> shownBusyHUD(const std::shared_ptr<UIViewController>& screen);

private:
    std::size_t loginScreens_ = 0;
};
