#pragma once
// A bar item on any base screen that opens a description page in the web screen.
#include <memory>
#include <string>

class QMCommonViewController;
class UIBarButtonItem;

namespace QMCommonViewController_DescriptionItem {
// Only when both are given: a plain item with the title, tinted "439cf4", as the right item;
// the address is kept on the screen for the tap.
void addRightDescriptionItemWithText(const std::shared_ptr<QMCommonViewController>& screen, const std::string* text,
                                     const std::string* jumpUrl);
// Pushes a web screen with the kept address, titled with the item's title.
void willJumpToDescriptionWebView(const std::shared_ptr<QMCommonViewController>& screen,
                                  const std::shared_ptr<UIBarButtonItem>& item);
std::string jumpToWebviewUrl(const std::shared_ptr<QMCommonViewController>& screen);
}  // namespace QMCommonViewController_DescriptionItem
