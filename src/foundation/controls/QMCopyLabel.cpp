#include "src/foundation/controls/QMCopyLabel.h"

#include "platform/device/UIPasteboard.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIGestureRecognizer.h"

void QMCopyLabel::awakeFromNib() {
    userInteractionEnabled = true;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(this, &QMCopyLabel::labelClick);
    addGestureRecognizer(tap);
}

bool QMCopyLabel::canPerformAction(const std::string& action, const std::shared_ptr<Object>&) const { return action == "copy:"; }

void QMCopyLabel::labelClick() {
    becomeFirstResponder();
    auto menu = UIMenuController::sharedMenuController();
    auto me = self<QMCopyLabel>();
    menu->setTargetRect(bounds(), me);
    menu->menuItems = {std::make_shared<UIMenuItem>("复制", "copy:", guarded(this, [](auto& label) { label.copy(); }))};
    menu->setMenuVisible(true, true);
}

void QMCopyLabel::copy() { UIPasteboard::generalPasteboard()->setString(text()); }
