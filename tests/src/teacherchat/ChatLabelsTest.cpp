#include "platform/core/Clock.h"
#include "platform/core/TimeZone.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/api/BVChatModelConvertHandler.h"
#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

namespace {

class ChatLabelsTest : public AppTest {
protected:
    void TearDown() override {
        TimeZone::resetDeviceZone();
        AppTest::TearDown();
    }
    static std::string label(double t, bool ch = true) { return BVChatModelConvertHandler::getMonthTime(t, ch); }
};

struct LabelCase {
    const char* zone;
    double now;
    double t;
    bool chinese;
    const char* expected;
};

TEST_F(ChatLabelsTest, LabelsFollowTheLocalCalendar) {
    const LabelCase cases[] = {
        // Asia/Shanghai, now 2017-06-15 10:00.
        {"Asia/Shanghai", 1497492000, 1497490200, true, "09:30"},
        {"Asia/Shanghai", 1497492000, 1497412800, true, "昨天 12:00"},
        {"Asia/Shanghai", 1497492000, 1497394800, true, "昨天 07:00"},   // yesterday here, not in UTC
        {"Asia/Shanghai", 1497492000, 1483196400, true, "16-12-31 23:00"},
        {"Asia/Shanghai", 1497492000, 1497492000 + 3600, true, "11:00"},   // later today
        {"Asia/Shanghai", 1497492000, 1497492000 + 86400 * 3, true, "06-18 10:00"},
        // Shanghai at 02:00: the UTC day is still the day before.
        {"Asia/Shanghai", 1497463200, 1497355200, true, "06-13 20:00"},
        {"Asia/Shanghai", 1497463200, 1497405600, true, "昨天 10:00"},
        // A year's first half hour: yesterday is last year.
        {"Asia/Shanghai", 1514737800, 1514732400, true, "17-12-31 23:00"},
        // West of UTC, late evening: UTC is already the next day.
        {"America/New_York", 1497578400, 1497481200, true, "昨天 19:00"},
        {"America/New_York", 1497578400, 1497549900, true, "14:05"},
        // English labels.
        {"America/New_York", 1497578400, 1497549900, false, "02:05 PM"},
        {"America/New_York", 1497578400, 1488999900, false, "03/08 02:05 PM"},
        {"America/New_York", 1497578400, 1425837900, false, "03/08/15 02:05 PM"},
        {"America/New_York", 1497578400, 1497578400 + 60, false, ""},   // the future
        {"Asia/Shanghai", 1497492000, 0.5, true, ""},
        {"Asia/Shanghai", 1497492000, 0, true, ""},
        {"Asia/Shanghai", 1497492000, 0, false, ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(TimeZone::setDeviceZone(c.zone));
        Clock::useVirtual(c.now);
        EXPECT_EQ(label(c.t, c.chinese), c.expected) << c.zone << " " << c.now << " " << c.t;
    }
}

TEST_F(ChatLabelsTest, TheCommentVariantHasNoYesterdayAndLabelsZero) {
    ASSERT_TRUE(TimeZone::setDeviceZone("Asia/Shanghai"));
    Clock::useVirtual(1497492000);
    EXPECT_EQ(BVChatModelConvertHandler::getCommentMonthTime(1497412800, true), "06-14 12:00");
    EXPECT_EQ(BVChatModelConvertHandler::getCommentMonthTime(0, true), "70-01-01 08:00");
    EXPECT_EQ(BVChatModelConvertHandler::getCommentMonthTime(0, false), "");
}

TEST_F(ChatLabelsTest, ConversationRowsTakeTheAvatarPrefixOnlyForRelativePaths) {
    struct Case {
        std::optional<std::string> prefix;
        std::string path, expected;
    } cases[] = {{std::string("http://img/"), "http://img/a.jpg", "http://img/a.jpg"},
                 {std::string("http://img/"), "a.jpg", "http://img/a.jpg"},
                 {std::nullopt, "a.jpg", "a.jpg"}};
    for (const auto& c : cases) {
        BVChatCache::setHeadPicPathPrefix(c.prefix);
        auto w = std::make_shared<BVChatWindowModel>();
        w->userID = "88";
        w->userName = "Ms Wu";
        w->headPicPath = c.path;
        w->noReadCount = 0;
        w->timestamp = 42;
        auto row = BVChatModelConvertHandler::convertChatWindowToChatList(w);
        EXPECT_EQ(row->targetAvatarUrl, c.expected);
        EXPECT_EQ(row->messageCount, "0");
        EXPECT_EQ(row->time, 42);
    }
    EXPECT_EQ(BVChatModelConvertHandler::convertChatWindowToChatList(nullptr), nullptr);
}

TEST_F(ChatLabelsTest, UnitePlatformIdDefaultsThePrefix) {
    BVChatListModel m;
    m.targetUId = "123";
    m.targetUcid = "456";
    EXPECT_EQ(m.unitePlatformID(), "bv_123_456");
    EXPECT_EQ(m.targetIDPrefix, "bv");
    m.targetIDPrefix = "tm";
    EXPECT_EQ(m.unitePlatformID(), "tm_123_456");
    m.targetUcid.reset();
    EXPECT_EQ(m.unitePlatformID(), "");
}

TEST_F(ChatLabelsTest, MessagesConvertToStoreRecords) {
    auto m = std::make_shared<MessageModel>();
    m->msgTargetIdentify = "bv_88_3";
    m->msgByTargetUserName = "Ms Wu";
    m->targetHeadPicUrlName = "t.png";
    m->msgText = "hello";
    m->msgType = 1;
    m->timestamp = 77;
    m->noReadMsgCount = 2;
    m->msgFromMe = true;
    auto w = BVChatModelConvertHandler::convertMessageModelToChatWindow(m);
    EXPECT_EQ(w->userID, "88");
    EXPECT_EQ(w->userUCID, "3");
    EXPECT_EQ(w->targetIDPrefix, "bv");
    EXPECT_EQ(w->noReadCount, 2);
    EXPECT_EQ(w->recentMessageContent, "hello");
    auto c = BVChatModelConvertHandler::convertMessageModelToChatMessage(m);
    EXPECT_TRUE(c->isMy);
    EXPECT_EQ(c->timestamp, 77);
    EXPECT_EQ(c->userID, "88");
    EXPECT_EQ(c->content, "hello");
}

}  // namespace
