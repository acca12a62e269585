#pragma once
// The screens links and pushes open, as tables of screen factories by class name, and the
// test of the one class whose screens keep the tab bar.
#include "platform/core/JsonFwd.h"

#include <functional>
#include <memory>
#include <string>

class QMCommonViewController;
class UIViewController;

namespace QMShellScreens {
using Factory = std::function<std::shared_ptr<QMCommonViewController>()>;
// The factory of a target class, or none.
Factory factory(const std::string& className);
// Whether the screen is a QMHomePageViewController or of a class derived from it.
bool keepsTabBar(const std::shared_ptr<UIViewController>& screen);
}  // namespace QMShellScreens
