#pragma once
// The application loop's entry. Delegate classes are registered by name (what the platform's
// UIApplicationMain finds through the runtime); the entry makes the delegate, hands it the
// launch, activates the application and serves the main run loop until it stops.
#include "platform/core/JsonFwd.h"

#include <functional>
#include <memory>
#include <string>

class UIApplicationDelegate;

using UIApplicationDelegateFactory = std::function<std::shared_ptr<UIApplicationDelegate>()>;
void UIApplicationRegisterDelegateClass(const std::string& name, UIApplicationDelegateFactory factory);

// Makes the delegate of the class `delegateClassName`, launches and serves the run loop.
// Returns the loop's exit code (1 when no such delegate class is registered).
int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);

// The launch steps of UIApplicationMain for a host that serves the main run loop itself (a
// desktop window reading its events between the loop's turns): false when no such class is
// registered.
bool UIApplicationLaunch(const std::string& delegateClassName);

// The launch steps of UIApplicationMain without the run loop: the delegate is made and set,
// didFinishLaunching gets the options (a JSON object of texts), and the application becomes
// active. False when no such class is registered.
bool UIApplicationLaunchForTests(const std::string& delegateClassName, const Json& options);
