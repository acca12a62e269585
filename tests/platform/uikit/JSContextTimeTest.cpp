// Page scripts that never end: each script, timer callback and handler the app calls has its
// time, past which the engine stops it with an error the page cannot catch, and the page's
// next script runs; a script that finishes within its time is left alone.
#include "platform/ui/kit/JSContext.h"

#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct TimedPage {
    std::shared_ptr<JSScriptThread> thread = std::make_shared<JSScriptThread>("TimeThread");
    std::vector<std::string> errors;
    std::vector<long> timers;
    std::shared_ptr<JSContext> context;

    TimedPage(std::chrono::milliseconds scriptTime, std::chrono::milliseconds batchTime) {
        JSContext::Page page{"http://127.0.0.1/loop.html", "loop", "text", "agent"};
        page.scriptTime = scriptTime;
        page.batchTime = batchTime;
        context = JSContext::create(thread, page);
        context->exceptionHandler = [this](const std::string& message) { errors.push_back(message); };
        context->onTimer = [this](long id, double) { timers.push_back(id); };
        context->evaluateScript("var ran = [];");
    }
    std::string ran() { return context->evaluateScriptToString("ran.join(',')"); }
};

bool isTimeout(const std::string& message) { return message.find("RangeError: execution timeout") != std::string::npos; }

}  // namespace

// A page's inline scripts: the one that never ends is stopped and reported, the others run,
// whether it runs alone or joined with its neighbours, and however it tries to catch the stop.
TEST(JSContextTime, AScriptThatNeverEndsIsStoppedAndTheNextRuns) {
    struct Case {
        const char* what;
        std::vector<std::string> scripts;
        const char* ran;
    };
    const std::vector<Case> cases = {
        {"while", {"ran.push('a');", "while (true) {}", "ran.push('b');"}, "a,b"},
        {"for", {"for (;;) {}", "ran.push('b');"}, "b"},
        {"catching", {"for (;;) { try { for (;;) {} } catch (e) { ran.push('caught'); } finally { ran.push('finally'); } }",
                      "ran.push('b');"}, "b"},
        {"joined", {"var x = 1;", "ran.push('a');", "x = 2; while (x) {}", "ran.push('b' + x);"}, "a,b2"},
        {"recursing loops", {"function spin(n) { while (true) { if (n) spin(n - 1); } } spin(50);", "ran.push('b');"}, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimedPage page(150ms, 20s);
        page.context->evaluateScripts(c.scripts);
        ASSERT_EQ(page.errors.size(), 1u);
        EXPECT_TRUE(isTimeout(page.errors[0])) << page.errors[0];
        EXPECT_EQ(page.ran(), c.ran);
        // The page goes on working.
        EXPECT_EQ(page.context->evaluateScript("1 + 1"), Json(2));
        EXPECT_FALSE(page.context->exception());
    }
}

// What the app calls later: a timer's callback, and a page's handler the app runs by script.
TEST(JSContextTime, ALoopInATimerOrAHandlerIsStoppedAndThePageGoesOn) {
    TimedPage page(150ms, 20s);
    page.context->evaluateScripts({"setTimeout(function () { for (;;) {} }, 0);",
                                   "setTimeout(function () { ran.push('timer'); }, 10);",
                                   "document.body.onclick = function () { while (true) { ran.length; } };"});
    ASSERT_EQ(page.timers.size(), 2u);
    EXPECT_TRUE(page.errors.empty());

    page.context->fireTimer(page.timers[0]);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_TRUE(isTimeout(page.errors[0])) << page.errors[0];
    page.context->fireTimer(page.timers[1]);
    EXPECT_EQ(page.ran(), "timer");

    EXPECT_EQ(page.context->evaluateScriptToString("document.body.onclick(); 'clicked'"), "");
    ASSERT_TRUE(page.context->exception());
    EXPECT_TRUE(isTimeout(*page.context->exception())) << *page.context->exception();
    EXPECT_EQ(page.context->evaluateScriptToString("ran.push('after'); ran.join(',')"), "timer,after");
}

// Work that takes a while but ends within its time is not stopped, in a batch or alone.
TEST(JSContextTime, ALongScriptThatEndsInItsTimeRuns) {
    TimedPage page(5s, 20s);
    const std::string busy = "var start = Date.now(), n = 0; while (Date.now() - start < 300) { n++; } ran.push(n > 0);";
    page.context->evaluateScripts({busy, busy, "ran.push('end');"});
    EXPECT_EQ(page.context->evaluateScriptToString(busy + " ran.join(',')"), "true,true,end,true");
    EXPECT_TRUE(page.errors.empty());
}

// A page of many endless scripts holds its caller no longer than the batch's time: the scripts
// left when it is up are not run, and one error says so.
TEST(JSContextTime, ThePageScriptsStopWhenTheBatchTimeIsUp) {
    TimedPage page(100ms, 400ms);
    std::vector<std::string> scripts(12, "while (true) {}");
    scripts.push_back("ran.push('late');");
    page.context->evaluateScripts(scripts);
    ASSERT_GE(page.errors.size(), 2u);
    for (std::size_t i = 0; i + 1 < page.errors.size(); ++i) EXPECT_TRUE(isTimeout(page.errors[i])) << page.errors[i];
    EXPECT_NE(page.errors.back().find("of the page's scripts not run"), std::string::npos) << page.errors.back();
    EXPECT_EQ(page.ran(), "");
}
