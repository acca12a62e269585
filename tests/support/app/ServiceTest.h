#pragma once
// ApiTest with a logged-in user and one-call requests: send() starts a service call and waits
// for its answer, success or failure, so a test reads what the fake API server answered.
#include "src/net/QMNetWorkManager.h"
#include "tests/support/app/ApiTest.h"

#include <functional>
#include <memory>
#include <optional>

class ServiceTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        logIn();
    }
    struct Outcome {
        long status = -1;
        QMResponseData data;
        bool failed = false;
    };
    Outcome send(const std::function<void(QMNetSuccess, QMNetFailure)>& call) {
        Outcome out;
        bool done = false;
        call([&](long status, const QMNetMessage&, const QMResponseData& data) {
                 out.status = status;
                 out.data = data;
                 done = true;
             },
             [&](std::shared_ptr<const Json>, const std::optional<NSError>&) {
                 out.failed = true;
                 done = true;
             });
        EXPECT_TRUE(runUntil([&] { return done; }));
        return out;
    }
};
