#include "src/foundation/log/QMLogBufferManager.h"
#include "src/foundation/log/QMLogModel.h"
#include "src/foundation/log/QMLogTool.h"
#include "src/foundation/log/QMLogToolManager.h"
#include "src/foundation/log/QMLogUploadService.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "src/foundation/utils/QMFoundationSettings.h"
#include "tests/src/foundation/support/FakeAccountServices.h"
#include "tests/support/AppTest.h"

#include <atomic>
#include <mutex>

namespace {

constexpr const char* kLogPath = "/applog/api/";
constexpr const char* kIpPath = "/ip";

class RemoteEventLogTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        account = FakeAccountServices::install();
        DeviceInfoTestHandle::reset();
        DeviceInfoTestHandle::setMachineName("iPhone6,1");
        DeviceInfoTestHandle::setSystemVersion("9.3.2");
        DeviceInfoTestHandle::setIdentifierForVendor("6F9619FF-8B86-D011-B42D-00C04FC964FF");
        QMFoundationSettings::setValueForTests("logServerURL", api().baseURL());
        QMFoundationSettings::setValueForTests("publicIPServiceURL", api().url(kIpPath));
        QMFoundationSettings::setValueForTests("logUploadRetryDelay", 3);
        QMFoundationSettings::setValueForTests("logUploadMaxAttempts", 3);
        api().on(kIpPath, [](const RecordedRequest&, LoopbackResponse& r) { r.body = "203.0.113.7\n"; });
        acceptLogs();
        Log::setSink([this](LogLevel, const std::string& line) {
            std::lock_guard<std::mutex> lock(linesMutex);
            lines.push_back(line);
        });
        tool = std::make_shared<QMLogTool>();
        tool->module = "CallingViewController";
    }
    void TearDown() override {
        Log::setSink({});
        AppTest::TearDown();
    }
    void acceptLogs() {
        api().on(kLogPath, [](const RecordedRequest&, LoopbackResponse& r) {
            r.contentType = "text/html";
            r.body = "ok";
        });
    }
    bool sawLine(const std::string& part) {
        std::lock_guard<std::mutex> lock(linesMutex);
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    Json batch(std::size_t index) { return Json::parse(api().requests(kLogPath).at(index).body); }
    std::shared_ptr<QMLogBufferManager> buffer() { return QMLogBufferManager::sharedManager(); }

    std::shared_ptr<FakeAccountServices> account;
    std::shared_ptr<QMLogTool> tool;
    std::mutex linesMutex;
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(RemoteEventLogTest, EventsOfTheFirstNineSecondsTravelTogetherOnTheTenthTick) {
    account->setUser({.userID = "1024"});
    tool->uploadLogWithCode(1000, "connecting:", "开始呼叫成功", "88123", 1, nullptr);
    advance(0);   // the first tick fires at once
    EXPECT_EQ(buffer()->uploadCountDown, 1);
    advance(5);
    tool->uploadLogWithCode(1002, "termed:statCode:reason:", "通话终止", "88123", 6, Json{{"stack", "main\nworker"}});
    advance(3);
    EXPECT_EQ(buffer()->bufferArray.size(), 2u);   // nine ticks so far: nothing sent
    advance(1);
    EXPECT_TRUE(buffer()->bufferArray.empty());
    ASSERT_TRUE(waitForRequest(kLogPath));
    auto request = api().last(kLogPath);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("Accept"), "text/html");
    EXPECT_NE(request.body.find("\n  "), std::string::npos);   // pretty-printed
    Json records = batch(0);
    ASSERT_EQ(records.size(), 2u);
    const Json& first = records[0];
    EXPECT_EQ(first["module"], "CallingViewController");
    EXPECT_EQ(first["action"], "connecting:");
    EXPECT_EQ(first["uid"], "1024");
    EXPECT_EQ(first["bundle_id"], "com.larkwell.app");
    EXPECT_EQ(first["version"], "5.3.0");
    EXPECT_EQ(first["build"], "1073");
    EXPECT_EQ(first["app_type"], "2");
    EXPECT_EQ(first["device_token"], "6F9619FF-8B86-D011-B42D-00C04FC964FF");
    EXPECT_EQ(first["error_code"], "1000");
    EXPECT_EQ(first["flow_id"], "88123");
    EXPECT_EQ(first["series"], 1);
    EXPECT_TRUE(first["log_info"].is_null());
    EXPECT_EQ(first.size(), 14u);
    EXPECT_EQ(first["device_info"]["model"], "iPhone6,1");
    EXPECT_EQ(first["device_info"]["os_version"], "9.3.2");
    EXPECT_EQ(first["device_info"]["idfv"], "6F9619FF-8B86-D011-B42D-00C04FC964FF");
    const Json& second = records[1];
    EXPECT_EQ(second["error_code"], "1002");
    EXPECT_EQ(second["series"], 6);
    EXPECT_EQ(second["log_info"], (Json{{"stack", "main\nworker"}}));
    // Later batches every ten ticks.
    tool->uploadLogWithCode(1000, "talking:", "通话中", "88123", 7, nullptr);
    advance(9);
    EXPECT_EQ(buffer()->bufferArray.size(), 1u);
    advance(1);
    ASSERT_TRUE(waitForRequest(kLogPath, 2));
    EXPECT_EQ(batch(1).size(), 1u);
}

TEST_F(RemoteEventLogTest, LogInfoMustBeTextOnly) {
    tool->uploadLogWithCode(1001, "loginFailed:", "登录失败", "u1", 2, Json{{"reason", 5}});
    tool->uploadLogWithCode(1001, "loginFailed:", "登录失败", "u1", 2, Json::array({"a"}));
    EXPECT_TRUE(QMLogBufferManager::sharedManager()->bufferArray.empty());
    tool->uploadLogWithCode(1001, "loginFailed:", "登录失败", "u1", 2, Json{{"reason", "5"}});
    tool->uploadLogWithCode(1000, "loginOk", "登录成功", "u1", 3, nullptr);
    EXPECT_EQ(buffer()->bufferArray.size(), 2u);
    EXPECT_TRUE(QMLogTool::checkLogInfo(Json::object()));
}

TEST_F(RemoteEventLogTest, MissingUserAndCarrierAreNullAndAbsent) {
    DeviceInfoTestHandle::setCarrier(nullptr);
    account->setUser({});
    tool->uploadLogWithCode(1000, "loginOk", "登录成功", "u1", 1, nullptr);
    Json record = buffer()->bufferArray.at(0)->recordJSON();
    EXPECT_TRUE(record["uid"].is_null());
    EXPECT_FALSE(record["device_info"].contains("carrier"));
}

TEST_F(RemoteEventLogTest, CarrierNameJoinsTheDeviceFacts) {
    auto carrier = std::make_shared<CTCarrier>();
    carrier->carrierName = "中国移动";
    DeviceInfoTestHandle::setCarrier(carrier);
    tool->uploadLogWithCode(1000, "loginOk", "登录成功", "u1", 1, nullptr);
    EXPECT_EQ(buffer()->bufferArray.at(0)->recordJSON()["device_info"]["carrier"], "中国移动");
}

TEST_F(RemoteEventLogTest, RecordsCarryTheLookedUpIpOnlyOnceItHasArrived) {
    api().hold(kIpPath);
    tool->uploadLogWithCode(1000, "a", "t", "f", 1, nullptr);
    EXPECT_EQ(buffer()->bufferArray.back()->deviceInfo["ip"], "");
    ASSERT_TRUE(waitForRequest(kIpPath));
    tool->uploadLogWithCode(1000, "b", "t", "f", 2, nullptr);
    EXPECT_EQ(buffer()->bufferArray.back()->deviceInfo["ip"], "");
    api().release(kIpPath);
    ASSERT_TRUE(runUntil([] { return QMLogToolManager::sharedManager()->ipAddress.has_value(); }));
    tool->uploadLogWithCode(1000, "c", "t", "f", 3, nullptr);
    EXPECT_EQ(buffer()->bufferArray.back()->deviceInfo["ip"], "203.0.113.7\n");   // as it came
    EXPECT_EQ(api().count(kIpPath), 1u);   // once per process
}

TEST_F(RemoteEventLogTest, AFailedIpLookupLeavesTheIpOut) {
    api().fail(kIpPath, 503);
    tool->uploadLogWithCode(1000, "a", "t", "f", 1, nullptr);
    ASSERT_TRUE(runUntil([] { return !QMLogToolManager::sharedManager()->deviceInfo.contains("ip"); }));
    tool->uploadLogWithCode(1000, "b", "t", "f", 2, nullptr);
    EXPECT_FALSE(buffer()->bufferArray.back()->deviceInfo.contains("ip"));
}

TEST_F(RemoteEventLogTest, AFailedBatchIsResentAloneAfterADelayAndDroppedAtTheBound) {
    api().fail(kLogPath, 500);
    tool->uploadLogWithCode(1000, "a", "first", "f", 1, nullptr);
    advance(9);
    ASSERT_TRUE(waitForRequest(kLogPath, 1));
    ASSERT_TRUE(runUntil([&] { return sawLine("try 2 follows"); }));
    const std::string firstBody = api().last(kLogPath).body;
    tool->uploadLogWithCode(1000, "b", "second", "f", 2, nullptr);
    // No re-send before the delay has passed.
    advance(2.9);
    EXPECT_EQ(api().count(kLogPath), 1u);
    advance(0.1);
    ASSERT_TRUE(waitForRequest(kLogPath, 2));
    EXPECT_EQ(api().requests(kLogPath)[1].body, firstBody);
    // Third and last try of the first batch; the second batch goes on its own at the tick.
    ASSERT_TRUE(runUntil([&] { return sawLine("try 3 follows"); }));
    advance(3);
    ASSERT_TRUE(waitForRequest(kLogPath, 3));
    EXPECT_EQ(api().requests(kLogPath)[2].body, firstBody);
    ASSERT_TRUE(runUntil([&] { return sawLine("upload log failed 3 times"); }));
    advance(4);   // t = 19: the tenth tick after the first batch
    ASSERT_TRUE(waitForRequest(kLogPath, 4));
    Json second = batch(3);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["title"], "second");
}

TEST_F(RemoteEventLogTest, ServerRepliesThatCountAsSuccessOrFailure) {
    struct Case {
        int status;
        const char* contentType;
        const char* body;
        bool success;
    };
    const Case cases[] = {
        {200, "text/html", "ok", true},
        {204, "application/json", "", true},
        {200, "application/json", "", true},
        {200, "application/json", "{}", false},
        {500, "text/html", "err", false},
        {404, "text/html", "", false},
    };
    for (const auto& c : cases) {
        api().on(kLogPath, [c](const RecordedRequest&, LoopbackResponse& r) {
            r.status = c.status;
            r.contentType = c.contentType;
            r.body = c.body;
        });
        std::atomic<int> outcome{0};
        auto log = std::make_shared<QMLogModel>();
        QMLogUploadService::uploadLogs(
            {log}, [&](long status, const std::string& msg, const Json& data) {
                EXPECT_EQ(status, 1);
                EXPECT_EQ(msg, "");
                EXPECT_TRUE(data.is_null());
                outcome = 1;
            },
            [&](const Json& object, const NSError&) {
                EXPECT_TRUE(object.is_null());
                outcome = 2;
            });
        ASSERT_TRUE(runUntil([&] { return outcome != 0; }));
        EXPECT_EQ(outcome == 1, c.success) << c.status << " " << c.contentType << " '" << c.body << "'";
    }
    // A server that cannot be reached fails too.
    QMFoundationSettings::setValueForTests("logServerURL", "http://127.0.0.1:1");
    bool failed = false;
    QMLogUploadService::uploadLogs({}, nullptr, [&](const Json&, const NSError&) { failed = true; });
    EXPECT_TRUE(runUntil([&] { return failed; }));
}

TEST_F(RemoteEventLogTest, TerminationSendsTheBufferAtOnce) {
    tool->uploadLogWithCode(1000, "a", "t", "f", 1, nullptr);
    buffer()->uploadBufferedLog();
    ASSERT_TRUE(waitForRequest(kLogPath));
    EXPECT_EQ(batch(0).size(), 1u);
    EXPECT_TRUE(buffer()->bufferArray.empty());
}

TEST_F(RemoteEventLogTest, AnEmptyTickSendsNothingAndTheCountStartsOver) {
    buffer();
    advance(9);
    EXPECT_EQ(buffer()->uploadCountDown, 0);
    advance(1);
    EXPECT_EQ(buffer()->uploadCountDown, 1);
    tool->uploadLogWithCode(1000, "a", "t", "f", 1, nullptr);
    advance(9);   // the next upload carries exactly the one record: nothing was sent before it
    ASSERT_TRUE(waitForRequest(kLogPath));
    EXPECT_EQ(api().count(kLogPath), 1u);
    EXPECT_EQ(batch(0).size(), 1u);
}

TEST_F(RemoteEventLogTest, TheBufferKeepsOnlyTheNewestRecordsAtItsBound) {
    QMFoundationSettings::setValueForTests("logBufferMaxRecords", 3);
    for (long i = 1; i <= 5; ++i) tool->uploadLogWithCode(1000, "step", "t", "f", i, nullptr);
    ASSERT_EQ(buffer()->bufferArray.size(), 3u);
    EXPECT_EQ(buffer()->bufferArray.front()->seriesNum, 3);
    EXPECT_EQ(buffer()->bufferArray.back()->seriesNum, 5);
    EXPECT_TRUE(sawLine("dropped 1 oldest records"));
    buffer()->clearBuffer();
    EXPECT_TRUE(buffer()->bufferArray.empty());
}
