#pragma once
// The pop-ups that say the user does not yet meet a group action's condition (a bound account):
// ApplyToJoinClass before asking to join, NotInCondition before creating a group. Each has a
// close and a bind button that only post "deleteCondition" and "bingVC"; the showing screen,
// through QMConditionPopupPresenter, hides the pop-up or opens the phone-binding screen.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class ModalContainerView;
class UIButton;
class UILabel;
class UIViewController;

class QMConditionPopupView;

struct QMConditionPopupIds {
    static constexpr UIViewId<QMConditionPopupView> popup{"conditionPopup.popup"};
    static constexpr UIViewId<UIButton> closeButton{"conditionPopup.deleteBtn"};
    static constexpr UIViewId<UIButton> bindButton{"conditionPopup.biddingBtn"};
};

class QMConditionPopupView : public UIView {
public:
    explicit QMConditionPopupView(CGRect frame);
    std::shared_ptr<UIButton> deleteBtn;
    std::shared_ptr<UIButton> biddingBtn;
    CGFloat height = 0;

    void createUI();
    CGRect getRectwithtext(const std::string& text) const;
    std::shared_ptr<UILabel> getLabel(const std::string& text, CGRect frame, long fontSize) const;
    void deleteClicked();
    void biddingClicked();

protected:
    struct Texts {
        std::string title, heading, condition, bindTitle, footer;
        CGFloat headingY, checkY;
        CGRect conditionFrame, bindFrame;
        CGFloat bindFontSize;
        bool bindLeftAligned;
    };
    virtual Texts texts() const = 0;
};

class ApplyToJoinClass : public QMConditionPopupView {
public:
    explicit ApplyToJoinClass(CGRect frame = CGRectMake(0, 0, 280, 280)) : QMConditionPopupView(frame) {}

protected:
    Texts texts() const override;
};

class NotInCondition : public QMConditionPopupView {
public:
    explicit NotInCondition(CGRect frame = CGRectMake(0, 0, 280, 280)) : QMConditionPopupView(frame) {}

protected:
    Texts texts() const override;
};

// What a showing screen keeps: the dialog and, while the screen is visible, the two observers.
class QMConditionPopupPresenter {
public:
    // A new pop-up of that kind, 280 by 280 with rounded corners, in a new dialog over the window.
    void show(const std::shared_ptr<QMConditionPopupView>& popup);
    // From the screen's viewWillAppear to its viewWillDisappear.
    void startObserving(const std::shared_ptr<UIViewController>& screen);
    void stopObserving();
    void hide();
    // The pop-up's close button: the dialog goes.
    void deleteCondition();
    // The pop-up's bind-account button: the dialog goes and the phone binding opens on the
    // owner's navigation stack.
    void bingViewController(UIViewController& owner);
    std::shared_ptr<ModalContainerView> alterView;
    std::shared_ptr<QMConditionPopupView> popup;

private:
    NSNotificationToken deleteObserver_;
    NSNotificationToken bindObserver_;
};
