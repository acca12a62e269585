// A page's scripts run as a batch: whatever the context does to run them faster, each batch must
// leave the page as running its scripts one by one does: the same globals, the same lines
// written, the same errors reported in the same order, the same last exception. Every case
// here runs both ways on fresh contexts and compares them.
#include "platform/ui/kit/JSContext.h"

#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::string log;                    // what the page's log holds afterwards
    std::vector<std::string> errors;    // the errors reported, in order
    std::string exception;              // the context's last exception, "-" for none
};

constexpr const char* kLogSetUp = "var log = [];";

std::shared_ptr<JSContext> freshContext(const std::shared_ptr<JSScriptThread>& thread, std::vector<std::string>& errors) {
    JSContext::Page page{"http://127.0.0.1/page", "title", "text", "agent"};
    page.memoryLimit = 8u << 20;
    auto context = JSContext::create(thread, page);
    context->exceptionHandler = [&errors](const std::string& message) { errors.push_back(message); };
    context->evaluateScript(kLogSetUp);
    return context;
}

Outcome outcome(JSContext& context, std::vector<std::string>& errors) {
    Outcome out;
    out.exception = context.exception().value_or("-");
    out.errors = errors;
    out.log = context.evaluateScriptToString("log.join('|')");
    return out;
}

Outcome inOneBatch(const std::vector<std::string>& scripts) {
    auto thread = std::make_shared<JSScriptThread>("BatchThread");
    std::vector<std::string> errors;
    auto context = freshContext(thread, errors);
    context->evaluateScripts(scripts);
    return outcome(*context, errors);
}

Outcome oneByOne(const std::vector<std::string>& scripts) {
    auto thread = std::make_shared<JSScriptThread>("OneThread");
    std::vector<std::string> errors;
    auto context = freshContext(thread, errors);
    for (const auto& script : scripts) context->evaluateScript(script);
    return outcome(*context, errors);
}

void expectSame(const std::vector<std::string>& scripts, const std::string& expectedLog, const char* what) {
    SCOPED_TRACE(what);
    const Outcome batch = inOneBatch(scripts);
    const Outcome alone = oneByOne(scripts);
    EXPECT_EQ(batch.log, expectedLog);
    EXPECT_EQ(batch.log, alone.log);
    EXPECT_EQ(batch.errors, alone.errors);
    EXPECT_EQ(batch.exception, alone.exception);
}

struct Case {
    const char* what;
    std::vector<std::string> scripts;
    const char* log;
};

}  // namespace

// Scripts whose meaning would change if they ran as one program: names declared later, a
// function statement, strict code, scripts that are incomplete or end where the next could go
// on, comments, strings and regular expressions with brackets and quotes, errors of every kind,
// a name deleted between two scripts that declare it.
TEST(JSContextBatch, EveryScriptRunsAsItWouldAlone) {
    const std::vector<Case> cases = {
        {"order and shared globals",
         {"var n = 1; log.push(n);", "var n = n + 1; log.push(n);", "n = n * 10; log.push(n)", "var m = n, n = 7; log.push(m, n);"},
         "1|2|20|20|7"},
        {"a name declared by a later script is not there before it",
         {"log.push(typeof later); try { later; log.push('seen'); } catch (e) { log.push('missing'); }", "var later = 1;",
          "log.push(later, 'later' in window);"},
         "undefined|missing|1|true"},
        {"a later function statement is not there before it",
         {"var f; log.push(typeof f);", "function f() { return 2; }", "log.push(f());", "var g = function () { return 3; }; log.push(g());"},
         "undefined|2|3"},
        {"an error ends its own script only",
         {"var k = 0; log.push('a');", "log.push('b'); nosuch(); log.push('never');", "var k = k + 1; log.push('c' + k);",
          "throw 'plain text';", "var k = k + 1; log.push('d' + k);", "throw { toString: function () { return 'object thrown'; } };",
          "log.push('e');"},
         "a|b|c1|d2|e"},
        {"a syntax error keeps its whole script from running",
         {"var s = 1; log.push(s);", "var s = 2; log.push(s) +;", "var s = s + 10; log.push(s);", "log.push('x' ;", "log.push(s);"},
         "1|11|11"},
        {"scripts that are incomplete alone stay errors",
         {"if (true)", "log.push('next');", "var t = 1 +", "log.push('t' + typeof t);", "log.push(1); }", "{ log.push(2);",
          "log.push('a", "');", "log.push(3) /* open", "log.push(4); */", "do log.push('do');", "while (false);", "log.push('end');"},
         "next|tundefined|end"},
        {"what follows a script never continues it",
         {"var x = log", "(function () { log.push('called'); })();", "var y = 5", "-1; log.push(y);", "log.push('r') // no new line",
          "log.push(typeof x);"},
         "called|5|r|object"},
        {"strings, comments and regular expressions with brackets and quotes",
         {"log.push('{(['.length, \"'\".length, /['\"\\/}]+/.test('\"}'), '/*'.length); // ) } ]",
          "log.push(/[/]/.source, 4 / 2 / 1, 'a\\'b'); /* \" ' ` { */", "var re = /x/g; log.push(re.global);", "log.push(`t`);",
          "log.push('tail');"},
         "3|1|true|2|[\\/]|2|a'b|true|tail"},
        {"divisions and regular expressions after brackets and words",
         {"var q1 = (8) / 2 / 2; log.push(q1);", "if (q1) /x/.test('x') && log.push('re');", "var q2 = [6][0] / 3; log.push(q2);",
          "var q3 = { v: 9 }.v / 3; log.push(q3);", "log.push(typeof /=/);", "var w = q1++ / 2; log.push(w, q1);",
          "log.push(this / 1, 'x'.length / 1);"},
         "2|re|2|3|object|1|3|NaN|1"},
        {"characters past ASCII in names, texts and comments",
         {"var uni = 'é中\U0001F600'; log.push(uni.length); // 中", "var ün = 1; log.push(ün);",
          "log.push('a\u2028b'.length);", "// \u2028 log.push('cut');", "var nbsp\u00a0= 2; log.push(nbsp);", "log.push('after');"},
         "4|1|cut|2|after"},
        {"strict code stays strict, sloppy code sloppy",
         {"'use strict'; try { undeclaredOne = 1; log.push('sloppy'); } catch (e) { log.push('strict'); }",
          "try { undeclaredTwo = 1; log.push('sloppy'); } catch (e) { log.push('strict'); }",
          "\"use strict\"; log.push((function () { return this === undefined; })());"},
         "strict|sloppy|true"},
        {"a name deleted between scripts that declare it",
         {"var d = 1; log.push(d);", "delete window.d; log.push('d' in window);", "var d; log.push('d' in window, typeof d);",
          "var e = 1; delete e; log.push(typeof e);", "var e = e || 'again'; log.push(e);"},
         "1|false|true|undefined|undefined|again"},
        {"errors thrown from functions of earlier scripts",
         {"function boom(what) { null.x; }", "log.push(1); boom(); log.push(2);", "log.push(3);",
          "var later2 = (function () { try { boom(); } catch (e) { return 'caught'; } })(); log.push(later2);"},
         "1|3|caught"},
        {"labels, loops and declarations in every place",
         {"outer: for (var i = 0; i < 3; ++i) { for (var j = 0; j < 3; ++j) { if (j == 1) continue outer; if (i == 2) break outer; } }"
          " log.push(i, j);",
          "for (var key in { p: 1 }) log.push(key);", "var o = { f: function () { var inner = 1; return inner; }, 'g': 2 }; log.push(o.f(), o.g);",
          "log.push(typeof inner);", "var a1 = 1, b1 = [1, 2], c1 = { k: 3 }; log.push(a1 + b1.length + c1.k);"},
         "2|0|p|1|2|undefined|6"},
        {"a name declared inside a function is not the page's",
         {"function f() { var q = 1; return q; } log.push('q' in window, f());", "log.push('q' in window);", "var q = 2; log.push(q);",
          "var r = function () { var q = 3; return q; }; log.push(r(), q);"},
         "false|1|false|2|3|2"},
        {"a script that runs out of its memory",
         {"var big = 'x'; log.push('before');", "for (var z = 0; z < 40; ++z) big = big + big; log.push('grown');",
          "big = null; log.push('after');"},
         "before|after"},
    };
    for (const auto& c : cases) expectSame(c.scripts, c.log, c.what);
}

// Many scripts of every kind above, mixed, as a large page has them: the batch and the scripts
// one by one end the same.
TEST(JSContextBatch, AManyScriptsPageEndsAsItsScriptsOneByOne) {
    const std::vector<std::string> kinds = {
        "var count = (typeof count == 'number' ? count : 0) + 1; log.push(count);",
        "var count = count + 1",
        "log.push('throws'); undefinedFunction();",
        "log.push('broken' +;",
        "function named() { return 'named'; } log.push(named());",
        "delete window.count;",
        "'use strict'; log.push('strict');",
        "var other = count; log.push(other);",
        "if (count > 3) { log.push('big'); } else { log.push('small') }",
        "log.push(/[}{]/.test('}'), 'text with } and {')",
    };
    std::vector<std::string> scripts;
    for (std::size_t k = 0; k < 3000; ++k) scripts.push_back(kinds[(k * 7 + k / 11) % kinds.size()]);
    const Outcome batch = inOneBatch(scripts);
    const Outcome alone = oneByOne(scripts);
    EXPECT_EQ(batch.log, alone.log);
    EXPECT_EQ(batch.errors, alone.errors);
    EXPECT_EQ(batch.exception, alone.exception);
    EXPECT_NE(batch.log.find("throws|"), std::string::npos);
}

// Scripts made of pieces at random (a fixed seed), most of them whole statements, some broken
// ones: declarations, deletions, strict code, comments and brackets cut anywhere. The batch and
// the scripts one by one end the same.
TEST(JSContextBatch, ScriptsOfRandomPiecesEndAsTheyDoOneByOne) {
    const std::vector<std::string> whole = {
        "var a = 1;", "var b = a + 1;", "a = a * 2;", "log.push(a);", "log.push(typeof b);", "log.push(typeof c);", "var c;",
        "delete window.a;", "delete window.c;", "function c() { return 'fc'; }", "/x/.test('x');", "4 / 2;", "throw 'e';",
        "null.x;", "'use strict';", "var d = function () { var a = 9; return a; };", "log.push(d && d());", "window.e = 1;",
        "var e = e || 2; log.push(e);", "var g = typeof g; log.push(g);", "log.push('a' in window, 'c' in window);",
        "try { q; } catch (e) { log.push('cq'); }", "for (;;) { break; }", "var f = 'f'", "log.push(f)", "undefinedName;"};
    const std::vector<std::string> broken = {"if (a > 2)", "{", "}", "(", ")", "'", "\"", "/*", "*/", "//", "\n", "try {",
                                             "} catch (e) { log.push('c'); }", "else", "log.push(", "a", ");", ",", "label:", "+",
                                             "++", "--", "-->", "<!--", "x =", " ", "[1, 2]", ".length", "/ 2"};
    std::mt19937 random(74);
    std::vector<std::string> scripts;
    for (int k = 0; k < 2000; ++k) {
        std::string script;
        const int count = 1 + static_cast<int>(random() % 4);
        for (int p = 0; p < count; ++p) script += random() % 5 ? whole[random() % whole.size()] : broken[random() % broken.size()];
        scripts.push_back(script);
    }
    const Outcome batch = inOneBatch(scripts);
    const Outcome alone = oneByOne(scripts);
    EXPECT_EQ(batch.log, alone.log);
    EXPECT_EQ(batch.errors, alone.errors);
    EXPECT_EQ(batch.exception, alone.exception);
}

// A native function a script calls may run a batch of its own on the same context; the outer
// batch goes on where it was.
TEST(JSContextBatch, ABatchRunFromInsideABatchKeepsBothInOrder) {
    auto thread = std::make_shared<JSScriptThread>("NestedThread");
    std::vector<std::string> errors;
    auto context = freshContext(thread, errors);
    std::weak_ptr<JSContext> weak = context;
    auto bridge = std::make_shared<JSExportObject>();
    bridge->exportFunction("inner", [weak](const std::vector<Json>&) {
        if (auto c = weak.lock()) c->evaluateScripts({"var depth = 'inner'; log.push('i1');", "log.push('i2'); broken();", "log.push('i3 ' + depth);"});
        return Json(nullptr);
    });
    context->setObject("bridge", bridge);
    context->evaluateScripts({"var depth = 'outer'; log.push('o1');", "var depth = depth; bridge.inner(); log.push('o2');",
                              "var depth = depth; log.push('o3 ' + depth);", "missingAtTheEnd;"});
    ASSERT_TRUE(context->exception());
    EXPECT_NE(context->exception()->find("missingAtTheEnd"), std::string::npos);
    EXPECT_EQ(context->evaluateScriptToString("log.join('|')"), "o1|i1|i2|i3 inner|o2|o3 inner");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("broken"), std::string::npos);
    EXPECT_NE(errors[1].find("missingAtTheEnd"), std::string::npos);
    context.reset();
}
