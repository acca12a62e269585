#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/sdk/callkit/Doodle.h"
#include "tests/platform/sdk/SdkTestSupport.h"

namespace {

class DoodleTest : public SdkTest {};

std::string hex(const Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (auto c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

TEST_F(DoodleTest, AnActionRecordHasTheAgreedBigEndianLayout) {
    auto action = DoodleCreateAction();
    ASSERT_EQ(DoodleSetActionAttr(action, R"({"MtcDoodleActionTypeKey":0,"MtcDoodleSeqNoKey":0,"MtcDoodlePageIdKey":2,
        "MtcDoodleBrushKey":{"MtcDoodleWidthKey":0.5,"MtcDoodleColorKey":-65536}})"), 0);
    DoodleAddActionPosition(action, 0.5, -1.5);   // y is clamped to -1
    auto bytes = Base64::decode(DoodlePrintAction(action));
    ASSERT_TRUE(bytes);
    const std::uint64_t ms = 1'700'000'000'000ULL;
    char time[17];
    std::snprintf(time, sizeof time, "%016llx", static_cast<unsigned long long>(ms));
    EXPECT_EQ(hex(*bytes), std::string("0001") + "00000000" + "00000000" + "02" + "00000000" + "0000" + "3fff" +
                               "ffff0000" + "0000" + time + "0001" + "00000001" + "0000" + "00000001" + "3fff" +
                               "8001" + "00000000");
}

TEST_F(DoodleTest, ActionsSurviveThePrintParseRoundTrip) {
    auto action = DoodleCreateAction();
    DoodleSetActionAttr(action, R"({"MtcDoodleActionTypeKey":1,"MtcDoodlePageIdKey":7,
        "MtcDoodleBrushKey":{"MtcDoodleWidthKey":0.01,"MtcDoodleColorKey":4278190335},"MtcDoodleContentKey":"x"})");
    DoodleAddActionPosition(action, -0.25, 0.75);
    RunLoop::main().advance(0.04);
    DoodleAddActionPosition(action, 0.1, 0.2);
    RunLoop::main().advance(40);   // more than 32767 ms later
    DoodleAddActionPosition(action, 1.0, 1.0);

    auto parsed = DoodleParseAction(DoodlePrintAction(action));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(DoodleGetActionPositionCount(parsed), 3);
    EXPECT_NEAR(DoodleGetActionPositionX(parsed, 0), -0.25, 1e-4);
    EXPECT_NEAR(DoodleGetActionPositionY(parsed, 2), 1.0, 1e-9);
    Json attr = Json::parse(DoodleGetActionAttr(parsed));
    EXPECT_EQ(attr[MtcDoodleActionTypeKey], 1);
    EXPECT_EQ(attr[MtcDoodlePageIdKey], 7);
    EXPECT_EQ(attr[MtcDoodleBrushKey][MtcDoodleColorKey], 4278190335u);
    EXPECT_NEAR(attr[MtcDoodleBrushKey][MtcDoodleWidthKey].get<double>(), 0.01, 1e-4);
    EXPECT_EQ(attr[MtcDoodleContentKey], "x");
    // Intervals: 0 for the first point, 40 ms, then capped at 32767.
    auto bytes = *Base64::decode(DoodlePrintAction(parsed));
    const std::size_t intervalsAt = 2 + 4 + 4 + 1 + 4 + 2 + 2 + 4 + 2 + 8 + 2 + 4;
    EXPECT_EQ(hex(Bytes(bytes.begin() + intervalsAt, bytes.begin() + intervalsAt + 6)), "000000287fff");
}

TEST_F(DoodleTest, UnreadableActionTextsGiveNothing) {
    auto good = *Base64::decode(DoodlePrintAction(DoodleCreateAction()));
    auto variant = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return Base64::encode(b);
    };
    Bytes version0 = good;
    version0.resize(version0.size() - 4);   // a version 0 record has no content field
    version0[1] = 0;
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    const std::vector<Case> cases = {
        {"empty", "", false},
        {"not Base64", "@@not base64@@", false},
        {"version 2", variant(1, 2), false},
        {"brush version 1", variant(16, 1), false},
        {"path version 1", variant(24, 1), false},
        {"cut short", Base64::encode(Bytes(good.begin(), good.begin() + 20)), false},
        {"version 0 without content", Base64::encode(version0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DoodleParseAction(c.text) != nullptr, c.parses);
    }
}

TEST_F(DoodleTest, ASessionKeepsOnePicturePerPageAndTheWholeHistory) {
    auto session = DoodleCreateSession();
    EXPECT_EQ(DoodleSessionSetPageCount(session, 255), 0);
    EXPECT_NE(DoodleSessionSetPageCount(session, 256), 0);
    EXPECT_EQ(DoodleSessionGetPageCount(session), 255);

    for (const auto& [page, uri] : std::vector<std::pair<int, std::string>>{{0, "/a.jpg"}, {1, "/b.jpg"}, {0, "/c.jpg"}}) {
        auto image = DoodleCreateImage();
        Json attr = {{MtcDoodlePageIdKey, page}, {MtcDoodleImageNameKey, "backImg_" + std::to_string(page)},
                     {MtcDoodleImageUriKey, uri}};
        ASSERT_EQ(DoodleSetImageAttr(image, attr.dump()), 0);
        DoodleSessionAddImage(session, image);
    }
    ASSERT_EQ(DoodleSessionGetImageCount(session), 2);
    EXPECT_EQ(Json::parse(DoodleGetImageAttr(DoodleSessionGetImage(session, 0)))[MtcDoodleImageUriKey], "/b.jpg");
    EXPECT_EQ(Json::parse(DoodleGetImageAttr(DoodleSessionGetImage(session, 1)))[MtcDoodleImageUriKey], "/c.jpg");
    EXPECT_EQ(DoodleSessionGetImage(session, 2), nullptr);
    EXPECT_NE(DoodleSetImageAttr(DoodleCreateImage(), "not json"), 0);

    auto stroke = DoodleCreateAction();
    DoodleAddActionPosition(stroke, 0, 0);
    DoodleSessionAddAction(session, true, stroke);
    DoodleAddActionPosition(stroke, 1, 1);   // the history holds a copy
    DoodleSessionAddAction(session, false, DoodleParseAction(DoodlePrintAction(stroke)));
    ASSERT_EQ(DoodleSessionGetActionCount(session), 2);
    bool local = false;
    EXPECT_EQ(DoodleGetActionPositionCount(DoodleSessionGetAction(session, 0, &local)), 1);
    EXPECT_TRUE(local);
    DoodleSessionGetAction(session, 1, &local);
    EXPECT_FALSE(local);
    DoodleDeleteSession(session);
    EXPECT_EQ(DoodleSessionGetActionCount(session), 0);
}

}  // namespace
