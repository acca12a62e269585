// The record of the requests the headless programs send: each request's line (method, target
// and body as sent, what differs between runs as placeholders), the file's sections, and the
// comparison of a run with the requests recorded before.
#include "platform/core/Json.h"
#include "platform/net/HTTPClient.h"
#include "src/app/window/LarkwellRequestRecord.h"
#include "tests/src/app/window/RequestRecordCheck.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <fstream>
#include <string>
#include <vector>

namespace {

HTTPRequest formPost(const std::string& url, const std::string& body) {
    HTTPRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.set("Content-Type", "application/x-www-form-urlencoded");
    request.setBodyText(body);
    return request;
}

HTTPRequest jsonPost(const std::string& url, const std::string& body) {
    HTTPRequest request = formPost(url, body);
    request.headers.set("Content-Type", "application/json");
    return request;
}

}  // namespace

TEST(LarkwellRequestRecordTest, ARequestIsWrittenAsSentWithWhatDiffersBetweenRunsAsPlaceholders) {
    struct Case {
        const char* what;
        HTTPRequest request;
        std::string line;
    };
    HTTPRequest multipart = HTTPRequest::POSTMultipart("http://127.0.0.1:8710/upload", Json{{"uid", "1001"}, {"sign", "AB"}},
                                                       {MultipartPart::file("file", "take.aac", "audio/aac", Bytes{1, 2, 3})});
    HTTPRequest other = formPost("http://127.0.0.1:8710/raw", "abc");
    other.headers.set("Content-Type", "application/octet-stream");
    const std::vector<Case> cases = {
        {"a loopback origin is left out; the query keeps its order; the clock and signature are stars",
         HTTPRequest::GET("http://127.0.0.1:8710/home/index?&sign=0A1B&timestamp=17&uid=-10"),
         "GET /home/index?&sign=*&timestamp=*&uid=-10"},
        {"another origin is kept", HTTPRequest::GET("https://api.example.com:8443/v1/x?b=2&a=1"),
         "GET https://api.example.com:8443/v1/x?b=2&a=1"},
        {"a form body as sent, the token and a device's UUID as placeholders",
         formPost("http://localhost:9/user/login?",
                  "auth_token=2bee3f98&devicetoken=87B45DD8-CA49-4569-8CAC-37BCDC687ED0&mobile=13800000001&nonce=n-1"),
         "POST /user/login? auth_token=*&devicetoken=<uuid>&mobile=13800000001&nonce=*"},
        {"a longer hexadecimal word is no UUID", HTTPRequest::GET("http://127.0.0.1:1/f?h=a87B45DD8-CA49-4569-8CAC-37BCDC687ED0"),
         "GET /f?h=a87B45DD8-CA49-4569-8CAC-37BCDC687ED0"},
        {"multipart: fields in order, a file by its name and type", multipart,
         "POST /upload sign=*&uid=1001&file=@take.aac audio/aac"},
        {"a JSON object with its values, the volatile ones as stars",
         jsonPost("http://127.0.0.1:2/ads", R"({"b":1,"a":{"timestamp":5,"x":"y"}})"), R"(POST /ads {"b":1,"a":{"timestamp":"*","x":"y"}})"},
        {"a JSON list of records as their shapes",
         jsonPost("http://127.0.0.1:2/log", R"([{"m":"a","ip":""},{"m":"b","ip":"1"},{"m":"c","info":{"stack":"x"}}])"),
         "POST /log <record {\"m\":\"string\",\"ip\":\"string\"}>\nPOST /log <record {\"m\":\"string\",\"info\":{\"stack\":\"string\"}}>"},
        {"any other body by its size and type", other, "POST /raw <3 bytes of application/octet-stream>"},
        {"a loopback server's port inside a parameter",
         HTTPRequest::GET("http://127.0.0.1:3/ad?storeurl=http%3A//127.0.0.1%3A37383/web&u=localhost:80"),
         "GET /ad?storeurl=http%3A//127.0.0.1%3A<port>/web&u=localhost:<port>"},
    };
    for (const auto& c : cases) EXPECT_EQ(LarkwellRequestRecord::line(c.request), c.line) << c.what;
}

TEST(LarkwellRequestRecordTest, TheClockAndTheDayAreScrubbedWhereverTheyStand) {
    const long long now = 1798567871;  // 2026-12-29 18:11 UTC, the 30th in Beijing
    struct Case {
        std::string text, scrubbed;
    };
    const std::vector<Case> cases = {
        {"searchMatch-1798567837.json", "searchMatch-<clock>.json"},
        {"t=1798567837123&n=1", "t=<clock>&n=1"},
        {"out_trade_no=LW179856792810013", "out_trade_no=LW<clock>10013"},
        {"%22key%22%3A%20%222026-12-30/id1798567871u1001.aac%22", "%22key%22%3A%20%22<date>/id<clock>u1001.aac%22"},
        // Numbers that are no clock of these days, and other dates, stay.
        {"rows=9223372036854775807&start=0&mobile=13800000001", "rows=9223372036854775807&start=0&mobile=13800000001"},
        {"since=1500000000&day=2025-01-01", "since=1500000000&day=2025-01-01"},
        {"plid=1500000000001", "plid=1500000000001"},
        // A digest of a take, or of a password; a shorter hexadecimal word stays.
        {"hash%22%3A%20%22Fq87f4a26f4192dec5189f65b8f760dc0f905e0e95%22", "hash%22%3A%20%22Fq<digest>%22"},
        {"password=7215e90d57d70eff6a115799dca80ee4&h=0A1B2C", "password=<digest>&h=0A1B2C"},
    };
    for (const auto& c : cases) EXPECT_EQ(LarkwellRequestRecord::scrubbed(c.text, now), c.scrubbed) << c.text;
}

TEST(LarkwellRequestRecordTest, TheRecordWritesEachSectionsRequestsUnderItsName) {
    TempDir dir("request-record");
    const std::string path = (dir.path() / "requests.txt").string();
    std::vector<std::shared_ptr<HTTPTask>> tasks;
    const auto ignore = [](const HTTPResponse&, const std::optional<NSError>&) {};
    LarkwellRequestRecord::start(path);
    LarkwellRequestRecord::section("first");
    // Sent to a port nobody answers: the record takes the request as it is given.
    tasks.push_back(HTTPClient::shared().dataTask(HTTPRequest::GET("http://127.0.0.1:9/b?x=1"), ignore));
    tasks.push_back(HTTPClient::shared().dataTask(HTTPRequest::GET("http://127.0.0.1:9/a"), ignore));
    LarkwellRequestRecord::section("second");
    tasks.push_back(HTTPClient::shared().dataTask(formPost("http://127.0.0.1:9/c", "k=v"), ignore));
    LarkwellRequestRecord::stop();
    tasks.push_back(HTTPClient::shared().dataTask(HTTPRequest::GET("http://127.0.0.1:9/after"), ignore));
    for (const auto& task : tasks) task->cancel();
    EXPECT_EQ(request_record::readFile(path), "## first\nGET /a\nGET /b?x=1\n## second\nPOST /c k=v\n");
}

TEST(LarkwellRequestRecordTest, ARunIsComparedByItsDistinctRequestsAndADifferenceNamesEachBeforeAndNow) {
    // Each request with the sections that sent it; comments, section lines and pictures left out.
    const auto requests =
        request_record::requestsOf("# a comment\n## one\nGET /a\nGET /files/p.png\n## two\nGET /a\nGET /p.png?x=1\n");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.at("GET /a"), (std::set<std::string>{"one", "two"}));
    EXPECT_TRUE(requests.count("GET /p.png?x=1"));

    // Compared, also in a run that records the tour's and the gallery's requests anew.
    struct RecordingSetAside {
        std::optional<std::string> value;
        RecordingSetAside() {
            if (const char* v = std::getenv("LARKWELL_RECORD_REQUESTS")) value = v;
            ::unsetenv("LARKWELL_RECORD_REQUESTS");
        }
        ~RecordingSetAside() {
            if (value) ::setenv("LARKWELL_RECORD_REQUESTS", value->c_str(), 1);
        }
    } setAside;
    TempDir dir("request-record-check");
    const std::string run = (dir.path() / "requests.txt").string();
    const auto recorded = dir.path() / "check.txt";
    std::ofstream(recorded) << "# before\nGET /same\nGET /x?a=1&b=2\nPOST /gone k=v\n";
    std::ofstream(run) << "## (launch)\nGET /same\n## QMSomeViewController\nGET /same\nGET /x?b=2&a=1\nGET /new\n";
    const std::string found = request_record::differences(run, recorded, "the test's");
    EXPECT_NE(found.find("GET /x\n  before: GET /x?a=1&b=2\n  now:    GET /x?b=2&a=1\n      (sent in QMSomeViewController)\n"),
              std::string::npos)
        << found;
    EXPECT_NE(found.find("POST /gone\n  before: POST /gone k=v\n"), std::string::npos) << found;
    EXPECT_NE(found.find("GET /new\n  now:    GET /new\n"), std::string::npos) << found;
    EXPECT_EQ(found.find("/same"), std::string::npos) << found;

    // The same requests, however often and wherever sent, differ in nothing.
    std::ofstream(run) << "## a\nGET /x?a=1&b=2\nPOST /gone k=v\n## b\nGET /same\nGET /same\nGET /files/p.png\n";
    EXPECT_EQ(request_record::differences(run, recorded, "the test's"), "");

    // A request listed as sent as time allows is compared when sent and not missed when not.
    std::ofstream(recorded) << "GET /same\n? GET /track/midpoint\n";
    std::ofstream(run) << "## a\nGET /same\n";
    EXPECT_EQ(request_record::differences(run, recorded, "the test's"), "");
    std::ofstream(run) << "## a\nGET /same\nGET /track/midpoint\n";
    EXPECT_EQ(request_record::differences(run, recorded, "the test's"), "");
    std::ofstream(run) << "## a\nGET /same\nGET /track/midpoint?x=1\n";
    EXPECT_NE(request_record::differences(run, recorded, "the test's").find("now:    GET /track/midpoint?x=1"), std::string::npos);

    // An empty run, or nothing recorded before, is said as such rather than passed.
    std::ofstream(run) << "## a\n";
    EXPECT_NE(request_record::differences(run, recorded, "the test's").find("the run recorded no request"), std::string::npos);
    std::ofstream(run) << "GET /same\n";
    EXPECT_NE(request_record::differences(run, dir.path() / "none.txt", "the test's").find("nothing recorded in"), std::string::npos);
}
