#include "src/studio/material/QMCourseIntrolView.h"

#include "platform/graphics/CGContext.h"
#include "src/studio/material/MaterialBottomLine.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/studio/api/QMDubbingPublicModel.h"
#include "src/studio/material/QMNewDubbingIntroView.h"

#include <cmath>

std::shared_ptr<QMCourseIntrolView> QMCourseIntrolView::create(CGRect frame) {
    auto view = std::make_shared<QMCourseIntrolView>();
    view->setFrame(frame);
    view->setBackgroundColor(UIColor::whiteColor());
    view->introlLabel = std::make_shared<TapNameLabel>();
    view->introlLabel->setNumberOfLines(0);
    view->introlLabel->userInteractionEnabled = true;
    view->introlLabel->delegate = std::static_pointer_cast<TapNameLabelDelegate>(view);
    view->addSubview(view->introlLabel);
    view->arrowButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*view->arrowButton, QMCourseIntroIds::arrowButton);
    view->arrowButton->setImage(UIImage::imageNamed("arrow_down"), UIControlStateNormal);
    view->arrowButton->setHidden(true);
    view->arrowButton->addAction(guarded(view.get(), [](auto& intro) { intro.arrowButtonClicked(); }), UIControlEventTouchUpInside);
    view->addSubview(view->arrowButton);
    return view;
}

void QMCourseIntrolView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGSize size = bounds().size;
    introlLabel->setFrame({15, 7, size.width - 15 - 40, size.height - 10});
    arrowButton->setFrame({size.width - 30, 7 + 40, 30, 30});
}

void QMCourseIntrolView::setCourseModel(const std::shared_ptr<QMDubbingPublicModel>& model) {
    courseModel_ = model;
    arrowButton->setHidden(false);
    if (!model) return;
    const std::string text = introTextWithCredits(*model, "简介\n");
    NSStringAttributes whole;
    whole.font = UIFont::systemFontOfSize(14);
    whole.foregroundColor = UIColor_Hex::colorWithHexString("#888888");
    attributeString_ = NSAttributedString(text, whole);
    for (const auto& editor : model->editorsArray) {
        if (!editor) continue;
        NSStringAttributes name;
        name.foregroundColor = UIColor_Hex::colorWithHexString("#2bc329");
        attributeString_.addAttributes(name, NSRange{static_cast<unsigned long>(editor->location), static_cast<unsigned long>(editor->length)});
    }
    NSStringAttributes heading;
    heading.font = UIFont::systemFontOfSize(17);
    heading.foregroundColor = UIColor_Hex::colorWithHexString("#333333");
    attributeString_.addAttributes(heading, NSRange{0, 2});
    introSetNameRanges(*introlLabel, *model);
    const double width = std::max(0.0, bounds().size.width - 55);
    expandHeight = std::ceil(attributeString_.boundingRectWithSize({width, 1e6}, NSStringDrawingUsesLineFragmentOrigin).size.height);
    introlLabel->setAttributedText(attributeString_);
}

void QMCourseIntrolView::arrowButtonClicked() {
    MobClick::event("Video_detail", {{"tap", "profile"}});
    showExpandView = !showExpandView;
    auto arrow = arrowButton;
    const bool expanded = showExpandView;
    UIView::animateWithDuration(0.5, [arrow, expanded] {
        arrow->setTransform(expanded ? CGAffineTransformMakeRotation(M_PI) : CGAffineTransformIdentity);
    });
    if (expandClickBlcok) expandClickBlcok(showExpandView ? expandHeight + 30 : 110);
}

void QMCourseIntrolView::tapNameLabel(TapNameLabel& label, long index, NSRange range) {
    (void)label;
    (void)range;
    introCreditTapped(courseModel_.get(), index, userNameClickBlock);
}

void QMCourseIntrolView::drawContent(CGContext& context) {
    UIView::drawContent(context);
    drawMaterialBottomLine(context, bounds().size);
}
