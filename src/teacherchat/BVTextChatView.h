#pragma once
// The teacher chat screen's root view: the message table on the chat's grey background. The
// screen gives the table its final frame.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class UITableView;

struct BVTextChatViewIds {
    static constexpr UIViewId<UITableView> table{"textChatView.chatTableView"};
};

class BVTextChatView : public UIView {
public:
    explicit BVTextChatView(CGRect frame);
    std::shared_ptr<UITableView> chatTableView;

private:
    void addAllViews();
};
