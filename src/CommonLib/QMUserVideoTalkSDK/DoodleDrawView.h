#pragma once
// The drawing board of a whiteboard page: a bitmap of everything drawn so far over the page's
// card picture. Local strokes are rendered step by step as the finger moves; strokes from the
// peer are drawn in the sender's colour with this side's own width.
#include "platform/core/JsonFwd.h"
#include "platform/graphics/CGContext.h"
#include "platform/sdk/callkit/Doodle.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class UIImage;


class DrawViewDelegate {
public:
    virtual ~DrawViewDelegate() = default;
};

class DoodleDrawView : public UIView, public UIGestureRecognizerDelegate {
public:
    DoodleDrawView() = default;
    explicit DoodleDrawView(CGRect frame) : UIView(frame) {}

    // Idle, the brush of the current call type, page 0.
    void initialize();
    void setMode(int value) { mode = value; }

    void drawPath(const CGPath& path, double lineWidth, const UIColor& lineColor);
    void erasePath(const CGPath& path, double lineWidth);
    void clean();
    void clean(const DoodleAction&) { clean(); }
    // A stroke received from the peer, with its attributes as the kit gives them.
    void procAction(const DoodleAction& action, const Json& attributes);
    // Strokes and clears (no action) received before the board was shown, drawn in one pass.
    void replay(const std::vector<std::pair<DoodleAction, Json>>& actions);

    // Page-turn gestures start only while neither brush nor eraser is on.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override { return mode == 4; }
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, UITouch&) override { return mode == 4; }

    void drawRect(CGContext& context, CGRect rect) override;
    bool hasCustomDrawing() const override { return true; }

    int mode = 4;
    int pageId = 0;
    UIColor lineColor = UIColor::blackColor();
    double lineWidth = 4;
    // Everything drawn so far, the board's size; transparent where nothing is drawn.
    std::shared_ptr<UIImage> image;
    std::weak_ptr<DrawViewDelegate> delegate;

    // The brush of the current call type (the facade's), as the host configuration gives it.
    static UIColor configuredColor();
    static double configuredWidth();

private:
    // Paints a received stroke into the board's context.
    void paintAction(CGContext& context, const DoodleAction& action, const Json& attributes);
    // One render step: the board so far, then `paint` on top.
    void render(const std::function<void(CGContext&)>& paint);
};
