#pragma once
// ScreenTest: the fixture of the app's screen tests. ApiTest's sandbox, bundle and fake API
// server (HTTPS, the app's own API dictionary in test mode) with the key window, navigation
// stack, driver and screen helpers of ScreenHarness.h, the text tables loaded and a stand-in
// login screen (declared in tests/support/app/ApiTest.h, built in test_support_api).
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
#include "tests/support/app/ApiTest.h"
