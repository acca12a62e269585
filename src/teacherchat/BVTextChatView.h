#pragma once
// The teacher chat screen's root view: the message table on the chat's grey background. The
// screen gives the table its final frame.
#include "platform/ui/UIView.h"

#include <memory>

class UITableView;

class BVTextChatView : public UIView {
public:
    explicit BVTextChatView(CGRect frame);
    std::shared_ptr<UITableView> chatTableView;

private:
    void addAllViews();
};
