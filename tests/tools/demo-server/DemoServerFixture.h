#pragma once
// A started demo server with the app's bundle pointed at it, and its requests sent through the
// app's own request manager (signature, common parameters, token gate), as the subsystem tests
// of the demo server use it.
#include "tools/demo-server/DemoAppBundle.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/DemoStore.h"

#include "platform/core/Clock.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/net/QMUploadFile.h"
#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

// How a request travels: the envelope roads hand over status, message and the data mapped to
// the class; the whole-reply roads map the whole reply.
enum class DemoRoad { Get, Post, WholeGet, WholePost };

struct DemoReply {
    long status = -1;
    std::optional<std::string> msg;
    QMResponseData data;
    bool failed = false;
};

class DemoServerFixture : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        server_ = DemoServer::start(serverOptions(), &error);
        ASSERT_TRUE(server_) << error;
        ASSERT_TRUE(demo_app_bundle::prepare(NSBundle::builtInResourcesPath(), file("bundle"), server_->baseURL(), &error)) << error;
        NSBundle::setMainBundlePath(file("bundle"));
        QMAPIGenerate::sharedInstance()->setIsTestMode(false);
        QMRefreshTokenService::shareService()->setRefreshing(false);
    }

    // The server's options on the test's data folder. The server keeps the test's time, also
    // when a test starts it again: a call lasts as long as the test lets it.
    DemoServer::Options serverOptions(int port = 0) {
        DemoServer::Options options{file("demo-data"), port, {}, {}};
        options.clock = [] { return Clock::now(); };
        return options;
    }

    void TearDown() override {
        NSNotificationCenter::defaultCenter().removeAllForTests();
        if (server_) server_->stop();
        server_.reset();
        AppTest::TearDown();
    }

    DemoReply call(const std::string& api, DemoRoad road, const Json& params, const QMModelTable* cls = nullptr) {
        DemoReply out;
        bool done = false;
        auto envelope = [&](long status, const QMNetMessage& msg, const QMResponseData& data) {
            out.status = status;
            out.msg = msg;
            out.data = data;
            done = true;
        };
        auto whole = [&](const QMResponseData& data) {
            out.data = data;
            // A whole reply mapped to a model: its status where the model keeps one.
            if (auto root = data.modelAs<QMBaseRootModel>()) out.status = static_cast<long>(root->status);
            else if (data.model) out.status = 1;
            else out.status = static_cast<long>(longLongValue(jsonAt(data.jsonValue(), "status")));
            done = true;
        };
        auto failure = [&](std::shared_ptr<const Json> body, const std::optional<NSError>&) {
            out.failed = true;
            if (body) out.status = longLongValue(jsonAt(*body, "status"));
            done = true;
        };
        const std::string url = QMAPIGenerate::sharedInstance()->API(api).value_or("");
        auto net = QMNetWorkManager::sharedInstance();
        switch (road) {
            case DemoRoad::Get: net->GET(url, false, params, cls, envelope, failure); break;
            case DemoRoad::Post: net->POST(url, false, params, cls, envelope, failure); break;
            case DemoRoad::WholeGet: net->GET(url, params, cls, whole, failure); break;
            case DemoRoad::WholePost: net->POST(url, params, cls, whole, failure); break;
        }
        EXPECT_TRUE(runUntil([&] { return done; }, 30)) << api;
        return out;
    }

    // Logs in as a sample user (0, 1, 2: users 1001, 1002, 1003) the way the log-in screen does.
    void logInAs(std::size_t sample) {
        const auto& user = DemoServer::sampleUsers().at(sample);
        DemoReply r;
        bool done = false;
        QMNetWorkManager::sharedInstance()->POSTNODefaultParamWithUrl(
            QMAPIGenerate::sharedInstance()->API("user_login").value_or(""),
            Json{{"mobile", user.mobile}, {"password", Crypto::md5Hex(user.password, false)}}, nullptr,
            [&](long status, const QMNetMessage&, const QMResponseData& data) {
                r.status = status;
                r.data = data;
                done = true;
            },
            [&](std::shared_ptr<const Json>, const std::optional<NSError>&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }, 30));
        ASSERT_EQ(r.status, 1);
        QMLoginManager::sharedManager().updateUserInfo(r.data.jsonValue());
        ASSERT_EQ(QMLoginUser::userID().value_or(""), std::to_string(1001 + sample));
    }

    // Puts a file of `bytes` into the file store through the app's upload client; its key.
    std::string upload(const std::string& name, const std::string& key) {
        const std::string path = file(name);
        EXPECT_TRUE(FileIO::writeFileAtomically(path, Bytes(4096, 7)));
        return uploadFile(path, key, QMLoginUser::uploadToken().value_or(""));
    }
    // Puts the file at `path` into the file store under `key` with an upload token; its key.
    std::string uploadFile(const std::string& path, const std::string& key, const std::string& token) {
        std::string stored;
        bool done = false;
        QMUploadFile::sharedInstance()->uploadFileToQiNiuForPath(
            path, key, token, nullptr, [&](std::shared_ptr<QNResponseInfo>, const std::string&, const Json& resp) {
                stored = stringValue(jsonAt(resp, "key"));
                done = true;
            });
        EXPECT_TRUE(runUntil([&] { return done; }, 30));
        return stored;
    }

    // The size of a file of the server, fetched as the app's players and downloads do (0 when
    // it cannot be had).
    std::size_t fetch(const std::string& fileURL) {
        auto result = HTTPClient::shared().sendSynchronous(HTTPRequest::GET(fileURL));
        return result.ok() && result.response.statusCode == 200 ? result.response.data.size() : 0;
    }

    // The number of rows of a table of the server's database.
    long long rows(const std::string& table) {
        auto found = server_->store().row("SELECT count(*) AS n FROM " + table, {});
        return found ? longLongValue(jsonAt(*found, "n")) : -1;
    }

    std::unique_ptr<DemoServer> server_;
};
