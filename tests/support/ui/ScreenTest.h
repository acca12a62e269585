#pragma once
// ScreenTest: the fixture of the app's screen tests, AppTest's sandbox and fake API server
// with the key window, navigation stack, driver and screen helpers of ScreenHarness.h.
//
//   TEST_F(ScreenTest, ...) {
//       auto screen = push<QMSomeViewController>("123");
//       ASSERT_TRUE(driver().tapText("保存"));
//       EXPECT_EQ(api().last("save").param("id"), "123");
//       expectReleasedAfterPop(screen);
//   }
//
// The same test on each phone width:
//   class MyScreenTest : public ScreenWidthTest<ScreenTest> {};
//   TEST_P(MyScreenTest, ...) {...}
//   INSTANTIATE_TEST_SUITE_P(Widths, MyScreenTest, kScreenWidths);
#include "tests/support/AppTest.h"
#include "tests/support/ui/ScreenHarness.h"

class ScreenTest : public BasicScreenTest<AppTest> {};
