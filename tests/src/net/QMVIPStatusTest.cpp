// The member flag of the user store and its refresh from "member_index".
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/api/QMNetEndpoints.h"
#include "tests/support/app/ApiTest.h"

TEST_F(ApiTest, MemberFlagIsRefreshedOnSuccessAndKeptOnRefusal) {
    logIn("1001");
    EXPECT_FALSE(QMLoginUser::VIPStatus().has_value());   // nothing stored reads as nothing

    api().onEnvelope(QMNetEndpoints::memberIndex, 1, "ok", Json{{"is_vip", 1}, {"vip_endtime", "2027-01-01"}});
    QMLoginManager::sharedManager().refreshVIPStatus();
    ASSERT_TRUE(waitForRequest("member_index"));
    ASSERT_TRUE(runUntil([] { return QMLoginUser::VIPStatus().has_value(); }));
    EXPECT_EQ(api().last(QMNetEndpoints::memberIndex).query("member_id"), "1001");
    EXPECT_TRUE(*QMLoginUser::VIPStatus());
    EXPECT_EQ(QMLoginUser::VIPEndTime(), "2027-01-01");

    api().onEnvelope(QMNetEndpoints::memberIndex, 0, "busy", Json{{"is_vip", 0}});
    QMLoginManager::sharedManager().refreshVIPStatus();
    ASSERT_TRUE(waitForRequest("member_index", 2));
    runUntilIdle();
    EXPECT_TRUE(*QMLoginUser::VIPStatus());

    QMLoginUser::setVIPStatus("0");
    EXPECT_FALSE(*QMLoginUser::VIPStatus());
}
