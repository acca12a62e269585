#pragma once
// The speech-bubble picture of chat rows (also the voice icon of voice rows). Becoming first
// responder opens the edit menu over the bubble with "删除", "复制" and "重发" as the message
// allows. In the system form (no row model, a dictionary instead: the assistant chat's rows)
// only "复制" is offered, and for one's own message only when its "status" reads "1".
//
// Least form: both menus and their actions; completed by the messages feature.
#include "platform/core/Json.h"
#include "platform/ui/UIImageView.h"

#include <functional>
#include <memory>
#include <string>

class QMMessageBaseModel;

class QMBuddleImageView : public UIImageView {
public:
    std::shared_ptr<QMMessageBaseModel> longpressModel;   // the chat row (chat form)
    Json systemMessageDic;                                 // the assistant message (system form)
    bool isFromSystemMessage = false;                      // recomputed at each menu opening
    // Both receive systemMessageDic (system form) or longpressModel (chat form).
    std::function<void(const std::shared_ptr<QMMessageBaseModel>&, const Json&)> menuDeleteBlcok;
    std::function<void(const std::shared_ptr<QMMessageBaseModel>&, const Json&)> retrySendBlcok;

    void setSystemMessageDic(const Json& dic) { systemMessageDic = dic; }

    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const override;
    // Builds and shows the menu, then becomes first responder.
    bool becomeFirstResponder() override;
    // Hides a visible menu and drops the highlight.
    bool resignFirstResponder() override;

    void menuCopyHandler();
    void menuDeleteHandler();
    void retrySendHandler();
};
