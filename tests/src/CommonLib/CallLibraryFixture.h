#pragma once
// The call library against the call kit's stand-in (its peer plays the teacher) and the fake
// API server, with the library set up as the application does it at launch.
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJusTalkConfigHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJustalkLoginHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/foundation/log/QMLogBufferManager.h"
#include "src/foundation/log/QMLogModel.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

#include <filesystem>

class CallLibraryTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        logIn("1001");
        QMLogBufferManager::sharedManager()->bufferArray.clear();
        // The call screens' texts and sounds beside the settings the fixture copies.
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const char* name : {"Justalk.strings", "A_Journey.m4r", "zh-Hans.lproj"})
            fs::copy(fs::path(NSBundle::builtInResourcesPath()) / name, fs::path(bundlePath()) / name,
                     fs::copy_options::recursive, ec);
        // The kit service knows the application's key and takes the code the server signed.
        MtcTestPeer::setAcceptedAppKey("9d2f6b1e84c07a35e1b9d420");
        MtcTestPeer::setAuthCodeRule([](const std::string& nonce) { return "signed-" + nonce; });
        api().on("brivo_justalksign", [](const RecordedRequest& r, LoopbackResponse& out) {
            FakeApiServer::reply(out, FakeApiServer::envelope(1, "ok", Json{{"justalk_tls", "signed-" + r.param("nonce")}}));
        });
    }
    BVVideoTalkSDKManager& facade() { return *BVVideoTalkSDKManager::shareInstance(); }
    void setUpLibrary() {
        facade().InitTalkSDKWithApplication(UIApplication::sharedApplication(), 2, Json::object());
    }
    // Signs "tm_1001_77" in and waits until the kit takes calls.
    void signIn(const std::string& uid = "1001", const std::string& ucid = "77") {
        setUpLibrary();
        facade().loadAVSDKConfigWithUid(uid, ucid);
        ASSERT_TRUE(runUntil([&] { return facade().loginHandler && facade().loginHandler->loginType == 4; }));
    }
    // Remote event log records of a module, oldest first: (series, action, title, code).
    struct Record {
        long series;
        std::string action, title, flow, code;
        bool operator==(const Record&) const = default;
    };
    static std::vector<Record> records(const std::string& module) {
        std::vector<Record> out;
        for (const auto& m : QMLogBufferManager::sharedManager()->bufferArray)
            if (m->module == module)
                out.push_back({m->seriesNum.value_or(0), m->action.value_or(""), m->title.value_or(""),
                               m->flowID.value_or(""), m->errorCode.value_or("")});
        return out;
    }
    static std::vector<long> series(const std::string& module) {
        std::vector<long> out;
        for (const auto& r : records(module)) out.push_back(r.series);
        return out;
    }
};
