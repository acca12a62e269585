#pragma once
// The rank screens' rules page: the web screen with the rules address the login manager
// holds, or, when it holds none yet, after fetching the page addresses (busy HUD meanwhile;
// the server's msg or the load-failed HUD when that fails).
#include <memory>
#include <optional>
#include <string>

class QMCommonViewController;

namespace QMRankRulePage {
// Opens the rules page from `screen`, which shows the HUDs and pushes the web screen.
void show(const std::shared_ptr<QMCommonViewController>& screen);
// Pushes the common web screen with the address and title (none: the page's own), animated,
// with the tab bar hidden.
void pushWebPage(QMCommonViewController& screen, const std::string& url, const std::optional<std::string>& title);
}  // namespace QMRankRulePage
