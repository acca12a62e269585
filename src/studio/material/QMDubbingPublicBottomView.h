#pragma once
// The bar pinned to the material page's bottom: collect, share and start dubbing. It reports
// each tap as an index (0 collect, 1 share, 2 start) and shows whether the material is
// collected; it never changes that state by itself.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>

class UIButton;

struct QMMaterialBottomIds {
    static constexpr UIViewId<UIButton> collectButton{"materialBottom.collectButton"};
    static constexpr UIViewId<UIButton> shareButton{"materialBottom.shareButton"};
    static constexpr UIViewId<UIButton> startDubbingButton{"materialBottom.startDubbingButton"};
};

class QMDubbingPublicBottomView : public UIView {
public:
    static std::shared_ptr<QMDubbingPublicBottomView> create();

    std::shared_ptr<UIButton> collectButton;
    std::shared_ptr<UIButton> shareButton;
    std::shared_ptr<UIButton> startDubbingButton;
    std::shared_ptr<UIView> seperatorView;
    std::function<void(long index)> buttonClickBlock;

    bool collected() const { return collected_; }
    void setCollected(bool collected);

    void collectButtonClickAction();
    void shareButtonClickAction();
    void startDubbingButtonClickAction();
    void layoutSubviews() override;

private:
    bool collected_ = false;
};
