#pragma once
// The reason a user gives when he asks to join a group that needs verification, and the join
// request itself. The reason starts as "我是<nickname>，我想加入你们一起学习,求通过", held to
// 50 characters with a counter of what is left; "发送" stays disabled while the text is empty,
// while its request runs and after it succeeded.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class QMGroupMemberService;

struct QMJoinGroupVerifyIds {
    static constexpr UIViewId<UITextField> nickname{"joinRequest.nickname"};
    static constexpr UIViewId<UILabel> charactersLeft{"joinRequest.charactersLeft"};
    static constexpr UIViewId<UIButton> sendButton{"joinRequest.sendButton"};
};

class QMJoinGroupVerifyViewController : public QMCommonViewController, public UITextFieldDelegate {
public:
    static constexpr std::size_t kMaxLength = 50;
    std::string targetGroupId;
    std::shared_ptr<UILabel> tintLabel;
    std::shared_ptr<UITextField> textField;
    std::shared_ptr<UIButton> sendButton;
    std::shared_ptr<UILabel> leftLabel;
    std::shared_ptr<QMGroupMemberService> service;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) override;
    bool textFieldShouldClear(UITextField& textField) override;
    void sendButtonClickAction();

private:
    void textDidChange(const NSNotification& note);
    void updateSendButton();
    void holdToLimit(bool alert);
    NSNotificationToken textObserver_;
    bool sending_ = false;
    bool sent_ = false;
};
