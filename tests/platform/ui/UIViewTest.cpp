#include "tests/support/ui/ScreenHarness.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"

#include <cmath>

namespace {

CGRect R(double x, double y, double w, double h) { return CGRectMake(x, y, w, h); }

void expectRect(CGRect a, CGRect b) {
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-9);
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-9);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-9);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-9);
}

class UIViewTest : public PlatformScreenTest {};

TEST_F(UIViewTest, FrameBoundsAndCentreStayInStepWithTransforms) {
    auto v = std::make_shared<UIView>(R(10, 20, 100, 50));
    EXPECT_EQ(v->center(), CGPointMake(60, 45));
    EXPECT_EQ(v->bounds(), R(0, 0, 100, 50));
    v->setTransform(CGAffineTransformMakeScale(2, 2));
    // The frame is the box around the scaled bounds, about the centre.
    expectRect(v->frame(), R(-40, -5, 200, 100));
    EXPECT_EQ(v->bounds().size, CGSizeMake(100, 50));
    v->setTransform(CGAffineTransformIdentity);
    v->layer().setAnchorPoint({0, 0});
    // With the anchor at the top left, the centre (position) is the frame's origin.
    expectRect(v->frame(), R(60, 45, 100, 50));
}

TEST_F(UIViewTest, ConvertsPointsThroughBoundsOriginsAndTransforms) {
    auto root = std::make_shared<UIView>(R(0, 0, 400, 400));
    auto a = std::make_shared<UIView>(R(50, 50, 200, 200));
    auto b = std::make_shared<UIView>(R(10, 10, 100, 100));
    root->addSubview(a);
    a->addSubview(b);
    EXPECT_EQ(b->convertPoint({0, 0}, root), CGPointMake(60, 60));
    EXPECT_EQ(b->convertPointFrom({60, 60}, root), CGPointMake(0, 0));
    // Scrolling a (its bounds origin) moves its subviews the other way.
    a->setBounds(R(0, 30, 200, 200));
    EXPECT_EQ(b->convertPoint({0, 0}, root), CGPointMake(60, 30));
    // A 90° rotation of b about its centre (60, 60 in a).
    a->setBounds(R(0, 0, 200, 200));
    b->setTransform(CGAffineTransformMakeRotation(M_PI / 2));
    CGPoint p = b->convertPoint({100, 50}, root);   // right edge middle -> bottom middle
    EXPECT_NEAR(p.x, 110, 1e-9);
    EXPECT_NEAR(p.y, 160, 1e-9);
    CGPoint back = b->convertPointFrom(p, root);
    EXPECT_NEAR(back.x, 100, 1e-9);
    EXPECT_NEAR(back.y, 50, 1e-9);
    expectRect(b->convertRect(b->bounds(), root), R(60, 60, 100, 100));
}

TEST_F(UIViewTest, AutoresizingSharesTheChangeAmongFlexibleParts) {
    struct Case {
        UIViewAutoresizing mask;
        CGRect expected;
    } cases[] = {
        {UIViewAutoresizingNone, R(10, 10, 80, 30)},
        {UIViewAutoresizingFlexibleWidth, R(10, 10, 180, 30)},
        {UIViewAutoresizingFlexibleLeftMargin, R(110, 10, 80, 30)},
        {UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin, R(60, 10, 80, 30)},
        {UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleTopMargin, R(10, 10 + 100 * 10.0 / 40, 80, 30 + 100 * 30.0 / 40)},
    };
    for (auto& c : cases) {
        auto parent = std::make_shared<UIView>(R(0, 0, 100, 50));
        auto child = std::make_shared<UIView>(R(10, 10, 80, 30));
        child->autoresizingMask = c.mask;
        parent->addSubview(child);
        parent->setFrame(R(0, 0, 200, 150));
        expectRect(child->frame(), c.expected);
    }
}

TEST_F(UIViewTest, SubviewOrderOperationsAndHooks) {
    auto p = std::make_shared<UIView>();
    auto a = std::make_shared<UIView>(), b = std::make_shared<UIView>(), c = std::make_shared<UIView>();
    p->addSubview(a);
    p->addSubview(b);
    p->insertSubview(c, 0);
    EXPECT_EQ(p->subviews(), (std::vector<std::shared_ptr<UIView>>{c, a, b}));
    p->bringSubviewToFront(c);
    EXPECT_EQ(p->subviews().back(), c);
    p->sendSubviewToBack(b);
    EXPECT_EQ(p->subviews().front(), b);
    p->insertSubviewAbove(a, c);
    EXPECT_EQ(p->subviews(), (std::vector<std::shared_ptr<UIView>>{b, c, a}));
    p->insertSubviewBelow(a, b);
    EXPECT_EQ(p->subviews(), (std::vector<std::shared_ptr<UIView>>{a, b, c}));
    // Moving to another parent takes it out of the first.
    auto q = std::make_shared<UIView>();
    q->addSubview(a);
    EXPECT_EQ(p->subviews().size(), 2u);
    EXPECT_EQ(a->superview(), q);
    a->removeFromSuperview();
    EXPECT_EQ(a->superview(), nullptr);
    c->tag = 7;
    EXPECT_EQ(p->viewWithTag(7), c);
    EXPECT_EQ(p->viewWithTag(8), nullptr);
}

TEST_F(UIViewTest, ViewsBuiltInTheirConstructorKnowTheirParentAndRecognizers) {
    // Screens build subviews in initWithFrame: before anything owns the view.
    struct Card : UIView {
        std::shared_ptr<UILabel> title = std::make_shared<UILabel>();
        std::shared_ptr<UITapGestureRecognizer> tap = std::make_shared<UITapGestureRecognizer>();
        explicit Card(CGRect f) : UIView(f) {
            addSubview(title);
            addGestureRecognizer(tap);
        }
    };
    auto card = std::make_shared<Card>(R(0, 0, 100, 100));
    EXPECT_EQ(card->title->superview(), card);
    EXPECT_EQ(card->tap->view(), card);
    auto other = std::make_shared<UIView>();
    other->addSubview(card->title);
    EXPECT_TRUE(card->subviews().empty());
    EXPECT_EQ(card->title->superview(), other);
}

TEST_F(UIViewTest, WindowHooksFireWhenATreeJoinsAndLeavesAWindow) {
    struct Probe : UIView {
        std::vector<std::string>* log;
        explicit Probe(std::vector<std::string>* l) : log(l) {}
        void didMoveToWindow() override { log->push_back(window() ? "in" : "out"); }
        void didMoveToSuperview() override { log->push_back(superview() ? "parent" : "orphan"); }
    };
    std::vector<std::string> log;
    auto w = std::make_shared<UIWindow>();
    auto container = std::make_shared<UIView>();
    auto probe = std::make_shared<Probe>(&log);
    container->addSubview(probe);
    w->addSubview(container);
    container->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "in", "out"}));
}

TEST_F(UIViewTest, HitTestingSkipsHiddenTransparentAndNonInteractiveViews) {
    auto root = std::make_shared<UIView>(R(0, 0, 300, 300));
    auto back = std::make_shared<UIView>(R(0, 0, 300, 300));
    root->addSubview(back);
    struct Case {
        const char* name;
        std::function<void(UIView&)> change;
        bool hitsFront;
    } cases[] = {
        {"plain", [](UIView&) {}, true},
        {"hidden", [](UIView& v) { v.setHidden(true); }, false},
        {"alpha 0.005", [](UIView& v) { v.setAlpha(0.005); }, false},
        {"alpha 0.01", [](UIView& v) { v.setAlpha(0.01); }, true},
        {"no interaction", [](UIView& v) { v.userInteractionEnabled = false; }, false},
    };
    for (auto& c : cases) {
        auto front = std::make_shared<UIView>(R(100, 100, 100, 100));
        auto inner = std::make_shared<UIView>(R(10, 10, 20, 20));
        front->addSubview(inner);
        root->addSubview(front);
        c.change(*front);
        auto hit = root->hitTest({115, 115}, nullptr);
        if (c.hitsFront) EXPECT_EQ(hit, inner) << c.name;
        else EXPECT_EQ(hit, back) << c.name;   // neither the view nor its subviews
        front->removeFromSuperview();
    }
    // Outside the parent's bounds a subview is not reached (unless pointInside says so).
    auto sticking = std::make_shared<UIView>(R(280, 0, 50, 50));
    back->addSubview(sticking);
    EXPECT_EQ(root->hitTest({310, 10}, nullptr), nullptr);
    EXPECT_EQ(root->hitTest({290, 10}, nullptr), sticking);
    // Labels and image views take no touches by default: the view under them does.
    auto label = std::make_shared<UILabel>(R(0, 200, 100, 40));
    back->addSubview(label);
    EXPECT_EQ(root->hitTest({10, 210}, nullptr), back);
}

TEST_F(UIViewTest, OverriddenPointInsideWidensTheTouchArea) {
    struct Wide : UIView {
        using UIView::UIView;
        bool pointInside(CGPoint p, UIEvent*) const override { return CGRectContainsPoint(CGRectInset(bounds(), -20, -20), p); }
    };
    auto root = std::make_shared<UIView>(R(0, 0, 300, 300));
    auto wide = std::make_shared<Wide>(R(100, 100, 10, 10));
    root->addSubview(wide);
    EXPECT_EQ(root->hitTest({95, 95}, nullptr), wide);
    EXPECT_EQ(root->hitTest({79, 95}, nullptr), root);
}

TEST_F(UIViewTest, ResponderChainClimbsToTheOwningControllerAndApplication) {
    auto vc = std::make_shared<UIViewController>();
    show(vc);
    auto child = std::make_shared<UIView>(R(0, 0, 10, 10));
    vc->view()->addSubview(child);
    EXPECT_EQ(child->nextResponder(), vc->view());
    EXPECT_EQ(vc->view()->nextResponder(), vc);
    EXPECT_EQ(vc->nextResponder(), window);
    EXPECT_EQ(window->nextResponder(), UIApplication::shared());
}

TEST_F(UIViewTest, FirstResponderResignsWhenItsViewLeavesTheWindow) {
    struct Input : UIView {
        bool canBecomeFirstResponder() const override { return true; }
    };
    auto vc = std::make_shared<UIViewController>();
    show(vc);
    auto a = std::make_shared<Input>(), b = std::make_shared<Input>();
    vc->view()->addSubview(a);
    vc->view()->addSubview(b);
    EXPECT_TRUE(a->becomeFirstResponder());
    EXPECT_TRUE(a->isFirstResponder());
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    b->removeFromSuperview();
    EXPECT_EQ(UIResponder::currentFirstResponder(), nullptr);
    EXPECT_TRUE(a->becomeFirstResponder());
    EXPECT_TRUE(vc->view()->endEditing(true));
    EXPECT_FALSE(a->isFirstResponder());
}

TEST_F(UIViewTest, LayoutRunsOnTheMainQueueAfterSetNeedsLayout) {
    struct Counting : UIView {
        int layouts = 0;
        using UIView::UIView;
        void layoutSubviews() override { ++layouts; UIView::layoutSubviews(); }
    };
    auto vc = std::make_shared<UIViewController>();
    show(vc);
    auto v = std::make_shared<Counting>(R(0, 0, 10, 10));
    vc->view()->addSubview(v);
    RunLoop::main().runUntilIdle();
    int before = v->layouts;
    EXPECT_GE(before, 1);
    v->setNeedsLayout();
    v->setNeedsLayout();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(v->layouts, before + 1);   // coalesced into one pass
}

TEST_F(UIViewTest, ConstraintsPlaceViewsAndFollowConstantChanges) {
    auto parent = std::make_shared<UIView>(R(0, 0, 320, 480));
    auto header = std::make_shared<UIView>();
    auto body = std::make_shared<UIView>();
    parent->addSubview(header);
    parent->addSubview(body);
    auto top = topAnchor(header).constraintEqualToAnchor(topAnchor(parent), 22);
    NSLayoutConstraint::activateConstraints({
        top,
        leftAnchor(header).constraintEqualToAnchor(leftAnchor(parent)),
        widthAnchor(header).constraintEqualToAnchor(widthAnchor(parent)),
        heightAnchor(header).constraintEqualToAnchor(widthAnchor(parent), 1 / 1.777777777, 0),
        topAnchor(body).constraintEqualToAnchor(bottomAnchor(header), 8),
        centerXAnchor(body).constraintEqualToAnchor(centerXAnchor(parent)),
        widthAnchor(body).constraintEqualToConstant(100),
        bottomAnchor(body).constraintEqualToAnchor(bottomAnchor(parent), -10),
    });
    parent->layoutIfNeeded();
    EXPECT_NEAR(header->frame().origin.y, 22, 1e-9);
    EXPECT_NEAR(header->frame().size.height, 320 / 1.777777777, 1e-6);
    EXPECT_NEAR(body->frame().origin.y, 22 + 320 / 1.777777777 + 8, 1e-6);
    EXPECT_NEAR(body->frame().origin.x, 110, 1e-9);
    EXPECT_NEAR(CGRectGetMaxY(body->frame()), 470, 1e-9);
    top->setConstant(0);
    EXPECT_TRUE(parent->needsLayout());
    parent->layoutIfNeeded();
    EXPECT_NEAR(header->frame().origin.y, 0, 1e-9);
    EXPECT_NEAR(body->frame().origin.y, 320 / 1.777777777 + 8, 1e-6);
}

TEST_F(UIViewTest, ConstraintsFollowSizesThatOtherConstraintsSet) {
    // A square mark half as wide as a picture that fills the cell: its width follows the
    // picture's height, its height its own width. The chain is listed last link first, so
    // each link settles only after the one it reads.
    auto cell = std::make_shared<UIView>(R(0, 0, 90, 90));
    auto picture = std::make_shared<UIView>();
    auto mark = std::make_shared<UIView>();
    auto badge = std::make_shared<UIView>();
    for (auto& v : {picture, mark, badge}) cell->addSubview(v);
    NSLayoutConstraint::activateConstraints({
        widthAnchor(badge).constraintEqualToAnchor(heightAnchor(mark), 0.5, 0),
        heightAnchor(badge).constraintEqualToAnchor(widthAnchor(badge)),
        topAnchor(badge).constraintEqualToAnchor(bottomAnchor(mark)),
        trailingAnchor(badge).constraintEqualToAnchor(trailingAnchor(mark)),
        heightAnchor(mark).constraintEqualToAnchor(widthAnchor(mark)),
        widthAnchor(mark).constraintEqualToAnchor(heightAnchor(picture), 0.5, 0),
        topAnchor(mark).constraintEqualToAnchor(topAnchor(cell)),
        trailingAnchor(mark).constraintEqualToAnchor(trailingAnchor(cell)),
        topAnchor(picture).constraintEqualToAnchor(topAnchor(cell)),
        bottomAnchor(picture).constraintEqualToAnchor(bottomAnchor(cell)),
        leadingAnchor(picture).constraintEqualToAnchor(leadingAnchor(cell)),
        trailingAnchor(picture).constraintEqualToAnchor(trailingAnchor(cell)),
    });
    cell->layoutIfNeeded();
    expectRect(picture->frame(), R(0, 0, 90, 90));
    expectRect(mark->frame(), R(45, 0, 45, 45));
    expectRect(badge->frame(), R(67.5, 45, 22.5, 22.5));
    // A new size flows down the whole chain again.
    cell->setFrame(R(0, 0, 60, 60));
    cell->layoutIfNeeded();
    expectRect(mark->frame(), R(30, 0, 30, 30));
    expectRect(badge->frame(), R(45, 30, 15, 15));
}

TEST_F(UIViewTest, ContradictingConstraintsEndWithoutHanging) {
    auto parent = std::make_shared<UIView>(R(0, 0, 100, 100));
    auto a = std::make_shared<UIView>();
    auto b = std::make_shared<UIView>();
    parent->addSubview(a);
    parent->addSubview(b);
    NSLayoutConstraint::activateConstraints({
        widthAnchor(a).constraintEqualToAnchor(widthAnchor(b), 1, 10),
        widthAnchor(b).constraintEqualToAnchor(widthAnchor(a), 1, 10),
    });
    parent->layoutIfNeeded();
    // No size satisfies both; the widths grow a bounded number of steps and layout ends.
    EXPECT_LT(a->frame().size.width, 100);
    EXPECT_LT(b->frame().size.width, 100);
}

}  // namespace
