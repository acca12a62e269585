#pragma once
// What the teachers' screen tests share: a logged-in learner against the fake API server, the
// app's pictures, the analytics recorder, the share apps installed, and the teachers' screens
// presented in their own navigation stack as the call driver presents them.
#include "platform/core/Json.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/app/QMNavigationController.h"
#include "src/foundation/share/QMCommonShare.h"
#include "tests/support/app/ApiTest.h"

#include <algorithm>
#include <string>
#include <vector>

// The shell hands every opened URL to the share facade.
class TeachersAppDelegate : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        return QMCommonShare::handleOpenURL(url);
    }
};

class TeachersScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        logIn();
        copyAppImages();
        // The call library answers for this application once its kit has signed in.
        BVJusTalkConfigHandler::GetJustalkAppKeyWithProjectType(2);
        MobClick::startWithAppkey("teachers", MobClick::REALTIME, "test");
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        NSUserDefaults::standardUserDefaults()->setObject(Json(true), "kQMAppNotReviewStatusKey");
        QMCommonShare::resetForTests();
        VendorAppTestHandle::reset();
        appDelegate = std::make_shared<TeachersAppDelegate>();
        UIApplication::sharedApplication().setDelegate(appDelegate);
        for (auto a : {VendorAppTestHandle::App::WeChat, VendorAppTestHandle::App::QQ, VendorAppTestHandle::App::Weibo})
            VendorAppTestHandle::install(a);
        auto share = QMCommonShare::sharedInstance();
        share->setAppkey("wx0123456789abcdef", 1);
        share->setAppkey("1234567890", 2);
        share->setAppkey("1105000000", 3);
    }
    void TearDown() override {
        QMCommonShare::resetForTests();
        ScreenTest::TearDown();
    }
    // Presents the screen as the root of a new navigation stack, as the call driver does.
    template <class T> std::shared_ptr<QMNavigationController> presentInStack(const std::shared_ptr<T>& screen) {
        auto stack = QMNavigationController::create(screen);
        presentScreen(stack);
        runUntilIdle();
        return stack;
    }
    static std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event")) out.push_back(e.name);
        return out;
    }
    static std::size_t eventCount(const std::string& name) {
        auto all = events();
        return std::size_t(std::count(all.begin(), all.end(), name));
    }
    static std::string eventDetail(const std::string& name) {
        std::string detail;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            if (e.name == name) detail = e.detail;
        return detail;
    }
    // Whether a hint with this text is on screen.
    bool hintShown(const std::string& text) { return driver().findText(text) != nullptr; }
    std::shared_ptr<TeachersAppDelegate> appDelegate;
};
