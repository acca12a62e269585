#include "platform/ui/UINavigationController.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <iostream>
#include <cmath>

// ---------------------------------------------------------------- items

void UIBarItem::setTitleTextAttributes(const NSStringAttributes& a, UIControlState s) {
    titleAttributes_[s] = a;
    changed();
}
void UIBarItem::setEnabled(bool isEnabled) {
    enabled = isEnabled;
    changed();
}
void UIBarItem::changed() {
    if (auto b = bar.lock()) b->setNeedsLayout();
}
std::optional<NSStringAttributes> UIBarItem::titleTextAttributesForState(UIControlState s) const {
    auto it = titleAttributes_.find(s);
    if (it == titleAttributes_.end()) return std::nullopt;
    return it->second;
}

UIBarButtonItem::UIBarButtonItem(const std::string& t, UIBarButtonItemStyle s, TargetAction a) : style(s), action(std::move(a)) {
    title = t;
}
UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIImage> img, UIBarButtonItemStyle s, TargetAction a) : style(s), action(std::move(a)) {
    image = std::move(img);
}
UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem item, TargetAction a) : systemItem(item), action(std::move(a)) {
    switch (item) {
    case UIBarButtonSystemItem::Done: title = "Done"; style = UIBarButtonItemStyle::Done; break;
    case UIBarButtonSystemItem::Cancel: title = "Cancel"; break;
    case UIBarButtonSystemItem::Edit: title = "Edit"; break;
    case UIBarButtonSystemItem::Save: title = "Save"; break;
    case UIBarButtonSystemItem::Add: title = "+"; break;
    default: break;
    }
}
UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIView> v) : customView(std::move(v)) {}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::fixedSpace(CGFloat w) {
    auto i = std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FixedSpace);
    i->width = w;
    return i;
}
std::shared_ptr<UIBarButtonItem> UIBarButtonItem::flexibleSpace() {
    return std::make_shared<UIBarButtonItem>(UIBarButtonSystemItem::FlexibleSpace);
}

void UIBarButtonItem::performAction() {
    if (!enabled) return;
    action.invoke(sharedAs<Object>());
}

UIBarButtonItem::Appearance& UIBarButtonItem::appearance() {
    static Appearance proxy;
    return proxy;
}

void UIBarButtonItem::setBackgroundImage(std::shared_ptr<UIImage> img, UIControlState, UIBarMetrics) { backgroundImage = std::move(img); }

void UINavigationItem::changed() {
    if (auto b = bar.lock()) b->setNeedsLayout();
}
void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool) {
    left_.clear();
    if (item) left_.push_back(std::move(item));
    changed();
}
void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool) {
    right_.clear();
    if (item) right_.push_back(std::move(item));
    changed();
}
void UINavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool) {
    left_ = std::move(items);
    changed();
}
void UINavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool) {
    right_ = std::move(items);
    changed();
}

// ---------------------------------------------------------------- bar

UINavigationBar::UINavigationBar() : UIView(CGRect{{0, UIStatusBarHeight}, {375, UINavigationBarHeight}}) {
    setBackgroundColor(UIColor::colorWithRed(247 / 255.0, 247 / 255.0, 247 / 255.0, 1));
}

UINavigationBar& UINavigationBar::appearance() {
    static auto* proto = new std::shared_ptr<UINavigationBar>(std::make_shared<UINavigationBar>());
    return **proto;
}

void UINavigationBar::setItems(std::vector<std::shared_ptr<UINavigationItem>> items, bool) {
    items_ = std::move(items);
    auto self = std::static_pointer_cast<UINavigationBar>(shared_from_this());
    for (auto& i : items_) i->bar = self;
    setNeedsLayout();
}

void UINavigationBar::setBackgroundImage(std::shared_ptr<UIImage> image, UIBarMetrics) {
    backgroundImage_ = std::move(image);
    setNeedsDisplay();
}
std::shared_ptr<UIImage> UINavigationBar::backgroundImageForBarMetrics(UIBarMetrics) const { return backgroundImage_; }

std::vector<std::shared_ptr<UIView>> UINavigationBar::itemViews() const { return shown_; }

void UINavigationBar::backButtonTapped() {
    auto item = topItem();
    if (!item) return;
    if (auto d = delegate.lock()) {
        d->navigationBarShouldPopItem(*this, *item);
        return;
    }
    if (items_.size() > 1) {
        items_.pop_back();
        setNeedsLayout();
    }
}

namespace {

// The button a bar shows for an item without a custom view, made once per item and brought
// up to date at every layout: its title or image, its colour and font from the item's title
// attributes (else the item's tint, else the bar's), and whether it takes taps. A tap
// performs the item's action.
std::shared_ptr<UIButton> barItemButton(UIBarItemButtons& buttons, const std::shared_ptr<UIBarButtonItem>& item,
                                        const std::optional<UIColor>& barTint) {
    std::erase_if(buttons, [](const auto& entry) { return entry.second.first.expired(); });
    auto& [owner, button] = buttons[item.get()];
    if (owner.lock() != item) {
        owner = item;
        button = UIButton::buttonWithType(UIButtonType::System);
        std::weak_ptr<UIBarButtonItem> weak = item;
        button->addAction([weak] { if (auto i = weak.lock()) i->performAction(); }, UIControlEventTouchUpInside);
    }
    if (item->image) button->setImage(item->image);
    else button->setTitle(item->title);
    const auto normal = item->titleTextAttributesForState(UIControlStateNormal);
    if (normal && normal->foregroundColor) button->setTitleColor(*normal->foregroundColor);
    else if (item->tintColor) button->setTitleColor(*item->tintColor);
    else if (barTint) button->setTitleColor(*barTint);
    if (const auto disabled = item->titleTextAttributesForState(UIControlStateDisabled); disabled && disabled->foregroundColor)
        button->setTitleColor(*disabled->foregroundColor, UIControlStateDisabled);
    if (normal && normal->font) button->titleLabel()->setFont(*normal->font);
    button->setEnabled(item->enabled);
    button->sizeToFit();
    return button;
}

}  // namespace

std::shared_ptr<UIView> UINavigationBar::viewForItem(const std::shared_ptr<UIBarButtonItem>& item) {
    item->bar = std::static_pointer_cast<UIView>(shared_from_this());
    if (item->customView) return item->customView;
    auto b = barItemButton(itemButtons_, item, tintColor());
    CGRect f = b->frame();
    f.size.width = std::max<CGFloat>(f.size.width, 30);
    f.size.height = UINavigationBarHeight;
    b->setFrame(f);
    return b;
}

void UINavigationBar::layoutSubviews() {
    UIView::layoutSubviews();
    for (auto& v : shown_) if (v->superview().get() == this) v->removeFromSuperview();
    shown_.clear();
    auto top = topItem();
    if (!top) return;
    CGFloat W = bounds().size.width, H = bounds().size.height;

    // Items keep the phone's edge margin; the back button's chevron sits closer, 8 points
    // from the edge, as on the phone.
    const CGFloat margin = UIBarItemEdgeMargin(W);
    // Left side: back button unless items replace it.
    CGFloat x = margin;
    bool showBack = backItem() && !top->hidesBackButton() && (top->leftBarButtonItems().empty() || top->leftItemsSupplementBackButton);
    if (showBack) {
        if (!backButton_) {
            backButton_ = UIButton::buttonWithType(UIButtonType::System);
            std::weak_ptr<UINavigationBar> weak = std::static_pointer_cast<UINavigationBar>(shared_from_this());
            backButton_->addAction([weak] { if (auto b = weak.lock()) b->backButtonTapped(); }, UIControlEventTouchUpInside);
        }
        auto back = backItem();
        std::string t = back->backBarButtonItem() ? back->backBarButtonItem()->title : (back->title().empty() ? "Back" : back->title());
        backButton_->setTitle(t);
        auto& proto = appearance();
        backButton_->setImage(backIndicatorImage ? backIndicatorImage : (this != &proto ? proto.backIndicatorImage : nullptr));
        if (tintColor()) backButton_->setTitleColor(*tintColor());
        UIOffset shift = UIBarButtonItem::appearance().backButtonTitlePositionAdjustment;
        backButton_->setTitleEdgeInsets({shift.vertical, shift.horizontal, -shift.vertical, -shift.horizontal});
        backButton_->sizeToFit();
        CGRect f = backButton_->frame();
        x = 8;
        backButton_->setFrame({{x, 0}, {std::max<CGFloat>(f.size.width, 30), H}});
        addSubview(backButton_);
        shown_.push_back(backButton_);
        x += backButton_->frame().size.width + 8;
    }
    for (auto& item : top->leftBarButtonItems()) {
        if (item->isSpace()) { x += item->width; continue; }
        auto v = viewForItem(item);
        CGRect f = v->frame();
        v->setFrame({{x, (H - f.size.height) / 2}, f.size});
        addSubview(v);
        shown_.push_back(v);
        x += f.size.width + 8;
    }
    CGFloat rx = W - margin;
    for (auto& item : top->rightBarButtonItems()) {
        if (item->isSpace()) { rx -= item->width; continue; }
        auto v = viewForItem(item);
        CGRect f = v->frame();
        rx -= f.size.width;
        v->setFrame({{rx, (H - f.size.height) / 2}, f.size});
        addSubview(v);
        shown_.push_back(v);
        rx -= 8;
    }
    if (auto tv = top->titleView()) {
        CGRect f = tv->frame();
        tv->setCenter({W / 2, H / 2});
        (void)f;
        addSubview(tv);
        shown_.push_back(tv);
    } else {
        if (!titleLabel_) titleLabel_ = std::make_shared<UILabel>();
        NSStringAttributes a;
        a.font = UIFont::boldSystemFontOfSize(17);
        a.foregroundColor = UIColor::blackColor();
        if (this != &appearance() && appearance().titleAttributes_) a.merge(*appearance().titleAttributes_);
        if (titleAttributes_) a.merge(*titleAttributes_);
        titleLabel_->setFont(*a.font);
        titleLabel_->setTextColor(*a.foregroundColor);
        titleLabel_->setText(top->title());
        titleLabel_->setTextAlignment(NSTextAlignment::Center);
        // Centred on the bar when it fits there; otherwise moved towards the wider side so it
        // keeps the whole room between the items, as the phone does, and only a title wider
        // than that room is cut.
        const CGFloat room = std::max<CGFloat>(0, rx - x);
        const CGFloat width = std::min(room, std::ceil(titleLabel_->sizeThatFits({0, H}).width));
        const CGFloat left = std::clamp((W - width) / 2, x, std::max(x, rx - width));
        titleLabel_->setFrame({{left, 0}, {width, H}});
        addSubview(titleLabel_);
        shown_.push_back(titleLabel_);
    }
}

UIBarPosition UINavigationBar::barPosition() const {
    auto d = delegate.lock();
    return d ? d->positionForBar(const_cast<UINavigationBar&>(*this)) : UIBarPosition::Any;
}

CGRect UINavigationBar::backgroundRect() const {
    CGRect b = bounds();
    if (barPosition() != UIBarPosition::TopAttached) return b;
    // Below a shown status bar the bar starts 20 points down; its background reaches up to
    // the top of the screen so that nothing scrolled under the bar shows through there.
    CGFloat above = std::clamp<CGFloat>(frame().origin.y, 0, UIStatusBarHeight);
    b.origin.y -= above;
    b.size.height += above;
    return b;
}

bool UINavigationBar::drawsBackground() const {
    auto seen = [](const std::optional<UIColor>& colour) { return colour && (colour->alpha() > 0.01 || colour->isPattern()); };
    auto& proto = appearance();
    const bool isProto = this == &proto;
    if (seen(barTintColor_ ? barTintColor_ : (isProto ? std::nullopt : proto.barTintColor_))) return true;
    auto background = backgroundImage_ ? backgroundImage_ : (isProto ? nullptr : proto.backgroundImage_);
    if (background && !background->isBlank()) return true;
    return seen(backgroundOverlayColor) || seen(backgroundColor());
}

void UINavigationBar::drawContent(CGContext& ctx) {
    // The background (tint, image, overlay) fills backgroundRect(); the hairline lies just
    // below the bar's own bounds, where a title view (a tab strip) does not cover it.
    const CGRect b = backgroundRect();
    auto& proto = appearance();
    bool isProto = this == &proto;
    auto tint = barTintColor_ ? barTintColor_ : (isProto ? std::nullopt : proto.barTintColor_);
    // A bar without a tint shows its own background colour, which the view draws only inside
    // its bounds: carry that colour up under the status bar too.
    if (!tint && backgroundColor() && b.origin.y < bounds().origin.y) {
        ctx.setFillColor(*backgroundColor());
        ctx.fillRect({b.origin, {b.size.width, bounds().origin.y - b.origin.y}});
    }
    if (tint) {
        ctx.setFillColor(*tint);
        ctx.fillRect(b);
    }
    auto background = backgroundImage_ ? backgroundImage_ : (isProto ? nullptr : proto.backgroundImage_);
    if (background && !background->isBlank()) background->drawInRect(b);
    auto shadowImage = this->shadowImage ? this->shadowImage : (isProto ? nullptr : proto.shadowImage);
    if (backgroundOverlayColor) {
        ctx.setFillColor(*backgroundOverlayColor);
        ctx.fillRect(b);
    }
    const CGRect own = bounds();
    if (shadowImage) {
        if (!shadowImage->isBlank()) shadowImage->drawInRect({{0, own.size.height}, {own.size.width, 0.5}});
    } else {
        ctx.setFillColor(UIColor::colorWithWhite(0, 0.3));
        ctx.fillRect({{0, own.size.height}, {own.size.width, 0.5}});
    }
}

// ---------------------------------------------------------------- toolbar

UIToolbar::UIToolbar() : UIToolbar(CGRect{{0, 0}, {320, UIToolbarHeight}}) {}
UIToolbar::UIToolbar(CGRect frame) : UIView(frame) {}

void UIToolbar::setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool) {
    items_ = std::move(items);
    setNeedsLayout();
}

UIColor UIToolbar::barBackgroundColor() const {
    if (barTintColor_) return *barTintColor_;
    if (barStyle == UIBarStyle::Black) return UIColor::colorWithWhite(0, translucent ? 0.85 : 1);
    return UIColor::colorWithWhite(0.97, 1);
}

void UIToolbar::drawContent(CGContext& ctx) {
    const CGRect b = bounds();
    ctx.setFillColor(barBackgroundColor());
    ctx.fillRect(b);
    // The hairline along the top edge.
    ctx.setFillColor(UIColor::colorWithWhite(0, 0.3));
    ctx.fillRect({b.origin, {b.size.width, 0.5}});
}

void UIToolbar::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    auto self = std::static_pointer_cast<UIView>(shared_from_this());
    std::vector<std::shared_ptr<UIView>> views(items_.size());
    // The phone's edge margin at both ends (16 points, 20 on the widest screens) and 8
    // points between items; a fixed space of negative width pulls an item towards the edge.
    const CGFloat margin = UIBarItemEdgeMargin(b.size.width);
    CGFloat fixed = 2 * margin - 8;
    int flexible = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto& item = items_[i];
        item->bar = self;
        if (item->systemItem == UIBarButtonSystemItem::FlexibleSpace) { ++flexible; continue; }
        if (item->systemItem == UIBarButtonSystemItem::FixedSpace) { fixed += item->width; continue; }
        views[i] = item->customView ? item->customView : barItemButton(itemButtons_, item, tintColor());
        fixed += views[i]->frame().size.width + 8;
    }
    // Only the views of items gone leave the bar: one that stays is moved, not taken off the
    // window, so a text field among the items keeps the keyboard through the bar's layout.
    for (auto& v : shown_)
        if (v->superview().get() == this && std::find(views.begin(), views.end(), v) == views.end()) v->removeFromSuperview();
    shown_.clear();
    const CGFloat flex = flexible > 0 ? std::max<CGFloat>(0, b.size.width - fixed) / flexible : 0;
    CGFloat x = margin;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto& item = items_[i];
        if (item->systemItem == UIBarButtonSystemItem::FlexibleSpace) { x += flex; continue; }
        if (item->systemItem == UIBarButtonSystemItem::FixedSpace) { x += item->width; continue; }
        auto& v = views[i];
        const CGSize size = v->frame().size;
        v->setFrame({{x, (b.size.height - size.height) / 2}, size});
        addSubview(v);
        shown_.push_back(v);
        x += size.width + 8;
    }
}

// ---------------------------------------------------------------- controller

UINavigationController::UINavigationController() = default;

UINavigationController::UINavigationController(const std::shared_ptr<UIViewController>& root) {
    if (root) stack_.push_back(root);
}

std::shared_ptr<UINavigationController> UINavigationController::create(const std::shared_ptr<UIViewController>& root) {
    auto nav = std::make_shared<UINavigationController>();
    if (root) nav->setViewControllers({root}, false);
    return nav;
}

std::shared_ptr<UINavigationBar> UINavigationController::navigationBar() {
    if (!bar_) {
        bar_ = std::make_shared<UINavigationBar>();
        bar_->delegate = std::static_pointer_cast<UINavigationController>(shared_from_this());
        bar_->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    }
    return bar_;
}

std::shared_ptr<UIToolbar> UINavigationController::toolbar() {
    if (!toolbar_) {
        toolbar_ = std::make_shared<UIToolbar>();
        toolbar_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
        toolbar_->setHidden(toolbarHidden_);
    }
    return toolbar_;
}

CGFloat UINavigationController::visibleTabBarHeight() const {
    auto tab = tabBarController();
    return tab && !tab->tabBar()->isHidden() ? UITabBarHeight : 0;
}

UIEdgeInsets UINavigationController::overlayInsetsFor(const std::shared_ptr<UIViewController>& vc) {
    const CGRect b = viewIfLoaded() ? viewIfLoaded()->bounds() : UIScreen::mainScreen()->bounds();
    const CGRect frame = contentFrameFor(vc);
    UIEdgeInsets covered{};
    if (!barHidden_) covered.top = std::max<CGFloat>(0, CGRectGetMaxY(navigationBar()->frame()) - CGRectGetMinY(frame));
    CGFloat bottomBars = visibleTabBarHeight();
    if (!toolbarHidden_) bottomBars += UIToolbarHeight;
    covered.bottom = std::max<CGFloat>(0, CGRectGetMaxY(frame) - (b.size.height - bottomBars));
    return covered;
}

void UINavigationController::updateBarsOverContent() {
    auto v = viewIfLoaded();
    if (!v) return;
    const CGRect b = v->bounds();
    auto bar = toolbar();
    bar->setFrame({{0, b.size.height - visibleTabBarHeight() - UIToolbarHeight}, {b.size.width, UIToolbarHeight}});
    if (auto top = topViewController(); top && top->isViewLoaded()) top->setContentOverlayInsets(overlayInsetsFor(top));
}

std::shared_ptr<UIScreenEdgePanGestureRecognizer> UINavigationController::interactivePopGestureRecognizer() {
    if (!popGesture_) {
        popGesture_ = std::make_shared<UIScreenEdgePanGestureRecognizer>();
        popGesture_->edges = UIRectEdgeLeft;
        std::weak_ptr<UINavigationController> weak = std::static_pointer_cast<UINavigationController>(shared_from_this());
        popGesture_->addAction([weak] { if (auto n = weak.lock()) n->handleEdgePan(); });
        // With nothing to go back to, the edge is left to the screen's own gestures.
        popGesture_->ownerAllowsBegin = [weak] {
            auto n = weak.lock();
            return n && n->stack_.size() > 1 && !n->transitioning_;
        };
    }
    return popGesture_;
}

void UINavigationController::handleEdgePan() {
    auto g = popGesture_;
    if (!g || g->state() != UIGestureRecognizerState::Ended) return;
    if (stack_.size() < 2) return;
    CGFloat w = viewIfLoaded() ? viewIfLoaded()->bounds().size.width : 375;
    CGPoint t = g->translationInView(viewIfLoaded());
    CGPoint v = g->velocityInView(viewIfLoaded());
    // Past half the width, or flicked towards the right: the screen goes back.
    if (t.x > w * 0.5 || v.x > 500) popViewControllerAnimated(true);
}

void UINavigationController::loadView() {
    auto v = std::make_shared<UIView>(UIScreen::mainScreen()->bounds());
    container_ = std::make_shared<UIView>(v->bounds());
    container_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    v->addSubview(container_);
    auto bar = navigationBar();
    bar->setFrame({{0, UIStatusBarHeight}, {v->bounds().size.width, UINavigationBarHeight}});
    bar->setHidden(barHidden_);
    v->addSubview(toolbar());
    v->addSubview(bar);
    v->addGestureRecognizer(interactivePopGestureRecognizer());
    setView(v);
}

void UINavigationController::viewDidLoad() {
    auto self = std::static_pointer_cast<UINavigationController>(shared_from_this());
    for (auto& vc : stack_)
        if (vc->parentViewController() != self) addChildViewController(vc);
    if (auto top = topViewController()) {
        auto tv = top->view();
        tv->setFrame(contentFrameFor(top));
        tv->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
        container_->addSubview(tv);
        top->didMoveToParentViewController(self);
    }
    updateNavigationBar();
    updateBarsOverContent();
}

std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
    if (auto p = presentedViewController()) return p;
    return topViewController();
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::childrenForAppearance() const {
    if (transitioning_) return {};
    if (auto top = topViewController()) return {top};
    return {};
}

CGRect UINavigationController::contentFrameFor(const std::shared_ptr<UIViewController>& vc) {
    CGRect b = viewIfLoaded() ? viewIfLoaded()->bounds() : UIScreen::mainScreen()->bounds();
    CGFloat top = 0, bottom = b.size.height;
    bool barShown = !barHidden_;
    if (barShown && !((vc->edgesForExtendedLayout & UIRectEdgeTop) && navigationBar()->translucent))
        top = UIStatusBarHeight + UINavigationBarHeight;
    if (auto tab = tabBarController()) {
        auto tb = tab->tabBar();
        if (!tb->isHidden() && !(vc->edgesForExtendedLayout & UIRectEdgeBottom)) bottom -= UITabBarHeight;
    }
    return {{0, top}, {b.size.width, bottom - top}};
}

void UINavigationController::layoutChildren() {
    if (auto top = topViewController(); top && top->isViewLoaded()) top->viewIfLoaded()->setFrame(contentFrameFor(top));
    updateBarsOverContent();
}

void UINavigationController::updateNavigationBar() {
    std::vector<std::shared_ptr<UINavigationItem>> items;
    for (auto& vc : stack_) items.push_back(vc->navigationItem());
    navigationBar()->setItems(items);
    auto top = topViewController();
    toolbar()->setItems(top ? top->toolbarItems : std::vector<std::shared_ptr<UIBarButtonItem>>{});
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    if (barHidden_ == hidden) return;
    barHidden_ = hidden;
    auto bar = navigationBar();
    if (animated) {
        UIView::animateWithDuration(UINavigationController::kTransitionDuration / 1.75, [bar, hidden] { bar->setHidden(hidden); });
    } else {
        bar->setHidden(hidden);
    }
    layoutChildren();
}

void UINavigationController::setToolbarHidden(bool hidden, bool) {
    toolbarHidden_ = hidden;
    auto bar = toolbar();
    bar->setHidden(hidden);
    // The top controller may have set its items since it was shown.
    if (auto top = topViewController()) bar->setItems(top->toolbarItems);
    updateBarsOverContent();
}

void UINavigationController::updateTabBarVisibility() {
    auto tab = tabBarController();
    if (!tab) return;
    bool hide = std::any_of(stack_.begin(), stack_.end(), [](auto& vc) { return vc->hidesBottomBarWhenPushed; });
    tab->tabBar()->setHidden(hide);
    updateBarsOverContent();
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& vc, bool animated) {
    if (!vc) return;
    if (std::find(stack_.begin(), stack_.end(), vc) != stack_.end()) {
        std::cerr << "Warning: pushing " << vc->className() << " that is already on the stack is ignored\n";
        return;
    }
    auto self = std::static_pointer_cast<UINavigationController>(shared_from_this());
    if (!isViewLoaded() && stack_.empty()) {
        stack_.push_back(vc);
        return;
    }
    auto from = topViewController();
    bool hadFlag = std::any_of(stack_.begin(), stack_.end(), [](auto& c) { return c->hidesBottomBarWhenPushed; });
    addChildViewController(vc);
    stack_.push_back(vc);
    bool hasFlag = hadFlag || vc->hidesBottomBarWhenPushed;
    if (hasFlag != hadFlag) updateTabBarVisibility();
    if (!isViewLoaded()) return;
    vc->setMovingToParent(true);
    transition(from, vc, UINavigationControllerOperation::Push, animated, {});
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
    if (stack_.size() < 2) return nullptr;
    auto removed = popToViewController(stack_[stack_.size() - 2], animated);
    return removed.empty() ? nullptr : removed.back();
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(const std::shared_ptr<UIViewController>& vc,
                                                                                           bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), vc);
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    auto from = topViewController();
    bool hadFlag = std::any_of(stack_.begin(), stack_.end(), [](auto& c) { return c->hidesBottomBarWhenPushed; });
    std::vector<std::shared_ptr<UIViewController>> removed(it + 1, stack_.end());
    stack_.erase(it + 1, stack_.end());
    bool hasFlag = std::any_of(stack_.begin(), stack_.end(), [](auto& c) { return c->hidesBottomBarWhenPushed; });
    if (hasFlag != hadFlag) updateTabBarVisibility();
    for (auto& r : removed) {
        r->setMovingFromParent(true);
        r->willMoveToParentViewController(nullptr);
    }
    if (isViewLoaded()) transition(from, vc, UINavigationControllerOperation::Pop, animated, removed);
    else for (auto& r : removed) r->removeFromParentViewController();
    return removed;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

void UINavigationController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> vcs, bool animated) {
    auto self = std::static_pointer_cast<UINavigationController>(shared_from_this());
    auto from = topViewController();
    std::vector<std::shared_ptr<UIViewController>> removed;
    for (auto& old : stack_)
        if (std::find(vcs.begin(), vcs.end(), old) == vcs.end()) removed.push_back(old);
    for (auto& r : removed) r->willMoveToParentViewController(nullptr);
    stack_ = std::move(vcs);
    for (auto& vc : stack_)
        if (vc->parentViewController() != self) addChildViewController(vc);
    updateTabBarVisibility();
    auto to = topViewController();
    if (!isViewLoaded()) {
        for (auto& r : removed) r->removeFromParentViewController();
        return;
    }
    if (to == from) {
        for (auto& r : removed) {
            if (auto v = r->viewIfLoaded(); v && v->superview() == container_) v->removeFromSuperview();
            r->removeFromParentViewController();
        }
        updateNavigationBar();
        return;
    }
    bool isPop = from && std::find(stack_.begin(), stack_.end(), from) == stack_.end() &&
                 !(to && to->appearance() == Appearance::Disappeared && !to->isViewLoaded());
    transition(from, to, isPop ? UINavigationControllerOperation::Pop : UINavigationControllerOperation::Push, animated, removed);
}

bool UINavigationController::navigationBarShouldPopItem(UINavigationBar&, UINavigationItem&) {
    popViewControllerAnimated(true);
    return false;
}

void UINavigationController::transition(const std::shared_ptr<UIViewController>& from, const std::shared_ptr<UIViewController>& to,
                                        UINavigationControllerOperation op, bool animated,
                                        std::vector<std::shared_ptr<UIViewController>> removed) {
    auto self = std::static_pointer_cast<UINavigationController>(shared_from_this());
    bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    if (!onScreen) animated = false;
    if (to) {
        auto tv = to->view();
        tv->setFrame(contentFrameFor(to));
        tv->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
        if (op == UINavigationControllerOperation::Pop && from && from->viewIfLoaded())
            container_->insertSubviewBelow(tv, from->viewIfLoaded());
        else
            container_->addSubview(tv);
    }
    updateNavigationBar();
    updateBarsOverContent();
    if (auto d = delegate.lock(); d && to) d->navigationControllerWillShowViewController(*this, to, animated);
    transitioning_ = true;
    if (onScreen) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    }
    bool wasAppearing = appearance() == Appearance::Appearing;
    auto finish = [self, from, to, op, animated, removed, onScreen, wasAppearing](bool) {
        self->transitioning_ = false;
        if (from && from != self->topViewController()) {
            if (auto fv = from->viewIfLoaded(); fv && fv->superview() == self->container_) fv->removeFromSuperview();
        }
        // While the navigation controller itself is still appearing, its own end forwards
        // the did-callbacks to the top controller.
        if (onScreen && !(wasAppearing && self->appearance() == Appearance::Appearing)) {
            if (from) from->endAppearanceTransition();
            if (to) to->endAppearanceTransition();
        }
        for (auto& r : removed) {
            if (auto v = r->viewIfLoaded(); v && v->superview() == self->container_) v->removeFromSuperview();
            r->removeFromParentViewController();
            r->setMovingFromParent(false);
        }
        if (to && op == UINavigationControllerOperation::Push) {
            to->didMoveToParentViewController(self);
            to->setMovingToParent(false);
        }
        if (auto d = self->delegate.lock(); d && to) d->navigationControllerDidShowViewController(*self, to, animated);
    };
    if (!animated) {
        finish(true);
        return;
    }
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animator;
    if (auto d = delegate.lock()) animator = d->navigationControllerAnimationControllerForOperation(*this, op, from, to);
    if (animator) {
        struct Ctx : UIViewControllerContextTransitioning {
            std::shared_ptr<UIView> c;
            std::shared_ptr<UIViewController> f, t;
            std::function<void(bool)> done;
            CGRect final{};
            std::shared_ptr<UIView> containerView() const override { return c; }
            std::shared_ptr<UIViewController> fromViewController() const override { return f; }
            std::shared_ptr<UIViewController> toViewController() const override { return t; }
            CGRect finalFrameForViewController(const std::shared_ptr<UIViewController>&) const override { return final; }
            bool isAnimated() const override { return true; }
            void completeTransition(bool did) override {
                if (auto d = std::move(done)) d(did);
            }
        };
        auto ctx = std::make_shared<Ctx>();
        ctx->c = container_;
        ctx->f = from;
        ctx->t = to;
        ctx->final = to ? contentFrameFor(to) : CGRectZero;
        ctx->done = [finish, ctx](bool did) { finish(did); };
        animator->animateTransition(*ctx);
        return;
    }
    RunLoop::main().postAfter(kTransitionDuration, [finish] { finish(true); });
}

UIStatusBarStyle UINavigationController::preferredStatusBarStyle() const {
    auto top = topViewController();
    return top ? top->preferredStatusBarStyle() : UIStatusBarStyle::Default;
}
bool UINavigationController::shouldAutorotate() const {
    auto top = topViewController();
    return top ? top->shouldAutorotate() : true;
}
UIInterfaceOrientationMask UINavigationController::supportedInterfaceOrientations() const {
    auto top = topViewController();
    return top ? top->supportedInterfaceOrientations() : UIInterfaceOrientationMaskPortrait;
}

std::shared_ptr<UITabBarItem> UINavigationController::tabBarItem() {
    if (!hasOwnTabBarItem() && !stack_.empty()) return stack_.front()->tabBarItem();
    return UIViewController::tabBarItem();
}
