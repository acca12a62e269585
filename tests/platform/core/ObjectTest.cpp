#include "platform/core/Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Protocol {
public:
    virtual ~Protocol() = default;
};

class Screen : public Object, public Protocol {
public:
    std::vector<std::string> shown;
    long lastStatus = 0;

    // The shape a screen uses: a service takes std::function callbacks, the screen hands it
    // guarded generic lambdas.
    void load(std::function<void(std::function<void(long, std::vector<std::string>)>)> service) {
        service(guarded(this, [](auto& screen, long status, auto items) {
            screen.lastStatus = status;
            screen.shown = std::move(items);
        }));
    }
};

template <class T> class Box : public Object {};

}  // namespace

namespace outer {
struct Named : Object {};
}  // namespace outer

TEST(Object, GuardedGenericLambdaFitsAStdFunctionAndIsSkippedOnceTheOwnerIsGone) {
    auto screen = std::make_shared<Screen>();
    std::function<void(long, std::vector<std::string>)> reply;
    screen->load([&](auto callback) { reply = std::move(callback); });
    ASSERT_TRUE(reply);

    reply(200, {"a", "b"});
    EXPECT_EQ(screen->lastStatus, 200);
    EXPECT_EQ(screen->shown, (std::vector<std::string>{"a", "b"}));

    std::weak_ptr<Screen> weak = screen;
    screen.reset();
    ASSERT_TRUE(weak.expired());
    reply(500, {"late"});   // the screen is gone: nothing runs, nothing crashes
}

TEST(Object, GuardedBindsAMethodOfTheOwnerAndSkipsItOnceTheOwnerIsGone) {
    struct Page : Screen {
        void onReply(long status, const std::vector<std::string>& items) {
            lastStatus = status;
            shown = items;
        }
        void onStatus(long status) const { seen.push_back(status); }
        mutable std::vector<long> seen;
    };
    auto page = std::make_shared<Page>();
    std::function<void(long, const std::vector<std::string>&)> reply = guarded(page.get(), &Page::onReply);
    std::function<void(long)> status = guarded(page.get(), &Page::onStatus);
    reply(1, {"row"});
    status(3);
    EXPECT_EQ(page->lastStatus, 1);
    EXPECT_EQ(page->shown, (std::vector<std::string>{"row"}));
    EXPECT_EQ(page->seen, (std::vector<long>{3}));

    std::weak_ptr<Page> weak = page;
    page.reset();
    ASSERT_TRUE(weak.expired());
    reply(2, {"late"});
    status(4);
}

TEST(Object, GuardedReturnsTheLambdasValueOrADefaultOnceTheOwnerIsGone) {
    auto screen = std::make_shared<Screen>();
    screen->lastStatus = 7;
    auto twice = guarded(screen.get(), [](Screen& s, int factor) { return std::to_string(s.lastStatus * factor); });
    std::function<std::string(int)> asFunction = twice;
    EXPECT_EQ(asFunction(2), "14");
    EXPECT_TRUE(twice.ownerAlive());

    screen.reset();
    EXPECT_FALSE(twice.ownerAlive());
    EXPECT_EQ(asFunction(2), "");
    EXPECT_EQ(twice(3), "");
}

TEST(Object, GuardedKeepsTheOwnerAliveUntilTheLambdaReturns) {
    auto screen = std::make_shared<Screen>();
    std::weak_ptr<Screen> weak = screen;
    bool aliveAfterRelease = false;
    auto release = guarded(screen.get(), [&](Screen& s) {
        screen.reset();   // the last outside reference goes while the lambda runs
        s.lastStatus = 1;
        aliveAfterRelease = !weak.expired();
    });
    release();
    EXPECT_TRUE(aliveAfterRelease);
    EXPECT_TRUE(weak.expired());
}

TEST(Object, GuardedInAConstructorNeverRuns) {
    // Before a shared_ptr owns the object there is no weak reference to hold.
    struct Early : Object {
        std::function<void()> later;
        bool ran = false;
        Early() { later = guarded(this, [](Early& e) { e.ran = true; }); }
    };
    auto early = std::make_shared<Early>();
    early->later();
    EXPECT_FALSE(early->ran);
}

TEST(Object, SelfIsTheSameObjectAsItsOwnTypeOrAnAdoptedProtocol) {
    auto screen = std::make_shared<Screen>();
    std::shared_ptr<Screen> typed = screen->self<Screen>();
    EXPECT_EQ(typed, screen);
    std::shared_ptr<Protocol> protocol = screen->self<Protocol>();
    EXPECT_EQ(protocol.get(), static_cast<Protocol*>(screen.get()));
    const Screen& constScreen = *screen;
    std::shared_ptr<const Screen> constTyped = constScreen.self<Screen>();
    EXPECT_EQ(constTyped.get(), screen.get());
}

TEST(Object, ClassNameOfATypeIsItsDemangledNameWithoutNamespaces) {
    EXPECT_STREQ(classNameOfType(typeid(Screen)), "Screen");
    EXPECT_STREQ(classNameOfType(typeid(outer::Named)), "Named");
    EXPECT_STREQ(classNameOfType(typeid(Box<int>)), "Box<int>");
    // Computed once: the same text for every later call.
    EXPECT_EQ(classNameOfType(typeid(Screen)), classNameOfType(typeid(Screen)));
}
