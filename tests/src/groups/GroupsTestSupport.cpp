#include "tests/src/groups/GroupsTestSupport.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/app/QMNavigationController.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/groups/discovery/ApplyToJoinClass.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/im/QMChatListViewController.h"
#include "src/im/QMImScreens.h"
#include "src/home/QMHomeScreens.h"
#include "src/net/account/QMAccountScreens.h"
#include "src/profile/QMProfileScreens.h"
#include "src/search/QMSearchScreens.h"
#include "src/net/QMLoginUser.h"
#include "src/people/QMPeopleScreens.h"
#include "src/works/QMWorkScreens.h"

#include <atomic>

void GroupsTest::SetUp() {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    registerAccountRoutes();
    registerGroupsRoutes();
    registerImRoutes();   // the group chat of a group's main page
    registerHomeRoutes();   // the task chooser's course and album lists
    registerProfileRoutes();
    registerSearchRoutes();
    MobClick::startWithAppkey("test-analytics", MobClick::REALTIME, "test");
    registerPeopleRoutes();
    registerWorksRoutes();
}

void GroupsTest::TearDown() {
    if (imConnected_) RCIMClient::sharedRCIMClient()->logout();
    ScreenTest::TearDown();
}

void GroupsTest::logIn(const std::string& uid, bool im) {
    ApiTest::logIn(uid);
    QMLoginUser::setNickname("小明");
    QMLoginUser::setAvatar("http://127.0.0.1/avatar-" + uid + ".png");
    if (!im) return;
    RCIMServer::shared().registerUser("im-" + uid, uid);
    auto connected = std::make_shared<std::atomic<bool>>(false);
    auto client = RCIMClient::sharedRCIMClient();
    client->initWithAppKey("test-im-app-key");
    client->connectWithToken("im-" + uid, [connected](const std::string&) { *connected = true; }, nullptr, nullptr);
    EXPECT_TRUE(runUntil([&] { return connected->load(); }));
    imConnected_ = true;
}

Json GroupsTest::groupJson(const Json& changes) {
    Json group = {{"id", "501"},           {"uid", "1001"},
                  {"name", "晨读小组"},     {"image", ""},
                  {"info", "每天读一篇"},   {"limit_num", 100},
                  {"cur_num", 7},          {"category", R"([{"id":"3","name":"学校"}])"},
                  {"tag", R"([{"id":"11","name":"初中"},{"id":"12","name":"口语"}])"},
                  {"latitude", "31.2"},    {"longitude", "121.5"},
                  {"create_time", "1480000000"}, {"level", "1"},
                  {"nickname", "班长"},     {"rank", "组长"},
                  {"area_id", "0"},        {"weekliveness", "320"},
                  {"weektop", "4"},        {"group_bbs", "周五交作业"},
                  {"join_set", "0"},       {"report_url", "http://127.0.0.1/report"}};
    for (auto it = changes.begin(); it != changes.end(); ++it) group[it.key()] = it.value();
    return group;
}

Json GroupsTest::membersJson(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) {
        list.push_back({{"uid", std::to_string(2000 + i)},
                        {"nickname", "成员" + std::to_string(i)},
                        {"avatar", ""},
                        {"level", i == 1 ? "1" : (i == 2 ? "2" : "3")},
                        {"rank", i == 2 ? "副组长" : ""}});
    }
    return list;
}

bool GroupsTest::conditionPopupShowing() {
    driver().advance(1);
    return driver().has(QMConditionPopupIds::popup);
}

void GroupsTest::tapSegment(const std::shared_ptr<QMTabControl>& strip, NSInteger index) {
    CGRect r = strip->frameForSegment(index);
    driver().tapAt(strip->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
    driver().advance(1);
}

std::shared_ptr<UINavigationController> GroupsTest::makeNavigation(std::shared_ptr<UIViewController> root) {
    return QMNavigationController::create(std::move(root));
}

bool GroupsTest::tapBack() {
    auto button = navigation()->navigationBar()->backButton();
    return button && driver().isVisible(button) && driver().tap(button);
}

std::shared_ptr<QMChatListViewController> GroupsTest::chatOf(const QMGroupChatMainViewController& page) {
    return std::dynamic_pointer_cast<QMChatListViewController>(page.chatListViewController);
}

std::vector<std::shared_ptr<QMTeamTypeModel>> groupCategories(const Json& list) {
    return QMModelAdapter::modelsOfClass<QMTeamTypeModel>(list).value_or(std::vector<std::shared_ptr<QMTeamTypeModel>>{});
}
