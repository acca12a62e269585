// The personal centre's "通话记录" row: for a signed-in learner it pushes the foreign-teacher
// call records under that title without the bottom bar; a guest is asked to log in.
#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "src/net/QMLoginManager.h"
#include "src/profile/centre/QMPersonCenterViewController.h"
#include "src/profile/api/QMUserCenterModel.h"
#include "src/teachers/QMTeachersScreens.h"
#include "src/teachers/records/QMForeignChatRecordViewController.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/src/teachers/TeacherPagesFixture.h"

namespace call_record_entry_test {

class CallRecordEntryTest : public TeacherPagesTest {
protected:
    void SetUp() override {
        TeacherPagesTest::SetUp();
        registerTeachersRoutes();
        api().onEnvelope("member_index", 1, "", Json{{"uid", "1001"}, {"nickname", "小明"}});
        api().onEnvelope("messages_index", 1, "", Json{{"msg_system", nullptr}});
        api().onEnvelope("basic_actionhiden", 0, "");
        api().onEnvelope(QMTeacherEndpoints::foreignCalls, 1, "ok", Json::array({{{"id", 1}, {"tch_nickname", "Anna"}, {"minutes", 61}, {"amount", 2}}}));
    }
    // Taps the row as a finger would, once the centre has read its first replies.
    bool tapCallRecordRow() {
        auto centre = push<QMPersonCenterViewController>();
        waitUntilQuiet();
        driver().runUntilIdle();
        for (NSInteger s = 0; s < NSInteger(centre->personSectionsArray.size()); ++s)
            for (NSInteger r = 0; r < centre->visibleRowCount(s); ++r) {
                if (centre->personSectionsArray[std::size_t(s)]->cellModels[std::size_t(r)]->identifier != "call_record") continue;
                const auto path = NSIndexPath::indexPathForRow(r, s);
                centre->tableView->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
                centre->tableView->layoutIfNeeded();
                auto cell = centre->tableView->cellForRowAtIndexPath(path);
                if (!cell || !driver().tap(cell)) return false;
                driver().runUntilIdle();
                return true;
            }
        return false;
    }
};

TEST_F(CallRecordEntryTest, TheRowPushesTheForeignTeacherCallRecords) {
    ASSERT_TRUE(tapCallRecordRow());
    auto records = top<QMForeignChatRecordViewController>();
    ASSERT_TRUE(records);
    EXPECT_EQ(records->title(), "通话记录");
    EXPECT_TRUE(records->hidesBottomBarWhenPushed);
    ASSERT_TRUE(waitForRequest("brivo_calls"));
    waitUntilQuiet();
    driver().runUntilIdle();
    EXPECT_EQ(records->chatArrays.size(), 1u);
    EXPECT_TRUE(driver().findText("通话记录"));
}

TEST_F(CallRecordEntryTest, AGuestIsAskedToLogInFirst) {
    QMLoginManager::sharedManager().logout();
    const std::size_t before = loginScreensShown();
    ASSERT_TRUE(tapCallRecordRow());
    EXPECT_FALSE(top<QMForeignChatRecordViewController>());
    EXPECT_EQ(loginScreensShown(), before + 1);
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignCalls), 0u);
}

}  // namespace call_record_entry_test
