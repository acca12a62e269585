#include "src/foundation/web/QMCommonViewController+DescriptionItem.h"

#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/QMAttachedValue.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/web/QMCommonWebViewController.h"

namespace QMCommonViewController_DescriptionItem {
namespace {
constexpr const char* kJumpKey = "jumpToWebviewUrl";
}

void addRightDescriptionItemWithText(const std::shared_ptr<QMCommonViewController>& screen, const std::string* text,
                                     const std::string* jumpUrl) {
    if (!screen || !text || !jumpUrl) return;
    std::weak_ptr<QMCommonViewController> weak = screen;
    auto item = std::make_shared<UIBarButtonItem>(*text, UIBarButtonItemStyle::Plain);
    std::weak_ptr<UIBarButtonItem> weakItem = item;
    item->setTarget(TargetAction::withSender(screen, [weak, weakItem](const std::shared_ptr<Object>&) {
        if (auto s = weak.lock()) willJumpToDescriptionWebView(s, weakItem.lock());
    }));
    item->tintColor = UIColor_Hex::colorWithHexString("439cf4");
    QMAttachedValue::set(screen, kJumpKey, *jumpUrl);
    screen->navigationItem()->setRightBarButtonItem(item);
}

std::string jumpToWebviewUrl(const std::shared_ptr<QMCommonViewController>& screen) {
    auto value = QMAttachedValue::get(screen, kJumpKey);
    if (auto text = std::any_cast<std::string>(&value)) return *text;
    return {};
}

void willJumpToDescriptionWebView(const std::shared_ptr<QMCommonViewController>& screen,
                                  const std::shared_ptr<UIBarButtonItem>& item) {
    if (!screen) return;
    auto web = std::make_shared<QMCommonWebViewController>();
    web->urlString = jumpToWebviewUrl(screen);
    web->titleStr = item ? item->title : std::string();
    if (auto nav = screen->navigationController()) nav->pushViewController(web, true);
}
}  // namespace QMCommonViewController_DescriptionItem
