#include "platform/core/Clock.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/NSUserDefaults.h"
#include "src/foundation/categories/UIDevice+Enhanced.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMDeviceIdentity.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/net/api/QMNetEndpoints.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/TestCertificates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using NetWorkManagerTest = ApiTest;

std::shared_ptr<QMNetWorkManager> manager() { return QMNetWorkManager::sharedInstance(); }
std::string url(const std::string& name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }

// The server's side of the signature, written from the protocol: every received parameter but
// "sign", plus "security_key", in text order, key and value joined, MD5 in upper-case hex.
std::string serverSignature(const RecordedRequest& request, const std::string& key) {
    std::map<std::string, std::string> params;
    for (const auto& [k, v] : request.queryItems) params[k] = v;
    for (const auto& [k, v] : request.formItems) params[k] = v;
    params.erase("sign");
    params["security_key"] = key;
    std::string text;
    for (const auto& [k, v] : params) text += k + v;
    return Crypto::md5Hex(text, true);
}

struct Outcome {
    bool done = false;
    bool failed = false;
    long status = -1;
    QMNetMessage msg;
    QMResponseData data;
    std::shared_ptr<const Json> failedObject;
    std::optional<NSError> error;
};

QMNetSuccess succeed(Outcome& o) {
    return [&o](long status, const QMNetMessage& msg, const QMResponseData& data) {
        o.done = true;
        o.status = status;
        o.msg = msg;
        o.data = data;
    };
}
QMNetReplySuccess succeedWhole(Outcome& o) {
    return [&o](const QMResponseData& data) {
        o.done = true;
        o.data = data;
    };
}
QMNetFailure fail(Outcome& o) {
    return [&o](std::shared_ptr<const Json> object, const std::optional<NSError>& error) {
        o.done = true;
        o.failed = true;
        o.failedObject = std::move(object);
        o.error = error;
    };
}

TEST_F(NetWorkManagerTest, AGuestRequestCarriesTheGuestIdTimestampAndAValidSignature) {
    QMLoginUser::setUserID(QMLoginUser::kGuestUserID);
    api().onEnvelope("show_detail", 1, "ok", {{"id", "9"}});
    Outcome o;
    manager()->GET(url("show_detail"), false, Json{{"show_id", "9"}}, nullptr, succeed(o), fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    ASSERT_FALSE(o.failed) << (o.error ? o.error->localizedDescription : "");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.msg, "ok");

    auto request = api().last("show_detail");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.query("uid"), "-10");
    EXPECT_FALSE(request.hasQuery("auth_token"));
    EXPECT_FALSE(request.hasQuery("uc_id"));
    EXPECT_EQ(request.query("show_id"), "9");
    EXPECT_EQ(request.query("timestamp"), std::to_string(static_cast<long long>(kStartDate)));
    EXPECT_EQ(request.query("sign"), serverSignature(request, signingKey()));
    EXPECT_EQ(request.query("sign").size(), 32u);
}

TEST_F(NetWorkManagerTest, ALoggedInPostSendsTheCommonParametersInItsFormAndReplacesTheCallersOwn) {
    logIn("1001");
    NSUserDefaults::standardUserDefaults()->setObject(Json(-30), kSeverClientTimeStampKey);
    api().onEnvelope(QMNetEndpoints::showSupport, 1, "liked");
    Outcome o;
    Json params = {{"uid", "999"}, {"timestamp", "1"}, {"show_id", "5"}, {"type", 1}};
    manager()->POST(url("show_support"), false, params, nullptr, succeed(o), fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    auto request = api().last(QMNetEndpoints::showSupport);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.form("uid"), "1001");
    EXPECT_EQ(request.form("uc_id"), "77");
    EXPECT_EQ(request.form("auth_token"), "token-1001");
    EXPECT_EQ(request.form("type"), "1");
    // The stored clock offset moves the timestamp 30 s back.
    EXPECT_EQ(request.form("timestamp"), std::to_string(static_cast<long long>(kStartDate) - 30));
    EXPECT_EQ(request.form("sign"), serverSignature(request, signingKey()));
}

TEST_F(NetWorkManagerTest, SigningOrdersKeysByTextThenByTheirLeadingNumber) {
    Json params = {{"b", "2"}, {"10x", "c"}, {"a", 1.5}, {"2y", "d"}, {"n", 7}};
    std::string text = QMNetWorkManager::prepareParmResult(params, "security_key", "K");
    EXPECT_EQ(text, "a1.5b2n7security_keyK2yd10xc");
    EXPECT_EQ(QMNetWorkManager::generateSignatureByApiKey("K", params), Crypto::md5Hex(text, true));

    Json signedParams = QMNetWorkManager::dictionaryWithSignature({{"show_id", "1"}, {"sign", "forged"}});
    EXPECT_EQ(signedParams["timestamp"], std::to_string(static_cast<long long>(kStartDate)));
    Json withoutSign = signedParams;
    withoutSign.erase("sign");
    EXPECT_EQ(signedParams["sign"], QMNetWorkManager::generateSignatureByApiKey(signingKey(), withoutSign));
}

TEST_F(NetWorkManagerTest, TheTranslationSignatureUsesItsOwnKeyAndNoCommonParameters) {
    logIn("1001");
    setSetting("translationSigningKey", "AbCdEfGh12345678");
    api().on("/words/api", Json{{"basic", "ok"}});
    Outcome o;
    manager()->GETWithNoDefaultParamAndSign(api().url("/words/api"), {{"word", "hello"}, {"appid", "x"}}, nullptr,
                                            succeedWhole(o), fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    auto request = api().last("/words/api");
    EXPECT_FALSE(request.hasQuery("uid"));
    EXPECT_FALSE(request.hasQuery("auth_token"));
    std::string text = "appid" + request.query("appid") + "appkeyAbCdEfGh12345678timestamp" +
                       request.query("timestamp") + "word" + request.query("word");
    EXPECT_EQ(request.query("sign"), Crypto::md5Hex(text, true));
}

TEST_F(NetWorkManagerTest, ApiRequestsCarryTheFixedHeaders) {
    UIDevice_Enhanced::setMachineNameForTests("iPhone7,2");
    QMDeviceIdentity::setAdvertisingIdentifier(std::nullopt);
    api().onEnvelope("show_detail", 1, "ok");
    Outcome first;
    manager()->GET(url("show_detail"), false, Json::object(), nullptr, succeed(first), fail(first));
    ASSERT_TRUE(runUntil([&] { return first.done; }));
    auto request = api().last("show_detail");
    EXPECT_EQ(request.header("Device-Model"), "iPhone 6");
    EXPECT_EQ(request.header("User-Agent"), "iOS");
    EXPECT_EQ(request.header("versionCode"), "1073");
    EXPECT_EQ(request.header("App-Version"), "5.3.0");
    EXPECT_EQ(request.header("UMENG-CHANNEL"), "AppStore");
    // Sent empty; the HTTP client leaves out header lines with an empty value.
    EXPECT_EQ(request.header("idfa").value_or(""), "");
    EXPECT_EQ(request.header("devicetoken"), QMDeviceIdentity::identifierForVendor());
    EXPECT_EQ(request.header("Client-OS").value_or("").rfind("iOS", 0), 0u);
    EXPECT_FALSE(request.header("AREA"));

    UIDevice_Enhanced::setMachineNameForTests("Pixel8");
    QMDeviceIdentity::setAdvertisingIdentifier("6D92078A-8246-4BA4-AE5B-76104861E7DC");
    NSUserDefaults::standardUserDefaults()->setString("310100", kQMUserLocationCityAreaIDKey);
    Outcome second;
    manager()->GET(url("show_detail"), false, Json::object(), nullptr, succeed(second), fail(second));
    ASSERT_TRUE(runUntil([&] { return second.done; }));
    request = api().last("show_detail");
    EXPECT_FALSE(request.header("Device-Model"));
    EXPECT_EQ(request.header("idfa"), "6D92078A-8246-4BA4-AE5B-76104861E7DC");
    EXPECT_EQ(request.header("AREA"), "310100");
}

TEST_F(NetWorkManagerTest, DeviceModelNamesFollowTheTableThenTheFamily) {
    struct Case {
        const char* machine;
        std::optional<std::string> name;
    } cases[] = {{"iPhone7,1", "iPhone 6 Plus"}, {"iPad4,6", "iPad Mini Retina (Wi-Fi + Cellular CN)"},
                 {"x86_64", "Simulator"},        {"iPhone9,3", "iPhone"},
                 {"iPod9,1", "iPod"},            {"iPad11,1", "iPad"},
                 {"AppleTV5,3", std::nullopt},   {"iphone7,2", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(QMDeviceIdentity::displayNameForMachine(c.machine), c.name) << c.machine;
}

TEST_F(NetWorkManagerTest, AServerWithoutThePinnedAuthorityIsRefused) {
    // Another authority is pinned: the server's chain does not lead to it.
    writeCertificate("clientTest", TestCertificates::makeAuthority("Someone Else").certificateDer);
    api().onEnvelope("show_detail", 1, "ok");
    Outcome o;
    manager()->GET(url("show_detail"), false, Json::object(), nullptr, succeed(o), fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    EXPECT_TRUE(o.failed);
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.failedObject, nullptr);
    EXPECT_EQ(api().count("show_detail"), 0u);
}

TEST_F(NetWorkManagerTest, WithoutACertificateResourceTheSystemTrustDecidesAndRefusesATestAuthority) {
    writeCertificate("clientTest", {});
    api().onEnvelope("show_detail", 1, "ok");
    Outcome o;
    manager()->GET(url("show_detail"), false, Json::object(), nullptr, succeed(o), fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    EXPECT_TRUE(o.failed);
    EXPECT_TRUE(o.error);
}

TEST_F(NetWorkManagerTest, ThePreReleaseModeUsesItsOwnHostAndCertificate) {
    std::string host = "127.0.0.1:" + std::to_string(api().port());
    setHost("preRelease", host);
    setInfo("APIPreReleaseMode", true);
    writeCertificate("clientTest", TestCertificates::makeAuthority("Not This One").certificateDer);
    writeCertificate("readyonline", TestCertificates::sharedAuthority().certificateDer);
    api().onEnvelope("show_detail", 1, "ok");
    Outcome o;
    manager()->GET(url("show_detail"), false, Json::object(), nullptr, succeed(o), fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    EXPECT_FALSE(o.failed) << (o.error ? o.error->localizedDescription : "");
}

TEST_F(NetWorkManagerTest, AnEmptyUrlIsRefusedBeforeSending) {
    Outcome o;
    manager()->GET("", false, Json::object(), nullptr, succeed(o), fail(o));
    EXPECT_TRUE(o.done);
    EXPECT_TRUE(o.failed);
    EXPECT_FALSE(o.error);
    EXPECT_EQ(o.failedObject, nullptr);
    EXPECT_EQ(api().count(), 0u);
}

TEST_F(NetWorkManagerTest, TransportAndServerFaultsReachTheFailureCallback) {
    struct Case {
        std::string name;
        std::function<void()> arrange;
        long errorCode;
    } cases[] = {
        {"http 500", [this] { api().fail(path("show_detail"), 500, "oops"); }, NSURLErrorBadServerResponse},
        {"not json", [this] { api().on("show_detail", [](const RecordedRequest&, LoopbackResponse& r) {
                                  r.status = 200;
                                  r.body = "<html>busy</html>";
                              }); },
         3840},
        {"dropped", [this] { api().drop(path("show_detail")); }, 0},
    };
    for (const auto& c : cases) {
        api().clearFaults(path("show_detail"));
        c.arrange();
        Outcome o;
        manager()->GET(url("show_detail"), false, Json::object(), nullptr, succeed(o), fail(o));
        ASSERT_TRUE(runUntil([&] { return o.done; })) << c.name;
        EXPECT_TRUE(o.failed) << c.name;
        ASSERT_TRUE(o.error) << c.name;
        if (c.errorCode != 0) {
            EXPECT_EQ(o.error->code, c.errorCode) << c.name;
        }
    }
}

TEST_F(NetWorkManagerTest, TheWholeReplyPostHandsTheFailedReplysBodyToTheFailure) {
    api().on(QMNetEndpoints::showSupport, [](const RecordedRequest&, LoopbackResponse& r) {
        r.status = 500;
        r.body = R"({"status": 0, "msg": "down"})";
    });
    Outcome o;
    manager()->POST(url("show_support"), Json::object(), nullptr, succeedWhole(o), fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    ASSERT_TRUE(o.failed);
    ASSERT_TRUE(o.failedObject);
    EXPECT_EQ((*o.failedObject)["msg"], "down");
}

TEST_F(NetWorkManagerTest, AShortTimeOutFailsAfterItsSecondsWithoutAReply) {
    api().hold(path("advert_lists"));
    Outcome o;
    manager()->GET(url("advert_lists"), false, Json::object(), 2.0, nullptr, succeed(o), fail(o));
    ASSERT_TRUE(runUntil([&] { return api().waiting(path("advert_lists")) == 1; }));
    advance(1.5);
    runUntilIdle();
    EXPECT_FALSE(o.done);
    advance(1.0);
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->code, NSURLErrorTimedOut);
    api().release(path("advert_lists"));
}

TEST_F(NetWorkManagerTest, TheUploadVariantSendsAMultipartFormWithoutCustomHeaders) {
    logIn("1001");
    api().onEnvelope("photo_add", 1, "saved", {{"id", "p1"}});
    Outcome o;
    Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xD9};
    manager()->POST(url("photo_add"), "file", "a.jpg", jpeg, "image/jpeg", {{"album", "3"}}, nullptr, succeed(o),
                    fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    EXPECT_EQ(o.status, 1);
    auto request = api().last("photo_add");
    ASSERT_TRUE(request.part("file"));
    EXPECT_EQ(request.part("file")->fileName, "a.jpg");
    EXPECT_EQ(request.form("album"), "3");
    EXPECT_EQ(request.form("uid"), "1001");
    EXPECT_EQ(request.form("sign"), serverSignature(request, signingKey()));
    EXPECT_FALSE(request.header("Device-Model"));
    EXPECT_FALSE(request.header("devicetoken"));
    EXPECT_NE(request.header("User-Agent"), "iOS");
}

TEST_F(NetWorkManagerTest, AnUploadAnsweredWithTextThatIsNotJsonFailsWithoutAnError) {
    api().on("photo_add", [](const RecordedRequest&, LoopbackResponse& r) {
        r.status = 200;
        r.body = "saved!";
    });
    Outcome o;
    manager()->POST(url("photo_add"), "file", "a.jpg", Bytes{1, 2}, "image/jpeg", Json::object(), nullptr,
                    succeed(o), fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    EXPECT_TRUE(o.failed);
    EXPECT_FALSE(o.error);
}

TEST_F(NetWorkManagerTest, ThirdServerRequestsCarryNothingOfTheApiRoad) {
    logIn("1001");
    api().on("/sns/userinfo", Json{{"openid", "o1"}});
    // Outside servers are checked against the system's trust store; the test server is not
    // in it, so this one fails at the handshake and nothing reaches it.
    Outcome refused;
    manager()->GETFromThirdServerWithUrl(api().url("/sns/userinfo"), {{"openid", "o1"}}, nullptr,
                                         succeedWhole(refused), fail(refused));
    ASSERT_TRUE(runUntil([&] { return refused.done; }));
    EXPECT_TRUE(refused.failed);
    EXPECT_EQ(api().count("/sns/userinfo"), 0u);

    FakeApiServer outside;
    ASSERT_TRUE(outside.start());
    outside.on("/sns/userinfo", Json::array({Json{{"id", "1"}, {"title", "a"}}}));
    Outcome o;
    manager()->POSTFromThirdServerWithUrl(outside.url("/sns/userinfo"), {{"openid", "o1"}}, nullptr, succeedWhole(o),
                                          fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    ASSERT_FALSE(o.failed);
    EXPECT_TRUE(o.data.jsonValue().is_array());
    auto request = outside.last("/sns/userinfo");
    EXPECT_EQ(request.form("openid"), "o1");
    EXPECT_FALSE(request.hasForm("uid"));
    EXPECT_FALSE(request.hasForm("sign"));
    EXPECT_FALSE(request.header("Device-Model"));
    EXPECT_NE(request.header("User-Agent"), "iOS");
    outside.stop();
}

}  // namespace

namespace {

TEST_F(NetWorkManagerTest, NeitherTheSigningKeyNorTheTokensReachTheLog) {
    std::vector<std::string> lines;
    Log::setMinimumLevel(LogLevel::Debug);
    Log::setSink([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
    logIn("1001", 60);   // near expiry: the gate asks for a refresh, which fails
    api().fail(path("user_auth_login"), 500);
    Outcome refused;
    manager()->GET(url("show_detail"), false, Json::object(), nullptr, succeed(refused), fail(refused));
    ASSERT_TRUE(runUntil([&] { return !QMRefreshTokenService::shareService()->refreshing(); }));
    logIn("1001");
    api().on("show_detail", [](const RecordedRequest&, LoopbackResponse& r) { r.body = "not json"; });
    Outcome o;
    manager()->GET(url("show_detail"), false, {{"q", "x"}}, nullptr, succeed(o), fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    Log::setSink(nullptr);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(signingKey()), std::string::npos) << line;
        EXPECT_EQ(line.find("token-1001"), std::string::npos) << line;
        EXPECT_EQ(line.find("refresh-1001"), std::string::npos) << line;
    }
}

}  // namespace

namespace {

TEST_F(NetWorkManagerTest, ProductionPinsTheCertificateNamedAfterItsHostAndSpeaksPlainHttpWhereTheEntrySaysSo) {
    QMAPIGenerate::sharedInstance()->setIsTestMode(false);
    std::string host = "127.0.0.1:" + std::to_string(api().port());
    setHost("production", host);
    writeCertificate(host + "_bundle", TestCertificates::sharedAuthority().certificateDer);
    api().onEnvelope("show_detail", 1, "ok");
    Outcome pinned;
    manager()->GET(url("show_detail"), false, Json::object(), nullptr, succeed(pinned), fail(pinned));
    ASSERT_TRUE(runUntil([&] { return pinned.done; }));
    EXPECT_FALSE(pinned.failed) << (pinned.error ? pinned.error->localizedDescription : "");

    FakeApiServer plain;
    ASSERT_TRUE(plain.start());
    setHost("productionHTTP", "127.0.0.1:" + std::to_string(plain.port()));
    writeApiDictionary(R"({"basic_cates": {"protocol": "http", "control": "basic", "action": "cates"}})");
    plain.on("/basic/cates", FakeApiServer::envelope(1, "ok", Json::array()));
    Outcome o;
    manager()->GET(url("basic_cates"), false, Json::object(), nullptr, succeed(o), fail(o));
    ASSERT_TRUE(runUntil([&] { return o.done; }));
    EXPECT_FALSE(o.failed) << (o.error ? o.error->localizedDescription : "");
    EXPECT_EQ(plain.last("/basic/cates").query("sign"), serverSignature(plain.last("/basic/cates"), signingKey()));
    plain.stop();
}

}  // namespace
