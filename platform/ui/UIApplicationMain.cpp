#include "platform/ui/UIApplicationMain.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/ui/UIWindow.h"

#include <map>
#include <mutex>

namespace {
std::mutex delegateClassesMutex;
std::map<std::string, UIApplicationDelegateFactory>& delegateClasses() {
    static std::map<std::string, UIApplicationDelegateFactory> classes;
    return classes;
}

std::shared_ptr<UIApplicationDelegate> makeDelegate(const std::string& name) {
    std::lock_guard<std::mutex> lock(delegateClassesMutex);
    auto found = delegateClasses().find(name);
    return found == delegateClasses().end() || !found->second ? nullptr : found->second();
}

bool launch(const std::string& name, const Json& options) {
    auto delegate = makeDelegate(name);
    if (!delegate) {
        Log::error("no application delegate class named %@", name);
        return false;
    }
    auto& app = UIApplication::sharedApplication();
    app.setDelegate(delegate);
    std::map<std::string, std::string> launchOptions;
    if (options.is_object())
        for (auto it = options.begin(); it != options.end(); ++it) launchOptions[it.key()] = stringValue(it.value());
    // The system launches into the inactive state, then activates.
    if (app.applicationState() == UIApplicationState::Active) app.setApplicationStateQuietly(UIApplicationState::Inactive);
    delegate->applicationDidFinishLaunchingWithOptions(app, launchOptions);
    app.setApplicationState(UIApplicationState::Active);
    return true;
}
}  // namespace

void UIApplicationRegisterDelegateClass(const std::string& name, UIApplicationDelegateFactory factory) {
    std::lock_guard<std::mutex> lock(delegateClassesMutex);
    delegateClasses()[name] = std::move(factory);
}

int UIApplicationMain(int, char**, const char*, const char* delegateClassName) {
    if (!delegateClassName || !launch(delegateClassName, Json::object())) return 1;
    RunLoop::main().run();
    return 0;
}

bool UIApplicationLaunch(const std::string& delegateClassName) { return launch(delegateClassName, Json::object()); }

bool UIApplicationLaunchForTests(const std::string& delegateClassName, const Json& options) {
    return launch(delegateClassName, options);
}
