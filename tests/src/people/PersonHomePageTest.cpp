#include "src/net/QMLoginUser.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "tests/support/ui/ScreenTest.h"

TEST_F(ScreenTest, PersonPageOpensForOtherUsersAndNotForTheViewerHimself) {
    QMLoginUser::setUserID("1001");
    EXPECT_EQ(QMPersonHomePageViewController::create("1001"), nullptr);

    auto page = QMPersonHomePageViewController::create("2002");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->userID(), "2002");
    pushScreen(page);
    EXPECT_EQ(top<QMPersonHomePageViewController>(), page);
    expectReleasedAfterPop(page);
}

TEST_F(ScreenTest, PersonPageOpensForEveryIdWithoutALogin) {
    QMLoginUser::setUserID(QMLoginUser::kGuestUserID);
    EXPECT_NE(QMPersonHomePageViewController::create("1001"), nullptr);
}
