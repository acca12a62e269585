#pragma once
// A code-built bar with the difficulty stars and the three actions of a material (start
// dubbing, collect, share). No screen places it; the material page uses its bottom bar.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>

class FiveStarBar;
class QMCollectionButton;
class QMShareButton;
class UIButton;
class UILabel;

struct QMStarDubbingIds {
    static constexpr UIViewId<UIButton> dubbingButton{"starDubbing.dubbingButton"};
    static constexpr UIViewId<QMCollectionButton> collectButton{"starDubbing.collectionbutton"};
    static constexpr UIViewId<QMShareButton> shareButton{"starDubbing.shareButton"};
};

class QMStarDubbingView : public UIView {
public:
    static std::shared_ptr<QMStarDubbingView> create();
    std::function<void()> startMyDubbingBlock;
    std::function<void(const std::shared_ptr<UIButton>& button)> collectionButtonClickedBlock;
    std::function<void()> shareVideo;

    std::shared_ptr<UILabel> captionLabel;
    std::shared_ptr<FiveStarBar> fiveStarBar;
    std::shared_ptr<UIButton> dubbingButton;
    std::shared_ptr<QMCollectionButton> collectionbutton;
    std::shared_ptr<QMShareButton> shareButton();

    void setStarBarValueWith(long value);
    void startDubbingButtonUse(bool use);
    void setCollectionButtonImageWithCollection(bool collected);
    void drawContent(CGContext& context) override;

private:
    std::shared_ptr<QMShareButton> shareButton_;
};
