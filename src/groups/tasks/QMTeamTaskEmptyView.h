#pragma once
// The empty states of a group's task list. Members and administrators see two lines, a button
// that asks the leader for a task and the history link (QMTeamTaskEmptyView); the leader sees a
// line and the history link (QMTeamTaskEmptyAdminView).
#include "platform/ui/UIView.h"

#include <memory>

class UIButton;
class UILabel;

class QMTeamTaskEmptyView : public UIView {
public:
    QMTeamTaskEmptyView();
    std::shared_ptr<UIButton> remindButton;
    std::shared_ptr<UIButton> historyTask;
    std::shared_ptr<UILabel> remindLabel1;
    std::shared_ptr<UILabel> remindLabel2;
    void layoutSubviews() override;
};

class QMTeamTaskEmptyAdminView : public UIView {
public:
    QMTeamTaskEmptyAdminView();
    std::shared_ptr<UIButton> historyTask;
    void layoutSubviews() override;

private:
    std::shared_ptr<UILabel> hint_;
};
