#pragma once
// The picker's send button: the word for send with a green round badge on its left showing
// how many items are selected in all albums; the badge pops each time a count is set.
#include "platform/ui/TargetAction.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class UIButton;
class UILabel;

struct QMSendButtonIds {
    static constexpr UIViewId<UIButton> button{"sendBar.sendButton"};
    // The count of photos chosen, on its green circle.
    static constexpr UIViewId<UILabel> badge{"sendBar.badgeValueLabel"};
    static constexpr UIViewId<UIView> badgeCircle{"sendBar.backGroudView"};
};

class QMSendButton : public UIView {
public:
    // isReview: the browser's button (YES) or the grid's (NO).
    static std::shared_ptr<QMSendButton> create(CGRect frame, bool isReview);
    QMSendButton(CGRect frame, bool isReview);
    bool isReviewButton = false;
    std::shared_ptr<UIButton> sendButton;
    std::shared_ptr<UILabel> badgeValueLabel;
    std::shared_ptr<UIView> backGroudView;

    void setupViews();
    void setSendButtonTitleColor();
    void setBadgeValue(const std::string& value);
    void showBadgeValue();
    void hideBadgeValue();
    void addTaget(TargetAction action);
};
