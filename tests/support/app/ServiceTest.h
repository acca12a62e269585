#pragma once
// ApiTest with a logged-in user and one-call requests: send() starts a service call and waits
// for its answer, success or failure, so a test reads what the fake API server answered.
#include "src/net/QMEndpoint.h"
#include "tests/support/app/AnyReply.h"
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
        QMNetReply reply;   // a typed service's reply as it came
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

    // The success and failure a test hands to a typed service, whatever the endpoint's model:
    // both record the reply in an Outcome, with the typed payload as its data.
    struct Sink {
        Outcome* out;
        bool* done;
        template <class M> operator QMSuccess<M>() const {
            return [out = out, done = done](const QMReply<M>& reply) {
                out->reply = reply;
                out->status = reply.status;
                out->data = AnyReply::payload(reply);
                *done = true;
            };
        }
        operator QMFailure() const {
            return [out = out, done = done](const QMNetReply& reply) {
                out->reply = reply;
                out->failed = true;
                *done = true;
            };
        }
    };
    Outcome sendTyped(const std::function<void(Sink, Sink)>& call) {
        Outcome out;
        bool done = false;
        call(Sink{&out, &done}, Sink{&out, &done});
        EXPECT_TRUE(runUntil([&] { return done; }));
        return out;
    }
};
