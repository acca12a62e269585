#pragma once
// The contest screens' fixture: the app's navigation controller (its bar's back button leaves
// through a screen's own way out), the app's pictures, a logged-in viewer and an empty basket.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/app/QMNavigationController.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/home/QMHomeScreens.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/net/QMLoginUser.h"
#include "src/people/QMPeopleScreens.h"
#include "src/publish/QMPublishScreens.h"
#include "src/works/QMWorkScreens.h"
#include "tests/support/app/ApiTest.h"

#include <atomic>
#include <string>

class ContestScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
        registerPeopleRoutes();
        registerPublishRoutes();   // share buttons open the share panel
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
        registerHomeRoutes();   // the course tiles of the video lists and their preview
        MobClick::startWithAppkey("test-analytics", MobClick::REALTIME, "test");
        copyAppImages();
        logIn("1001");
        QMLoginUser::setNickname("小明");
        QMSpecialTaskTools::clearSpecialTask();
    }
    void TearDown() override {
        QMSpecialTaskTools::clearSpecialTask();
        if (imConnected_) RCIMClient::sharedRCIMClient()->logout();
        ScreenTest::TearDown();
    }
    // Connects the IM client as the logged-in viewer.
    void connectIM(const std::string& uid = "1001") {
        RCIMServer::shared().registerUser("im-" + uid, uid);
        auto connected = std::make_shared<std::atomic<bool>>(false);
        auto client = RCIMClient::sharedRCIMClient();
        client->initWithAppKey("test-im-app-key");
        client->connectWithToken("im-" + uid, [connected](const std::string&) { *connected = true; }, nullptr, nullptr);
        EXPECT_TRUE(runUntil([&] { return connected->load(); }));
        imConnected_ = true;
    }
    bool imConnected_ = false;
    std::shared_ptr<UINavigationController> makeNavigation(std::shared_ptr<UIViewController> root) override {
        return QMNavigationController::create(std::move(root));
    }
    // The bar's back arrow, which leaves through the top screen's own way out.
    bool tapBackArrow() {
        auto arrow = navigation()->navigationBar()->backButton();
        const bool tapped = arrow && driver().tap(arrow);
        driver().advance(1);
        return tapped;
    }
    // Course rows 11, 12, ... titled "视频11" ...
    static std::shared_ptr<QMHomeCourseModel> course(int id) {
        auto row = std::make_shared<QMHomeCourseModel>();
        row->identifier = std::to_string(id);
        row->title = "视频" + row->identifier;
        return row;
    }
    static void putInBasket(int count, int first = 11) {
        for (int i = first; i < first + count; ++i) QMSpecialTaskTools::addSpecialTask(course(i));
    }
};
