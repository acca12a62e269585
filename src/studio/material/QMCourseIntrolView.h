#pragma once
// A code-built introduction with a fixed "简介" heading, the same credit lines as the material
// page's intro view and an arrow button that expands and collapses it. No screen places it.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/controls/TapNameLabel.h"

#include <functional>
#include <memory>

class QMDubbingPublicModel;
class QMEditorsModel;
class UIButton;

struct QMCourseIntroIds {
    static constexpr UIViewId<UIButton> arrowButton{"courseIntro.arrowButton"};
};

class QMCourseIntrolView : public UIView, public TapNameLabelDelegate {
public:
    static std::shared_ptr<QMCourseIntrolView> create(CGRect frame);
    std::shared_ptr<TapNameLabel> introlLabel;
    std::shared_ptr<UIButton> arrowButton;
    bool showExpandView = false;
    double expandHeight = 0;
    std::function<void(double height)> expandClickBlcok;
    std::function<void(const std::shared_ptr<QMEditorsModel>&)> userNameClickBlock;
    const NSAttributedString& attributeString() const { return attributeString_; }

    void setCourseModel(const std::shared_ptr<QMDubbingPublicModel>& model);
    void arrowButtonClicked();
    void tapNameLabel(TapNameLabel& label, long index, NSRange range) override;
    void layoutSubviews() override;
    void drawContent(CGContext& context) override;

private:
    std::shared_ptr<QMDubbingPublicModel> courseModel_;
    NSAttributedString attributeString_;
};
