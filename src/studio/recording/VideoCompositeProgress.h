#pragma once
// The composing progress card: a small white card with a turning gear, a step title and three
// coloured bars, laid over the whole application window. One instance for the process, made on
// first use and attached, transparent and letting every touch through, as the window's topmost
// view. Composing only sets its step title and asks it to go; nothing shows the card.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class UIImageView;
class UILabel;
class UISlider;

struct VideoCompositeProgressIds {
    static constexpr UIViewId<UILabel> title{"compositeProgress.titleLabel"};
};

class VideoCompositeProgress : public UIView {
public:
    static std::shared_ptr<VideoCompositeProgress> sharedInstance();
    // Forgets the instance (tests); the next use builds and attaches a new one.
    static void resetForTests();

    std::shared_ptr<UIView> hud;
    std::shared_ptr<UIImageView> gear;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UISlider> uislide1, uislide2, uislide3;

    // Hides the card when it is fully shown; a transparent overlay stays as it is.
    void dismiss();

private:
    void build();
};
