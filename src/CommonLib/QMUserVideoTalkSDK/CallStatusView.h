#pragma once
// The status line of the in-call panel: the talk time or the call's state text, right-aligned
// to just right of the centre, with the signal bars beside it.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class UILabel;
class UIImageView;

struct CallStatusViewIds {
    static constexpr UIViewId<UILabel> time{"callState"};
    static constexpr UIViewId<UIImageView> signal{"callSignal"};
};

class CallStatusView : public UIView {
public:
    using UIView::UIView;
    void initSubView();
    // Hidden while ringing in, calling and ending; shown with full bars while talking.
    void changeStatusViewStatus(int state);
    void layoutSubviews() override;
    std::shared_ptr<UILabel> countTimeLabel;
    std::shared_ptr<UIImageView> signal;
    // The name of the signal picture ("" once removed).
    std::string signalImageName() const { return signalName_; }
    void setSignalImage(const std::string& name);

private:
    std::string signalName_;
};
