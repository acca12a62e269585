#pragma once
// A first-use coach mark: a see-through layer that darkens everything except one hole (the
// control being explained) and puts a picture with the explanation next to it. A tap marks
// the guide as seen in user defaults and then, by kind, removes the layer, hides it, or hands
// over to the owning screen. The owner decides whether to show a guide by reading the same
// flags; the overlay only writes them.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <vector>

class UIImage;
class UIImageView;

// Guide kinds.
enum QMFunctionGuideType : long {
    QMFunctionGuideTypeHome = 0,
    QMFunctionGuideTypeVideo = 1,
    QMFunctionGuideTypePlay = 2,
    QMFunctionGuideTypeWord = 3,
    QMFunctionGuideTypeDub = 4,
};

struct QMFunctionGuideViewIds {
    static constexpr UIViewId<UIImageView> picture{"functionGuide.picture"};
};

class QMFunctionGuideView : public UIView {
public:
    // A non-opaque overlay with that hole and kind, its picture placed and a single tap on the
    // whole view dismissing it. The caller sets the frame and adds it to a parent.
    static std::shared_ptr<QMFunctionGuideView> create(CGRect holeFrame, long guideType);

    // The user-defaults flags a tap on this kind sets to YES.
    static std::vector<const char*> flagsOfType(long type);

    long type() const { return type_; }
    void setType(long type) { type_ = type; }
    CGRect holeRect() const { return holeRect_; }
    void setHoleRect(CGRect rect) { holeRect_ = rect; }

    std::shared_ptr<UIImage> guideImage;
    std::shared_ptr<UIImageView> guideImageView;
    std::function<void()> guideViewTapedBlock;
    void setGuideViewTapedBlock(std::function<void()> block) { guideViewTapedBlock = std::move(block); }

    // After switching kind and moving the hole: the old picture goes, the dark layer is drawn
    // around the new hole and the new kind's picture is placed.
    void resetGuideView();
    // The tap: writes the kind's flags, then removes, hides or hands over.
    void dismissGuideView();

    void drawRect(CGContext& context, CGRect rect) override;
    bool hasCustomDrawing() const override { return true; }
    void layoutSubviews() override;

    QMFunctionGuideView(CGRect holeFrame, long guideType);

private:
    void placeGuideImage();
    void keepGuideImageOnScreen();
    long type_ = 0;
    CGRect holeRect_{};
};
