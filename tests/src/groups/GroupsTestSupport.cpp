#include "tests/src/groups/GroupsTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMRefreshTokenService.h"
#include "tests/support/TestCertificates.h"

#include <atomic>
#include <filesystem>

namespace fs = std::filesystem;

void GroupsTest::SetUp() {
    ScreenTest::SetUp();
    if (HasFatalFailure()) return;
    bundle_ = home() + "/bundle";
    fs::create_directories(bundle_);
    for (const auto& entry : fs::directory_iterator(NSBundle::builtInResourcesPath())) {
        std::error_code ec;
        const auto target = bundle_ + "/" + entry.path().filename().string();
        if (entry.path().filename() == "QMNetworkSettings.json") continue;
        fs::create_symlink(entry.path(), target, ec);
    }
    auto text = FileIO::readText(NSBundle::builtInResourcesPath() + "/QMNetworkSettings.json");
    Json settings = text ? parseJSON(*text).value_or(Json::object()) : Json::object();
    const std::string host = "127.0.0.1:" + std::to_string(api().port());
    for (const char* mode : {"test", "testHTTP"}) settings["apiHosts"][mode] = host;
    FileIO::writeFileAtomically(bundle_ + "/QMNetworkSettings.json", settings.dump(2));
    fs::remove(bundle_ + "/clientTest.cer");
    FileIO::writeFileAtomically(bundle_ + "/clientTest.cer", TestCertificates::sharedAuthority().certificateDer);
    NSBundle::setMainBundlePath(home() + "/elsewhere");
    NSBundle::mainBundle();
    NSBundle::setMainBundlePath(bundle_);
    NSBundle::mainBundle();
    QMLocalization::loadLanguageFiles();
    MobClick::startWithAppkey("test-analytics", MobClick::REALTIME, "test");
    QMAPIGenerate::sharedInstance()->setIsTestMode(true);
    QMRefreshTokenService::shareService()->setRefreshing(false);
    api().setKeyResolver([](const std::string& name) {
        std::string url = QMAPIGenerate::sharedInstance()->API(name).value_or("");
        auto start = url.find('/', url.find("://") + 3);
        std::string p = start == std::string::npos ? "/" : url.substr(start);
        if (!p.empty() && p.back() == '?') p.pop_back();
        return p.empty() ? std::string("/") : p;
    });
}

void GroupsTest::TearDown() {
    if (imConnected_) RCIMClient::sharedRCIMClient()->logout();
    QMAPIGenerate::sharedInstance()->setIsTestMode(false);
    ScreenTest::TearDown();
}

void GroupsTest::logIn(const std::string& uid, bool im) {
    QMLoginUser::setUserID(uid);
    QMLoginUser::setCommonUId("77");
    QMLoginUser::setAuthToken("token-" + uid);
    QMLoginUser::setRefreshToken("refresh-" + uid);
    QMLoginUser::setAuthTokenExpire(static_cast<long long>(Clock::now() + 30 * 86400.0));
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

void GroupsTest::tapSegment(const std::shared_ptr<QMTabControl>& strip, NSInteger index) {
    CGRect r = strip->frameForSegment(index);
    driver().tapAt(strip->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
    driver().advance(1);
}
