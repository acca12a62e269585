// The two-tab call record screen: the missed-call badge from the stored count, the tabs'
// analytics, clearing the count on the Chinese teachers' tab, and no swiping between pages.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UILabel.h"
#include "src/app/api/QMMsgUnReadManager.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/teachers/records/QMChatRecordTotalViewController.h"
#include "src/teachers/records/QMChattingRecordViewController.h"
#include "src/teachers/records/QMForeignChatRecordViewController.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/src/teachers/TeacherPagesFixture.h"

namespace call_record_tabs_test {

class CallRecordTabsTest : public TeacherPagesTest {
protected:
    void SetUp() override {
        TeacherPagesTest::SetUp();
        api().onEnvelope(QMTeacherEndpoints::foreignCalls, 1, "ok", Json::array({{{"id", 1}, {"tch_nickname", "Anna"}, {"minutes", 61}, {"amount", 2}}}));
        api().onEnvelope(QMTeacherEndpoints::callList, 1, "ok",
                         Json::array({{{"id", 2}, {"nickname", "王老师"}, {"minutes", 65}, {"status", 2}, {"fund_type", 2}, {"price", "3.00"}}}));
    }
    void tapTab(const std::shared_ptr<QMChatRecordTotalViewController>& screen, NSInteger index) {
        auto tabs = driver().find(QMChatRecordTotalIds::tabs, screen);
        const CGRect r = tabs->frameForSegment(index);
        driver().tapAt(tabs->convertPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
        driver().runUntilIdle();
    }
    static std::string lastClick() {
        std::string detail;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            if (e.name == "me_my_calliing_record") detail = e.detail;
        return detail;
    }
};

TEST_F(CallRecordTabsTest, TheBadgeShowsTheStoredCountUntilTheChineseTabIsChosen) {
    QMMsgUnReadManager::clearMsgCountWithType(0);
    QMMsgUnReadManager::addMsgCountWithType(0, 3);
    auto screen = push<QMChatRecordTotalViewController>();
    ASSERT_TRUE(waitForRequest("brivo_calls"));
    driver().runUntilIdle();
    EXPECT_EQ(screen->title(), "通话记录");
    EXPECT_FALSE(driver().find(QMChatRecordTotalIds::missedCount, screen)->isHidden());
    EXPECT_EQ(driver().find(QMChatRecordTotalIds::missedCount, screen)->text(), "3");
    EXPECT_FALSE(screen->pageViewController->swipeEnabled());
    EXPECT_EQ(screen->pageViewController->currentIndex(), 0);
    screenshot("call_records_tabs");

    // The first tab's handling leaves the badge (a tap on the tab already chosen sends no change).
    tapTab(screen, 0);
    EXPECT_TRUE(lastClick().empty());
    screen->tabControlValueChanged(driver().find(QMChatRecordTotalIds::tabs, screen));
    EXPECT_FALSE(driver().find(QMChatRecordTotalIds::missedCount, screen)->isHidden());
    EXPECT_EQ(QMMsgUnReadManager::msgCountWithType(0), 3);
    EXPECT_NE(lastClick().find("foreignteacher"), std::string::npos) << lastClick();

    tapTab(screen, 1);
    ASSERT_TRUE(waitForRequest("voiceTeacher_call_list"));
    driver().runUntilIdle();
    EXPECT_EQ(screen->pageViewController->currentIndex(), 1);
    EXPECT_EQ(driver().find(QMChatRecordTotalIds::tabs, screen)->prevSelectedSegmentIndex(), 1);
    EXPECT_TRUE(driver().find(QMChatRecordTotalIds::missedCount, screen)->isHidden());
    EXPECT_EQ(QMMsgUnReadManager::msgCountWithType(0), 0);
    EXPECT_NE(lastClick().find("chineseteacher"), std::string::npos) << lastClick();
    auto voice = std::dynamic_pointer_cast<QMChattingRecordViewController>(screen->viewControllers[1]);
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->items.size(), 1u);
    screenshot("call_records_tabs_chinese");
}

TEST_F(CallRecordTabsTest, NoStoredCountShowsNoBadge) {
    QMMsgUnReadManager::clearMsgCountWithType(0);
    auto screen = push<QMChatRecordTotalViewController>();
    ASSERT_TRUE(waitForRequest("brivo_calls"));
    driver().runUntilIdle();
    EXPECT_TRUE(driver().find(QMChatRecordTotalIds::missedCount, screen)->isHidden());
}

}  // namespace call_record_tabs_test
