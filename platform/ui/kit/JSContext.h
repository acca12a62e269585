#pragma once
// Page scripts: a script context per page (a Duktape heap) that runs on its web view's script
// thread, and native objects whose functions page scripts can call.
//
// Values crossing between scripts and native code are JSON values (texts, numbers, booleans,
// null, arrays, objects); `undefined` arrives as null and functions are not passed.
//
// Every use of a context runs on its script thread. Called from another thread (the main
// thread), evaluateScript and setObject hand the work to the script thread and wait for it;
// called on the script thread itself (from inside a native function that a script called),
// they run at once, so a native function can answer a page by calling one of its functions
// before its own call returns. Native functions therefore run on the script thread: work
// they do on views must go to the main queue (never wait for the main thread there: the main
// thread may be waiting for the script).
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The thread that runs a web view's scripts, one task at a time.
class JSScriptThread {
public:
    explicit JSScriptThread(std::string name = "WebThread");
    ~JSScriptThread();
    JSScriptThread(const JSScriptThread&) = delete;
    JSScriptThread& operator=(const JSScriptThread&) = delete;

    void async(Task task);
    // Runs the task on the thread and waits for it (at once when called on the thread).
    void sync(const Task& task);
    bool isCurrent() const;
    const std::string& name() const { return name_; }

private:
    // Shared with the thread itself, so a thread told to stop from its own task (and so
    // detached rather than joined) never touches a destroyed object.
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        std::deque<Task> tasks;
        bool stopping = false;
    };
    static void run(const std::shared_ptr<State>& state, const std::string& name);
    std::string name_;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

// A native object seen by page scripts as an object with functions (the JSExport idea).
class JSExportObject : public Object {
public:
    using Function = std::function<Json(const std::vector<Json>& arguments)>;
    // Exposes `name` to scripts. A C++ exception thrown by the function becomes a script
    // error in the page (the page may catch it); it never crosses into the script engine.
    void exportFunction(const std::string& name, Function function);
    std::vector<std::string> exportedNames() const;
    // The function of that name, if exported.
    Function function(const std::string& name) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Function> functions_;
};

class JSContext : public Object {
public:
    // A fresh context for a page on `thread`, with the page globals `window`, `document`
    // (title, URL, body.innerText), `navigator.userAgent`, `location.href`, `console.log`,
    // `setTimeout` and `clearTimeout`.
    struct Page {
        std::string url;
        std::string title;
        std::string text;
        std::string userAgent;
        // Memory the page's scripts may hold; past it allocations fail inside the script
        // (a RangeError the page may catch), never in the app.
        std::size_t memoryLimit = 64u << 20;
        // Time the page's scripts may hold the script thread (and whoever waits for it, the main
        // thread as a rule): each script, joined script, timer callback or evaluation may run for
        // `scriptTime`, and the inline scripts handed over together (evaluateScripts) for
        // `batchTime` in all. Past its time the running script is stopped with a RangeError
        // ("execution timeout"), which the page cannot catch and which is reported as any
        // uncaught script error; the next script then runs in the time left. Once the batch's time
        // is up the scripts left are not run (one such error tells how many). A script that a native function
        // runs for a script (see above) runs within its caller's time.
        std::chrono::milliseconds scriptTime{2000};
        std::chrono::milliseconds batchTime{5000};
    };
    static std::shared_ptr<JSContext> create(std::shared_ptr<JSScriptThread> thread, const Page& page);
    ~JSContext() override;

    // Runs the script; its value (null for undefined, and when the script throws).
    Json evaluateScript(const std::string& script);
    // Runs the scripts one after the other in one hand-over to the script thread, as a page's
    // inline scripts run: each as evaluateScript would (an error in one is recorded and reported
    // and the next still runs), none waiting for the main thread between them. Scripts whose
    // text shows that nothing they see would differ are compiled together, many at a time; only
    // the line numbers in the stacks of their errors tell.
    void evaluateScripts(const std::vector<std::string>& scripts);
    // Runs the script; its value as text ("" for undefined and null, and when it throws), as
    // stringByEvaluatingJavaScriptFromString gave it.
    std::string evaluateScriptToString(const std::string& script);
    // Puts a native object under a global name (context[name] = object); null removes it.
    void setObject(const std::string& name, const std::shared_ptr<JSExportObject>& object);
    // Whether a global of that name exists (for tests and callers that check before calling).
    bool hasGlobal(const std::string& name);

    // The message of the last uncaught script error, if any (cleared by every evaluation).
    std::optional<std::string> exception() const;
    // Called on the script thread with the message of each uncaught script error.
    std::function<void(const std::string& message)> exceptionHandler;
    // Lines written by console.log, in order.
    std::vector<std::string> consoleLines() const;

    // Hooks the web view sets: a script assigned location.href (on the script thread), and
    // a script asked for a timer (on the script thread; the web view runs fireTimer later).
    std::function<void(const std::string& url)> onNavigate;
    std::function<void(long id, double seconds)> onTimer;
    // Runs the callback of a timer the page set (on the script thread, waiting for it).
    void fireTimer(long id);

    bool isOnScriptThread() const { return thread_ && thread_->isCurrent(); }
    std::shared_ptr<JSScriptThread> thread() const { return thread_; }

    struct Impl;
    JSContext(std::shared_ptr<JSScriptThread> thread);

private:
    void onThread(const Task& task);
    std::shared_ptr<JSScriptThread> thread_;
    std::unique_ptr<Impl> impl_;
    mutable std::mutex stateMutex_;
    std::optional<std::string> exception_;
    std::vector<std::string> console_;
    friend struct JSContextAccess;
};
