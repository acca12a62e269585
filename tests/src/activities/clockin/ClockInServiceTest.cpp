// The clock-in APIs and their models: what each operation sends, and the days read in UTC+8
// whatever the device's zone.
#include "platform/core/Json.h"
#include "platform/core/TimeZone.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/api/QMClockInService.h"
#include "tests/support/app/ServiceTest.h"

#include <functional>
#include <string>

namespace {

class ClockInServiceTest : public ServiceTest {
protected:
    void TearDown() override {
        TimeZone::setDeviceZone(kDeviceZone);
        ServiceTest::TearDown();
    }
};

TEST_F(ClockInServiceTest, DaysAreCalendarDaysOfUtcPlus8WhateverTheDeviceZone) {
    struct Case {
        double time;
        long year, month, day;
    };
    const Case cases[] = {
        {1499961600, 2017, 7, 14},   // 16:00 UTC on 13 July: midnight of 14 July in UTC+8
        {1499961599, 2017, 7, 13},
        {1499961599.9, 2017, 7, 13},   // the whole seconds count
        {1514735999, 2017, 12, 31},
        {1514736000, 2018, 1, 1},
    };
    for (const char* zone : {"Asia/Shanghai", "America/Los_Angeles", "UTC", "Pacific/Kiritimati"}) {
        ASSERT_TRUE(TimeZone::setDeviceZone(zone));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(c.time));
            auto day = QMModelAdapter::modelOfClass<QMClockInDayModel>(Json{{"time", c.time}});
            ASSERT_TRUE(day);
            EXPECT_EQ(day->year, c.year);
            EXPECT_EQ(day->month, c.month);
            EXPECT_EQ(day->day, c.day);
            EXPECT_EQ(day->status, QMClockInDayStatusClockedIn);
        }
    }
    // A day without a time keeps its date and status empty.
    auto empty = QMModelAdapter::modelOfClass<QMClockInDayModel>(Json::object());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->year, 0);
    EXPECT_EQ(empty->day, 0);
    EXPECT_EQ(empty->status, 0u);
}

TEST_F(ClockInServiceTest, ThePageStateMapsItsNestedRecordsBoxMedalAndPrize) {
    const Json page = {
        {"sign_rank", "你的打卡排名超过了90%的用户"}, {"day", 12}, {"total_day", 40}, {"join_day", 66},
        {"card_num", 2}, {"today_sign", 1}, {"now_time", 1500000000}, {"reg_time", 1400000000},
        {"open_bag_time", 1499000000},
        {"week_record", {{"last_week", {{{"time", 1499097600}}}}, {"this_week", {{{"time", 1499961600}}, {{"time", 1499875200}}}}}},
        {"box", {{"medal_list", {{{"id", 3}, {"title", "坚持7天"}, {"day", 7}, {"pic", "http://x/m.png"}, {"is_get", 1}}}},
                 {"card_list", {{{"id", 9}, {"prize_id", 4}, {"type", 1}, {"end_time", 1510000000}, {"dec", "补签卡一张"}}}}}},
        {"medal", {{"id", 3}, {"title", "坚持7天"}}},
        {"prize", {{"id", 9}, {"prize_id", 4}, {"end_time", 1510000000}, {"dec", "补签卡一张"}, {"pic", "http://x/p.png"}}},
        {"share_title", "打卡"}, {"share_description", "我在坚持配音"}, {"share_pic", "http://x/s.png"},
        {"share_url", "http://x/s.html"}};
    auto model = QMModelAdapter::modelOfClass<QMClockInNewModel>(page);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->continousClockInCount, 12);
    EXPECT_EQ(model->cardCount, 2);
    EXPECT_EQ(model->nowTime, 1500000000);
    ASSERT_TRUE(model->weekRecord);
    ASSERT_EQ(model->weekRecord->thisWeekRecord.size(), 2u);
    EXPECT_EQ(model->weekRecord->thisWeekRecord[0]->day, 14);
    EXPECT_EQ(model->weekRecord->lastWeekRecord[0]->day, 4);
    ASSERT_TRUE(model->treasureBox);
    EXPECT_EQ(model->treasureBox->medalArray[0]->needDays, 7);
    EXPECT_EQ(model->treasureBox->prizeArray[0]->prizeType, 1);
    ASSERT_TRUE(model->prize && model->prize->prizeId);
    EXPECT_EQ(*model->prize->prizeId, 4);
    EXPECT_EQ(model->prize->decString, "补签卡一张");
    EXPECT_EQ(model->medal->identifier, 3);
    EXPECT_EQ(model->shareContent, "我在坚持配音");
    EXPECT_FALSE(model->recordList);
    // A prize without "prize_id" is one the screen does not announce.
    auto prize = QMModelAdapter::modelOfClass<QMClockInPrizeModel>(Json{{"id", 1}});
    ASSERT_TRUE(prize);
    EXPECT_FALSE(prize->prizeId);
}

TEST_F(ClockInServiceTest, EachOperationSendsItsApiWithoutTheCache) {
    struct Case {
        const char* api;
        const char* method;
        std::function<void(Sink, Sink)> call;
        Json data;
        std::function<bool(const QMResponseData&)> mapped;
    };
    const Case cases[] = {
        {"sign_page", "GET", QMClockInService::getClockInDataWithSuccess, Json{{"page_number", 30}, {"small_bag", "3,10"}, {"if_open", 1}},
         [](const QMResponseData& d) { auto m = d.modelAs<QMClockInPageModel>(); return m && m->daysPerpage == 30 && m->autoClockIn; }},
        {"sign_page", "GET", QMClockInService::queryClockInDetailWithSuccess, Json{{"day", 3}},
         [](const QMResponseData& d) { auto m = d.modelAs<QMClockInNewModel>(); return m && m->continousClockInCount == 3; }},
        {"sign_dopage", "GET", QMClockInService::clockInWithSuccess, Json{{"ok", 1}},
         [](const QMResponseData& d) { return d.jsonValue().contains("ok"); }},
        {"sign_signOpen", "POST", QMClockInService::turnOnAutoClockInModeWithSuccess, Json{{"ok", 1}},
         [](const QMResponseData& d) { return d.jsonValue().contains("ok"); }},
        {"sign_recordList", "GET", QMClockInService::queryClockInRecordWithSuccess, Json{{"now_mon", {{{"time", 1499961600}}}}},
         [](const QMResponseData& d) { auto m = d.modelAs<QMClockInRecordModel>(); return m && m->currentMonthRecord.size() == 1; }},
        {"sign_mybox", "GET",
         [](auto s, auto f) { QMClockInService::getTreasureBoxWithTargetID(std::nullopt, s, f); },
         Json{{"medal_list", Json::array()}},
         [](const QMResponseData& d) { return bool(d.modelAs<QMMyTreasureBoxModel>()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        // Two identical calls both reach the server: nothing is answered from a cache.
        api().onEnvelope(c.api, 1, "ok", c.data);
        const auto before = api().count(c.api);
        for (int i = 0; i < 2; ++i) {
            auto out = sendTyped(c.call);
            EXPECT_EQ(out.status, 1);
            EXPECT_TRUE(c.mapped(out.data));
        }
        EXPECT_EQ(api().count(c.api), before + 2);
        EXPECT_EQ(api().last(c.api).method, c.method);
    }
    EXPECT_FALSE(api().last("sign_mybox").hasParam("touid"));
}

TEST_F(ClockInServiceTest, AMakeUpPostsTheDayStartAndUserPagesAskForStartAndRows) {
    api().onEnvelope("sign_supply", 1, "ok");
    auto out = sendTyped([](auto s, auto f) { QMClockInService::retroactiveWithTimeStamp(1499961600.0, s, f); });
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(api().last("sign_supply").method, "POST");
    EXPECT_EQ(api().last("sign_supply").form("time"), "1499961600");

    api().onEnvelope("sign_dailyRecord", 1, "ok", Json{{"total", 31}, {"lists", {{{"uid", 7}, {"nickname", "Ann"}, {"avatar", "http://x/a.png"}}}}});
    out = sendTyped([](auto s, auto f) { QMClockInService::queryClockInUserListWithStart(20, 20, s, f); });
    auto users = out.data.modelAs<QMClockInUserListModel>();
    ASSERT_TRUE(users);
    EXPECT_EQ(users->totalCount, 31);
    ASSERT_EQ(users->usersArray.size(), 1u);
    EXPECT_EQ(users->usersArray[0]->userID, 7);
    EXPECT_EQ(api().last("sign_dailyRecord").query("start"), "20");
    EXPECT_EQ(api().last("sign_dailyRecord").query("rows"), "20");

    api().onEnvelope("sign_mybox", 1, "ok", Json::object());
    sendTyped([](auto s, auto f) { QMClockInService::getTreasureBoxWithTargetID(std::string("88"), s, f); });
    EXPECT_EQ(api().last("sign_mybox").query("touid"), "88");

    // A refused reply reaches the caller with its status and raw data; nothing is mapped.
    api().onEnvelope("sign_recordList", 0, "登录失效", Json{{"x", 1}});
    out = sendTyped(QMClockInService::queryClockInRecordWithSuccess);
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.data.modelAs<QMClockInRecordModel>());
}

}  // namespace
