// The sign-in activity's operations, which stand behind no request: nothing goes out and
// neither callback is called.
#include "platform/core/RunLoop.h"
#include "src/activities/api/QMActivityService.h"
#include "src/activities/api/QMActivitySinInModel.h"
#include "tests/support/app/ServiceTest.h"

namespace {

using ActivitySignInTest = ServiceTest;

TEST_F(ActivitySignInTest, TheSignInOperationsSendNothingAndCallNeitherCallback) {
    api().clearLog();
    int called = 0;
    QMActivityService::queryisJoinedSinInActivitySuccessBlock([&](const QMReply<QMRawData>&) { ++called; },
                                                              [&](const QMNetReply&) { ++called; });
    QMActivityService::joinSinInActivitySuccessBlock([&](const QMReply<QMRawData>&) { ++called; }, [&](const QMNetReply&) { ++called; });
    QMActivityService::querySinInActivitySuccessBlock([&](const QMReply<QMActivitySinInModel>&) { ++called; },
                                                      [&](const QMNetReply&) { ++called; });
    ASSERT_TRUE(waitUntilQuiet());
    RunLoop::main().advance(1.0);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(api().count(), 0u);
}

}  // namespace
