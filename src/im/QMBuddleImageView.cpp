#include "src/im/QMBuddleImageView.h"

#include "platform/core/Value.h"
#include "platform/device/UIPasteboard.h"
#include "platform/ui/UIAlertView.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"

namespace {
// Text worth copying: not absent, not "null" or "nil", not an empty text or collection.
std::optional<std::string> buddleCopyText(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if ((value.is_array() || value.is_object()) && value.empty()) return std::nullopt;
    const std::string text = stringValue(value);
    if (text.empty() || text == "null" || text == "nil") return std::nullopt;
    return text;
}
}  // namespace

bool QMBuddleImageView::canPerformAction(const std::string& action, const std::shared_ptr<Object>&) const {
    return action == "menuDeleteHandler:" || action == "menuCopyHandler:" || action == "retrySendHandler:";
}

bool QMBuddleImageView::becomeFirstResponder() {
    isFromSystemMessage = !longpressModel;
    std::vector<std::shared_ptr<UIMenuItem>> items;
    auto copyItem = [this] {
        return std::make_shared<UIMenuItem>("复制", "menuCopyHandler:", guarded(this, [](auto& bubble) { bubble.menuCopyHandler(); }));
    };
    if (isFromSystemMessage) {
        const Json& from = jsonAt(systemMessageDic, "from_uid");
        const bool own = !isNull(from) && stringValue(from) == QMLoginUser::userID().value_or("");
        if (!own || stringValue(jsonAt(systemMessageDic, "status")) == "1") items.push_back(copyItem());
    } else if (const auto& message = longpressModel->imMessage) {
        if (message->messageDirection == 1)
            items.push_back(std::make_shared<UIMenuItem>("删除", "menuDeleteHandler:",
                                                         guarded(this, [](auto& bubble) { bubble.menuDeleteHandler(); })));
        if (message->type == 0) items.push_back(copyItem());
        if (message->sentStatus == 20 || message->sentStatus == 10)
            items.push_back(std::make_shared<UIMenuItem>("重发", "retrySendHandler:",
                                                         guarded(this, [](auto& bubble) { bubble.retrySendHandler(); })));
    }
    const bool became = UIImageView::becomeFirstResponder();
    if (items.empty()) return became;
    setHighlighted(true);
    auto menu = UIMenuController::sharedMenuController();
    menu->menuItems = std::move(items);
    menu->setTargetRect(bounds(), self<QMBuddleImageView>());
    menu->setMenuVisible(true, true);
    return became;
}

bool QMBuddleImageView::resignFirstResponder() {
    auto menu = UIMenuController::sharedMenuController();
    if (menu->isMenuVisible()) {
        setHighlighted(false);
        menu->setMenuVisible(false, true);
    }
    return UIImageView::resignFirstResponder();
}

void QMBuddleImageView::menuCopyHandler() {
    std::optional<std::string> text;
    if (isFromSystemMessage) text = buddleCopyText(jsonAt(systemMessageDic, "content"));
    else if (longpressModel && longpressModel->imMessage && !longpressModel->imMessage->content.empty())
        text = longpressModel->imMessage->content;
    if (text) UIPasteboard::generalPasteboard()->setString(*text);
}

void QMBuddleImageView::menuDeleteHandler() {
    if (menuDeleteBlcok) menuDeleteBlcok(isFromSystemMessage ? nullptr : longpressModel, isFromSystemMessage ? systemMessageDic : Json());
}

void QMBuddleImageView::retrySendHandler() {
    if (retrySendBlcok) retrySendBlcok(isFromSystemMessage ? nullptr : longpressModel, isFromSystemMessage ? systemMessageDic : Json());
}
