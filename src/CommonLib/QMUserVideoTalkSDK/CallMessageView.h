#pragma once
// The chat message over a call: a white speech bubble with a small downward tail showing the
// partner's latest message for 3 seconds. A text too wide for the bubble is cut after two
// lines and the call screen is asked to give the bubble the screen's width.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class UIImageView;
class UILabel;

struct CallMessageViewIds {
    static constexpr UIViewId<UIView> whole{"callMessageView.totalView"};
    static constexpr UIViewId<UIView> bubble{"callMessageView.messageContentView"};
    static constexpr UIViewId<UILabel> text{"callMessageView.messageLabel"};
    static constexpr UIViewId<UIImageView> pointer{"callMessageView.trangleImageView"};
};

class needChangeContranst {
public:
    virtual ~needChangeContranst() = default;
    virtual void changeContransit() = 0;
};

class CallMessageView : public UIView {
public:
    explicit CallMessageView(CGRect frame) : UIView(frame) {}
    // Builds the bubble for the screen's width; the overlay starts hidden.
    void initSubView();
    // Shows the text already in the label for 3 s; `controlsHidden`: the call's controls are aside.
    void resetMessageWithTextWithStatus(bool controlsHidden);
    // Hides the bubble (the overlay itself stays as it is).
    void resetMessageViewStatus(long state);
    void startTalkTimeSessTimer();
    void timeEnd();

    // The label's text (what the bubble says).
    std::string text() const;
    void setText(const std::string& text);

    double maxWidth = 0;
    double space = 0;
    std::shared_ptr<UIView> totalView;
    std::shared_ptr<UIView> messageContentView;
    std::shared_ptr<UIImageView> trangleImageView;
    std::shared_ptr<UILabel> messageLabel;
    std::weak_ptr<needChangeContranst> contransitDelegate;

private:
    void hideLater();
};
