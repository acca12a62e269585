#include "src/callguides/QMNewGuideView.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/callguides/QMCGContextView.h"
#include "src/callguides/QMDetailGuideView.h"
#include "src/foundation/controls/QMUIButton.h"
#include "src/foundation/controls/QMUILabel.h"
#include "src/foundation/style/QMLocalization.h"

QMNewGuideView::QMNewGuideView(CGRect frame) : UIView(frame) { setBackgroundColor(UIColor::clearColor()); }

std::shared_ptr<QMNewGuideView> QMNewGuideView::create(CGRect frame) {
    auto view = std::make_shared<QMNewGuideView>(frame);
    installTap(view);
    return view;
}

void QMNewGuideView::installTap(const std::shared_ptr<QMNewGuideView>& view) {
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(view, &QMNewGuideView::tap);
    view->addGestureRecognizer(tap);
}

std::vector<std::string> QMNewGuideView::getDetailTitleArray() {
    std::vector<std::string> out;
    for (const char* key : {"teacherCallTip", "imChatTip", "myWalletTip", "teacherCallTip", "chooseTeacherTip", "doodleTip",
                            "eraserTip", "cleanDoodleTip", "soundRecordTip", "teacherStateTip"})
        out.push_back(QMLocalization::stringForKey(key));
    return out;
}

std::vector<std::string> QMNewGuideView::getTeacherGuideTitleArray() {
    std::vector<std::string> out;
    for (const char* key : {"GuideOnLineTip", "GuideOffLineTip", "GuideDoodleTip", "GuideEraserTip", "GuideClearTip",
                            "GuideNextFlashCardTip", "GuideCloseFlashCardTip", "GuideOpenFlashCardTip", "GuideCourseClockTip"})
        out.push_back(QMVideoTalkSDKLocalizedString(std::string(key)));
    return out;
}

void QMNewGuideView::makeLayers(long guideType) {
    cgContextView = std::make_shared<QMCGContextView>(bounds());
    cgContextView->guideType = guideType;
    addSubview(cgContextView);
    guideView = std::make_shared<QMDetailGuideView>(CGRect{});
    markView(*guideView, QMNewGuideIds::block);
    cgContextView->addSubview(guideView);
}

void QMNewGuideView::placeBlock(CGRect hole, const std::shared_ptr<NSLayoutConstraint>& vertical, bool replace) {
    cgContextView->drawRectInWay(hole, contextType);
    if (!sidesPinned_) {
        sidesPinned_ = true;
        NSLayoutConstraint::activateConstraints({leftAnchor(guideView).constraintEqualToAnchor(leftAnchor(cgContextView)),
                                                 rightAnchor(guideView).constraintEqualToAnchor(rightAnchor(cgContextView))});
    }
    if (replace) {
        NSLayoutConstraint::deactivateConstraints(verticalAnchors_);
        verticalAnchors_.clear();
    }
    vertical->setActive(true);
    verticalAnchors_.push_back(vertical);
    setNeedsLayout();
}

void QMNewGuideView::layoutGuideSubviewsWithFrame(CGRect r) {
    placeBlock(r, bottomAnchor(guideView).constraintEqualToAnchor(centerYAnchor(self<UIView>()), -70), false);
}
void QMNewGuideView::layoutGuideDoodleWithFrame(CGRect r) {
    placeBlock(r, bottomAnchor(guideView).constraintEqualToAnchor(bottomAnchor(self<UIView>())), false);
}
void QMNewGuideView::layoutFlashWithFrame(CGRect r) {
    placeBlock(r, centerYAnchor(guideView).constraintEqualToAnchor(centerYAnchor(self<UIView>())), false);
}
void QMNewGuideView::layoutCloseFlashWithFrame(CGRect r) {
    placeBlock(r, topAnchor(guideView).constraintEqualToAnchor(topAnchor(self<UIView>()), 43), false);
}
void QMNewGuideView::layoutOpenFlashWithFrame(CGRect r) {
    placeBlock(r, topAnchor(guideView).constraintEqualToAnchor(topAnchor(self<UIView>()), 79), false);
}
void QMNewGuideView::layoutFlashLessonWithFrame(CGRect r) {
    placeBlock(r, bottomAnchor(guideView).constraintEqualToAnchor(topAnchor(self<UIView>()), 300), true);
}
void QMNewGuideView::resetFlashSubViews(CGRect r) {
    placeBlock(r, bottomAnchor(guideView).constraintEqualToAnchor(topAnchor(self<UIView>()), r.origin.y - 20), true);
    cgContextView->setNeedsDisplay();
}

void QMNewGuideView::initSubViewWithTeacherGuideType(long t, unsigned d) {
    contextType = d;
    makeLayers(t);
    const auto titles = getTeacherGuideTitleArray();
    const std::string title = t >= 0 && t < static_cast<long>(titles.size()) ? titles[t] : std::string();
    const double W = bounds().size.width, H = bounds().size.height;
    switch (t) {
    case 0:
    case 1:
        guideView->createTeacherGuideTitle(title, 2);
        if (auto d = showDoneDelagate.lock(); d && d->respondsToResetGuideSubviews()) d->resetGuideSubviews();
        return;
    case 2: case 3: case 4: {
        rectTypeOriginalY = H - 35;
        const double x = t == 2 ? W / 2 - 70 : t == 3 ? W / 2 : W / 2 + 70;
        layoutGuideDoodleWithFrame(CGRect{x, H - 35, 20, 20});
        guideView->createTeacherGuideTitle(title, static_cast<unsigned>(t + 2));
        return;
    }
    case 5:
        layoutFlashWithFrame(CGRect{W - 35, H / 2, 30, 0});
        guideView->createTeacherGuideTitle(title, 3);
        return;
    case 6:
        layoutCloseFlashWithFrame(CGRect{34, 23, 20, 0});
        guideView->createTeacherGuideTitle(title, 1);
        return;
    case 7:
        layoutOpenFlashWithFrame(CGRect{W - 81, 60, 20, 20});
        guideView->createTeacherGuideTitle(title, 7);
        return;
    case 8:
        layoutFlashLessonWithFrame(CGRect{25, 260, 20, 20});
        guideView->createTeacherGuideTitle(title, 8);
        return;
    default:
        return;   // no such guide: the overlay stays clear and a tap still removes it
    }
}

std::shared_ptr<UIView> QMNewGuideView::ringImage(const std::string& name, CGRect frame) {
    auto ring = std::make_shared<UIImageView>(UIImage::imageNamed(name));
    ring->setFrame(frame);
    cgContextView->addSubview(ring);
    return ring;
}

void QMNewGuideView::initSubViewWithDetailType(long t, unsigned d) {
    makeLayers(0);
    const auto titles = getDetailTitleArray();
    const std::string title = t >= 0 && t < static_cast<long>(titles.size()) ? titles[t] : std::string();
    const double W = bounds().size.width, H = bounds().size.height;
    const double X = rectTypeOriginalX;
    auto me = self<UIView>();
    auto pinSides = [&] {
        NSLayoutConstraint::activateConstraints({leftAnchor(guideView).constraintEqualToAnchor(leftAnchor(cgContextView)),
                                                 rightAnchor(guideView).constraintEqualToAnchor(rightAnchor(cgContextView))});
    };
    auto anchor = [&](const std::shared_ptr<NSLayoutConstraint>& c) { c->setActive(true); };
    if (t >= 5 && t <= 7) rectTypeOriginalY = H - 35;
    const double Y = rectTypeOriginalY;
    switch (t) {
    case 0: {
        guideView->createDetailTitle(title, 0);
        cgContextView->drawRectInWay(CGRect{0, H - 43, W, 49}, d);
        const double cy = H - 21;
        ringImage("common_circle_small", CGRect{W - 109, cy - 54.5, 109, 109});
        pinSides();
        anchor(bottomAnchor(guideView).constraintEqualToAnchor(topAnchor(me), cy - 110));
        break;
    }
    case 1:
        guideView->createDetailTitle(title, 0);
        cgContextView->drawRectInWay(CGRect{W - 33, 40, 20, 20}, d);
        ringImage("common_aperture", CGRect{W + 5 - 76, 2, 76, 76});
        pinSides();
        anchor(topAnchor(guideView).constraintEqualToAnchor(topAnchor(me), 160));
        break;
    case 2:
    case 3:
    case 4: {
        guideView->createDetailTitle(title, 0);
        const double height = t == 4 ? 85 : 44, cy = Y + (t == 4 ? 42 : 22);
        cgContextView->drawRectInWay(CGRect{0, Y, W, height}, d);
        ringImage(t == 4 ? "common_circle_big" : "common_circle_small", CGRect{W - 109, cy - 54.5, 109, 109});
        pinSides();
        anchor(topAnchor(guideView).constraintEqualToAnchor(topAnchor(me), cy + (t == 4 ? 190 : 172)));
        break;
    }
    case 5:
    case 6:
    case 7: {
        guideView->createDetailTitle(title, static_cast<unsigned>(t - 4));
        const double x = t == 5 ? W / 2 - 70 : t == 6 ? W / 2 : W / 2 + 70;
        cgContextView->drawRectInWay(CGRect{x, Y, 20, 20}, d);
        auto ring = ringImage("common_aperture", CGRect{x - 38, Y - 38, 76, 76});
        pinSides();
        anchor(bottomAnchor(guideView).constraintEqualToAnchor(topAnchor(me), ring->frame().origin.y - 50));
        break;
    }
    case 8: {
        guideView->createDetailTitle(title, 0);
        cgContextView->drawRectInWay(CGRect{X, Y, 27, 27}, d);
        auto ring = ringImage("common_aperture_big", CGRect{X - 47, Y - 48, 94, 94});
        anchor(rightAnchor(guideView).constraintEqualToAnchor(leftAnchor(me), X + 47));
        anchor(topAnchor(guideView).constraintEqualToAnchor(topAnchor(me), ring->center().y + 190));
        break;
    }
    case 9: {
        // No hole: the whole overlay is dimmed, with the status picture and the dots' meanings.
        auto status = ringImage("common_status", CGRect{15, Y + 10, 87, 235});
        pinSides();
        anchor(bottomAnchor(guideView).constraintEqualToAnchor(topAnchor(me), status->frame().origin.y - 50));
        auto button = QMUIButton::guideButton(CGRect{(W - 100) / 2, CGRectGetMaxY(status->frame()) + 50, 100, 44},
                                              QMLocalization::stringForKey("commonSeeTip"), TargetAction{});
        button->userInteractionEnabled = false;
        addSubview(button);
        const char* texts[] = {"绿点代表在线哦", "红点代表忙碌哦", "灰点代表离线哦"};
        for (int k = 0; k < 3; ++k) {
            auto label = std::make_shared<QMUILabel>(CGRect{117, Y + 10 + 85.0 * k - 3, 150, 20}, texts[k], UIColor::whiteColor(), 17,
                                                     NSTextAlignment::Left);
            label->setCenter(CGPoint{117 + 75, Y + 17 + 85.0 * k});
            addSubview(label);
        }
        break;
    }
    default:
        break;   // no such guide: nothing dimmed, a tap still removes the overlay
    }
    setNeedsLayout();
}

void QMNewGuideView::tap() {
    auto keep = self<QMNewGuideView>();
    removeFromSuperview();
    auto d = showDoneDelagate.lock();
    if (!d || !d->respondsToShowDone()) return;
    d->showDone();
    NSNotificationCenter::defaultCenter().post(kGuideAddViewNotification);
}
