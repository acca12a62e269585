// NSNotificationCenter: synchronous delivery to block and owner observers, and their removal.
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

class Listener : public Object {
public:
    std::vector<std::string> heard;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override { center().removeAllForTests(); }
    static NSNotificationCenter& center() { return NSNotificationCenter::defaultCenter(); }
};

TEST_F(NotificationCenterTest, BlockAndOwnerObserversHearOnThePostingThread) {
    std::vector<std::string> heard;
    std::thread::id blockThread, ownerThread;
    auto token = center().addObserver("QMUserLoginDidChangeNotification", [&](const NSNotification& n) {
        blockThread = std::this_thread::get_id();
        heard.push_back("block:" + n.userInfo().value("uid", std::string()));
    });
    auto listener = std::make_shared<Listener>();
    center().addObserver(listener, "QMUserLoginDidChangeNotification", [&](const NSNotification& n) {
        ownerThread = std::this_thread::get_id();
        heard.push_back("owner:" + n.userInfo().value("uid", std::string()));
    });
    center().post("SomethingElse");
    EXPECT_TRUE(heard.empty());

    std::thread poster([] {
        NSNotificationCenter::defaultCenter().post("QMUserLoginDidChangeNotification", nullptr, Json{{"uid", "42"}});
    });
    auto posterId = poster.get_id();
    poster.join();
    EXPECT_EQ(heard, (std::vector<std::string>{"block:42", "owner:42"}));   // registration order, before post() returned
    EXPECT_EQ(blockThread, posterId);
    EXPECT_EQ(ownerThread, posterId);
}

TEST_F(NotificationCenterTest, OwnerObserverStopsOnceTheOwnerIsGone) {
    int calls = 0;
    auto listener = std::make_shared<Listener>();
    std::weak_ptr<Listener> weak = listener;
    center().addObserver(listener, "kPostLogoutNotification", [&calls](const NSNotification&) { ++calls; });
    center().post("kPostLogoutNotification");
    EXPECT_EQ(calls, 1);
    listener.reset();
    EXPECT_TRUE(weak.expired());   // the centre does not keep its observers alive
    center().post("kPostLogoutNotification");
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationCenterTest, RemoveObserverByOwnerAndByName) {
    auto listener = std::make_shared<Listener>();
    for (const char* name : {"a", "b"}) {
        center().addObserver(listener, name, [l = listener.get(), name](const NSNotification&) { l->heard.push_back(name); });
    }
    center().removeObserver(listener.get(), "a");
    center().post("a");
    center().post("b");
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"b"}));
    center().removeObserver(listener.get());
    center().post("b");
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, ReleasingTheTokenRemovesABlockObserver) {
    int calls = 0;
    auto token = center().addObserver("n", [&](const NSNotification&) { ++calls; });
    auto copy = token;
    center().post("n");
    token.reset();
    center().post("n");   // a copy still holds the observation
    copy.reset();
    center().post("n");
    EXPECT_EQ(calls, 2);
}

TEST_F(NotificationCenterTest, SenderFilterMatchesOnlyThatLiveObject) {
    auto sender = std::make_shared<Listener>();
    auto other = std::make_shared<Listener>();
    int calls = 0;
    auto token = center().addObserver("n", [&](const NSNotification& n) {
        EXPECT_EQ(n.object, sender);
        ++calls;
    }, sender);
    center().post("n", other);
    center().post("n");
    center().post("n", sender);
    EXPECT_EQ(calls, 1);
    sender.reset();   // a gone sender matches nothing, not even a notice without sender
    center().post("n");
    center().post("n", other);
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationCenterTest, ObserversMayRemoveThemselvesAndOthersDuringDelivery) {
    std::vector<std::string> heard;
    NSNotificationToken second;
    auto listener = std::make_shared<Listener>();
    NSNotificationToken first = center().addObserver("n", [&](const NSNotification&) {
        heard.push_back("first");
        first.reset();                              // itself
        second.reset();                             // a later block observer
        center().removeObserver(listener.get());    // a later owner observer
        listener.reset();
    });
    second = center().addObserver("n", [&](const NSNotification&) { heard.push_back("second"); });
    center().addObserver(listener, "n", [&](const NSNotification&) { heard.push_back("owner"); });
    auto survivor = center().addObserver("n", [&](const NSNotification&) { heard.push_back("survivor"); });
    center().post("n");
    center().post("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "survivor", "survivor"}));
}

TEST_F(NotificationCenterTest, PostingFromAnObserverDeliversNestedNoticeFirst) {
    std::vector<std::string> heard;
    NSNotificationToken late;
    auto outer = center().addObserver("outer", [&](const NSNotification&) {
        heard.push_back("outer");
        center().post("inner");
        // Added during delivery: hears later notices, not the one being delivered.
        late = center().addObserver("outer", [&](const NSNotification&) { heard.push_back("late"); });
    });
    auto inner = center().addObserver("inner", [&](const NSNotification&) { heard.push_back("inner"); });
    auto after = center().addObserver("outer", [&](const NSNotification&) { heard.push_back("outer-2"); });
    center().post("outer");
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner", "outer-2"}));
}

TEST_F(NotificationCenterTest, OwnerDestroyedOnAnotherThreadWhileNoticesFly) {
    // Registration, removal by death and posting from several threads at once stay consistent.
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto owner = std::make_shared<Listener>();
                center().addObserver(owner, "busy", [&](const NSNotification&) { ++calls; });
                auto token = center().addObserver("busy", [&](const NSNotification&) { ++calls; });
                center().post("busy");
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_GE(calls.load(), 800 * 2);   // each post reaches at least its own two observers
    calls = 0;
    center().post("busy");
    EXPECT_EQ(calls, 0);   // every owner and token is gone
}

TEST_F(NotificationCenterTest, QueueObserverRunsOnItsQueueAndThePosterWaitsForIt) {
    std::vector<std::string> heard;   // main thread only
    auto token = center().addObserver("CXCallStateChanged", nullptr, NSOperationQueue::mainQueue(),
                                      [&](const NSNotification& n) {
                                          EXPECT_TRUE(RunLoop::isMainThread());
                                          heard.push_back(n.userInfo().value("state", std::string()));
                                      });
    center().post("CXCallStateChanged", nullptr, Json{{"state", "inline"}});   // on the main thread: at once
    EXPECT_EQ(heard, (std::vector<std::string>{"inline"}));

    std::atomic<bool> posted{false};
    std::atomic<size_t> heardWhenPostReturned{0};
    std::thread kit([&] {   // a vendor's own thread
        NSNotificationCenter::defaultCenter().post("CXCallStateChanged", nullptr, Json{{"state", "from-kit"}});
        heardWhenPostReturned = heard.size();
        posted = true;
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return posted.load(); }, 60));
    kit.join();
    EXPECT_EQ(heard, (std::vector<std::string>{"inline", "from-kit"}));
    EXPECT_EQ(heardWhenPostReturned, 2u);   // post() returned only after the block had run
}

TEST_F(NotificationCenterTest, NotificationCarriesUserInfoAndLiveObjects) {
    auto controller = std::make_shared<Listener>();
    NSNotification sent;
    sent.name = "kTextChatIntoVideoNotification";
    sent.objects["controller"] = controller;
    std::shared_ptr<Object> received;
    bool nullInfo = false;
    auto token = center().addObserver(sent.name, [&](const NSNotification& n) {
        received = n.objects.at("controller");
        nullInfo = n.userInfo().is_null();
    });
    center().post(sent);
    EXPECT_EQ(received, controller);
    EXPECT_TRUE(nullInfo);
}

}  // namespace
