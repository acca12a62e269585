#include "platform/ui/UIAlertView.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <iostream>

// ---------------------------------------------------------------- the alert window

namespace {
struct Presentation {
    std::shared_ptr<UIWindow> window;
    std::weak_ptr<UIWindow> previousKey;
    std::vector<std::shared_ptr<UIAlertView>> alerts;
};
Presentation& presentation() {
    // Never destroyed: its windows outlive every other static that their views use.
    static auto* p = new Presentation;
    return *p;
}
}  // namespace

namespace UIAlertPresentation {

std::shared_ptr<UIWindow> alertWindow() {
    auto& p = presentation();
    if (!p.window) {
        p.window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
        p.window->windowLevel = UIWindowLevelAlert;
        p.window->setBackgroundColor(UIColor::clearColor());
    }
    return p.window;
}

void showOverlay(const std::shared_ptr<UIView>& view) {
    auto w = alertWindow();
    auto& p = presentation();
    if (!w->isVisibleWindow()) {
        auto key = UIApplication::sharedApplication().keyWindow();
        if (key != w) p.previousKey = key;
    }
    view->setFrame(w->bounds());
    w->addSubview(view);
    w->makeKeyAndVisible();
    w->layoutIfNeeded();
}

void removeOverlay(const std::shared_ptr<UIView>& view) {
    auto& p = presentation();
    if (!p.window) return;
    if (view && view->superview() == p.window) view->removeFromSuperview();
    if (p.window->subviews().empty()) {
        p.window->setHidden(true);
        p.window->resignKeyWindow();
        if (auto prev = p.previousKey.lock()) prev->makeKeyWindow();
    }
}

void resetForTests() { presentation() = Presentation{}; }

}  // namespace UIAlertPresentation

namespace {

struct BoxButton {
    std::string title;
    bool bold = false;
    bool destructive = false;
    bool enabled = true;
};

// The dimmed overlay with a centred box (alerts) or a bottom panel (sheets): title, message,
// text fields and one button per entry. Buttons are tagged 1000 + their index.
std::shared_ptr<UIView> buildBox(const std::string& title, const std::string& message, const std::vector<BoxButton>& buttons,
                                 const std::vector<std::shared_ptr<UITextField>>& fields, bool sheet, std::optional<std::size_t> cancelIndex,
                                 const std::function<void(std::size_t)>& tapped) {
    CGRect screen = UIScreen::mainScreen()->bounds();
    auto overlay = std::make_shared<UIView>(screen);
    overlay->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
    CGFloat width = sheet ? screen.size.width - 20 : 270;
    auto box = std::make_shared<UIView>(CGRect{{0, 0}, {width, 0}});
    box->setBackgroundColor(UIColor::colorWithWhite(0.97, 1));
    box->layer().cornerRadius = 13;
    box->setClipsToBounds(true);
    CGFloat y = title.empty() && message.empty() ? 0 : 20;
    auto addLabel = [&](const std::string& text, UIFontPtr font) {
        auto l = std::make_shared<UILabel>(CGRect{{16, y}, {width - 32, 0}});
        l->setText(text);
        l->setFont(std::move(font));
        l->setNumberOfLines(0);
        l->setTextAlignment(NSTextAlignment::Center);
        CGSize s = l->sizeThatFits({width - 32, 0});
        l->setFrame({{16, y}, {width - 32, s.height}});
        box->addSubview(l);
        y += s.height + 4;
    };
    if (!title.empty()) addLabel(title, UIFont::boldSystemFontOfSize(sheet ? 13 : 17));
    if (!message.empty()) addLabel(message, UIFont::systemFontOfSize(13));
    if (!title.empty() || !message.empty()) y += 12;
    for (auto& f : fields) {
        f->setFrame({{16, y}, {width - 32, 28}});
        f->borderStyle = UITextBorderStyle::Line;
        f->setBackgroundColor(UIColor::whiteColor());
        box->addSubview(f);
        y += 34;
    }
    const CGFloat h = sheet ? 57 : 44;
    bool sideBySide = !sheet && buttons.size() == 2;
    auto makeButton = [&](std::size_t i) {
        auto b = UIButton::buttonWithType(UIButtonType::System);
        b->setTitle(buttons[i].title);
        b->titleLabel()->setFont(buttons[i].bold ? UIFont::boldSystemFontOfSize(17) : UIFont::systemFontOfSize(sheet ? 20 : 17));
        if (buttons[i].destructive) b->setTitleColor(UIColor::redColor());
        b->setEnabled(buttons[i].enabled);
        b->tag = NSInteger(1000 + i);
        b->addAction([tapped, i] { tapped(i); }, UIControlEventTouchUpInside);
        return b;
    };
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (!sheet || cancelIndex != i) order.push_back(i);
    if (sideBySide) {
        // Two buttons share a row, the cancel one on the left.
        if (cancelIndex == 1) std::swap(order[0], order[1]);
        for (std::size_t k = 0; k < 2; ++k) {
            auto b = makeButton(order[k]);
            b->setFrame({{CGFloat(k) * width / 2, y}, {width / 2, h}});
            box->addSubview(b);
        }
        y += h;
    } else {
        // Stacked; an alert puts its cancel button last.
        if (!sheet && cancelIndex && buttons.size() > 2) {
            order.erase(std::remove(order.begin(), order.end(), *cancelIndex), order.end());
            order.push_back(*cancelIndex);
        }
        for (auto i : order) {
            auto b = makeButton(i);
            b->setFrame({{0, y}, {width, h}});
            box->addSubview(b);
            y += h;
        }
    }
    box->setFrame({{0, 0}, {width, y}});
    overlay->addSubview(box);
    if (sheet) {
        CGFloat bottom = screen.size.height - 10;
        if (cancelIndex) {
            auto cancelBox = std::make_shared<UIView>(CGRect{{10, bottom - h}, {width, h}});
            cancelBox->setBackgroundColor(UIColor::whiteColor());
            cancelBox->layer().cornerRadius = 13;
            auto b = makeButton(*cancelIndex);
            b->titleLabel()->setFont(UIFont::boldSystemFontOfSize(20));
            b->setFrame({{0, 0}, {width, h}});
            cancelBox->addSubview(b);
            overlay->addSubview(cancelBox);
            bottom -= h + 8;
        }
        box->setFrame({{10, bottom - y}, {width, y}});
    } else {
        box->setCenter({screen.size.width / 2, screen.size.height / 2});
    }
    return overlay;
}

}  // namespace

// ---------------------------------------------------------------- UIAlertView

UIAlertView::UIAlertView(std::string t, std::string m, const std::shared_ptr<UIAlertViewDelegate>& d,
                         std::optional<std::string> cancelTitle, std::vector<std::string> others)
    : title(std::move(t)), message(std::move(m)), delegate(d) {
    if (cancelTitle) {
        cancelButtonIndex = 0;
        buttons_.push_back({*cancelTitle, nullptr});
    }
    for (auto& o : others) buttons_.push_back({o, nullptr});
}

NSInteger UIAlertView::addButtonWithTitle(const std::string& t) { return addButtonWithTitle(t, nullptr); }

NSInteger UIAlertView::addButtonWithTitle(const std::string& t, std::function<void()> action) {
    buttons_.push_back({t, std::move(action)});
    return NSInteger(buttons_.size()) - 1;
}

std::string UIAlertView::buttonTitleAtIndex(NSInteger i) const {
    if (i < 0 || std::size_t(i) >= buttons_.size()) return {};
    return buttons_[std::size_t(i)].title;
}

NSInteger UIAlertView::firstOtherButtonIndex() const {
    for (NSInteger i = 0; i < NSInteger(buttons_.size()); ++i)
        if (i != cancelButtonIndex) return i;
    return -1;
}

std::shared_ptr<UITextField> UIAlertView::textFieldAtIndex(NSInteger i) {
    std::size_t want = alertViewStyle == UIAlertViewStyle::Default ? 0 : alertViewStyle == UIAlertViewStyle::LoginAndPasswordInput ? 2 : 1;
    while (fields_.size() < want) {
        auto f = std::make_shared<UITextField>();
        f->font();
        fields_.push_back(f);
    }
    if (alertViewStyle == UIAlertViewStyle::SecureTextInput && !fields_.empty()) fields_[0]->secureTextEntry = true;
    if (alertViewStyle == UIAlertViewStyle::LoginAndPasswordInput && fields_.size() > 1) fields_[1]->secureTextEntry = true;
    if (i < 0 || std::size_t(i) >= want) {
        // The platform raises for an index the style does not have.
        std::cerr << "UIAlertView: no text field at index " << i << " for this style\n";
        return nullptr;
    }
    return fields_[std::size_t(i)];
}

void UIAlertView::build() {
    for (auto& s : std::vector<std::shared_ptr<UIView>>(subviews())) s->removeFromSuperview();
    std::vector<BoxButton> bs;
    for (NSInteger i = 0; i < NSInteger(buttons_.size()); ++i) bs.push_back({buttons_[std::size_t(i)].title, i == cancelButtonIndex});
    if (alertViewStyle != UIAlertViewStyle::Default) textFieldAtIndex(0);
    std::weak_ptr<UIAlertView> weak = sharedAs<UIAlertView>();
    std::optional<std::size_t> cancel;
    if (cancelButtonIndex >= 0) cancel = std::size_t(cancelButtonIndex);
    auto overlay = buildBox(title, message, bs, fields_, false, cancel, [weak](std::size_t i) {
        if (auto s = weak.lock()) s->buttonTapped(NSInteger(i));
    });
    overlay->setFrame(bounds());
    overlay->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    addSubview(overlay);
}

void UIAlertView::show() {
    if (visible_) return;
    auto self = sharedAs<UIAlertView>();
    setFrame(UIScreen::mainScreen()->bounds());
    if (auto d = delegate.lock()) d->willPresentAlertView(*this);
    build();
    visible_ = true;
    presentation().alerts.push_back(self);
    UIAlertPresentation::showOverlay(self);
    if (!fields_.empty()) fields_[0]->becomeFirstResponder();
    if (auto d = delegate.lock()) d->didPresentAlertView(*this);
}

void UIAlertView::dismissWithClickedButtonIndex(NSInteger index, bool) {
    if (!visible_) return;
    auto self = sharedAs<UIAlertView>();
    if (auto d = delegate.lock()) d->alertViewWillDismissWithButtonIndex(*this, index);
    visible_ = false;
    for (auto& f : fields_) f->resignFirstResponder();
    auto& all = presentation().alerts;
    all.erase(std::remove(all.begin(), all.end(), self), all.end());
    UIAlertPresentation::removeOverlay(self);
    if (auto d = delegate.lock()) d->alertViewDidDismissWithButtonIndex(*this, index);
}

void UIAlertView::buttonTapped(NSInteger index) {
    auto self = sharedAs<UIAlertView>();
    if (auto d = delegate.lock()) d->alertViewClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
    if (index >= 0 && std::size_t(index) < buttons_.size())
        if (auto a = buttons_[std::size_t(index)].action) a();
}

std::vector<std::shared_ptr<UIAlertView>> UIAlertView::visibleAlertViews() { return presentation().alerts; }

// ---------------------------------------------------------------- UIActionSheet

UIActionSheet::UIActionSheet(std::string t, const std::shared_ptr<UIActionSheetDelegate>& d, std::optional<std::string> cancelTitle,
                             std::optional<std::string> destructiveTitle, std::vector<std::string> others)
    : title(std::move(t)), delegate(d) {
    if (destructiveTitle) {
        destructiveButtonIndex = 0;
        titles_.push_back(*destructiveTitle);
    }
    for (auto& o : others) titles_.push_back(o);
    if (cancelTitle) {
        cancelButtonIndex = NSInteger(titles_.size());
        titles_.push_back(*cancelTitle);
    }
}

NSInteger UIActionSheet::addButtonWithTitle(const std::string& t) {
    titles_.push_back(t);
    return NSInteger(titles_.size()) - 1;
}

std::string UIActionSheet::buttonTitleAtIndex(NSInteger i) const {
    if (i < 0 || std::size_t(i) >= titles_.size()) return {};
    return titles_[std::size_t(i)];
}

NSInteger UIActionSheet::firstOtherButtonIndex() const {
    for (NSInteger i = 0; i < NSInteger(titles_.size()); ++i)
        if (i != cancelButtonIndex && i != destructiveButtonIndex) return i;
    return -1;
}

void UIActionSheet::build() {
    for (auto& s : std::vector<std::shared_ptr<UIView>>(subviews())) s->removeFromSuperview();
    std::vector<BoxButton> bs;
    for (NSInteger i = 0; i < NSInteger(titles_.size()); ++i)
        bs.push_back({titles_[std::size_t(i)], false, i == destructiveButtonIndex});
    std::weak_ptr<UIActionSheet> weak = sharedAs<UIActionSheet>();
    std::optional<std::size_t> cancel;
    if (cancelButtonIndex >= 0) cancel = std::size_t(cancelButtonIndex);
    auto overlay = buildBox(title, "", bs, {}, true, cancel, [weak](std::size_t i) {
        if (auto s = weak.lock()) s->buttonTapped(NSInteger(i));
    });
    overlay->setFrame(bounds());
    addSubview(overlay);
}

void UIActionSheet::showInView(const std::shared_ptr<UIView>&) {
    if (visible_) return;
    auto self = sharedAs<UIActionSheet>();
    setFrame(UIScreen::mainScreen()->bounds());
    if (auto d = delegate.lock()) d->willPresentActionSheet(*this);
    build();
    visible_ = true;
    UIAlertPresentation::showOverlay(self);
    if (auto d = delegate.lock()) d->didPresentActionSheet(*this);
}

void UIActionSheet::dismissWithClickedButtonIndex(NSInteger index, bool) {
    if (!visible_) return;
    auto self = sharedAs<UIActionSheet>();
    if (auto d = delegate.lock()) d->actionSheetWillDismissWithButtonIndex(*this, index);
    visible_ = false;
    UIAlertPresentation::removeOverlay(self);
    if (auto d = delegate.lock()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}

void UIActionSheet::buttonTapped(NSInteger index) {
    auto self = sharedAs<UIActionSheet>();
    if (auto d = delegate.lock()) d->actionSheetClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

// ---------------------------------------------------------------- UIAlertController

std::shared_ptr<UIAlertAction> UIAlertAction::actionWithTitle(const std::string& title, UIAlertActionStyle style, Handler handler) {
    auto a = std::make_shared<UIAlertAction>();
    a->title = title;
    a->style = style;
    a->handler = std::move(handler);
    return a;
}

UIAlertController::UIAlertController() { modalPresentationStyle = UIModalPresentationStyle::Custom; }

std::shared_ptr<UIAlertController> UIAlertController::alertControllerWithTitle(std::optional<std::string> title,
                                                                               std::optional<std::string> message,
                                                                               UIAlertControllerStyle style) {
    auto c = std::make_shared<UIAlertController>();
    if (title) c->setTitle(*title);
    c->message = std::move(message);
    c->style_ = style;
    return c;
}

void UIAlertController::addAction(const std::shared_ptr<UIAlertAction>& action) {
    if (!action) return;
    if (action->style == UIAlertActionStyle::Cancel &&
        std::any_of(actions_.begin(), actions_.end(), [](auto& a) { return a->style == UIAlertActionStyle::Cancel; })) {
        // The platform allows one cancel action and raises for a second.
        std::cerr << "UIAlertController: a second cancel action (\"" << action->title << "\") is ignored\n";
        return;
    }
    actions_.push_back(action);
}

void UIAlertController::addTextFieldWithConfigurationHandler(std::function<void(const std::shared_ptr<UITextField>&)> configure) {
    if (style_ != UIAlertControllerStyle::Alert) {
        std::cerr << "UIAlertController: text fields belong to alerts, not action sheets\n";
        return;
    }
    auto f = std::make_shared<UITextField>();
    if (configure) configure(f);
    textFields_.push_back(f);
}

void UIAlertController::loadView() {
    std::vector<BoxButton> bs;
    std::optional<std::size_t> cancel;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        auto& a = actions_[i];
        bs.push_back({a->title, a->style == UIAlertActionStyle::Cancel || a == preferredAction, a->style == UIAlertActionStyle::Destructive,
                      a->enabled});
        if (a->style == UIAlertActionStyle::Cancel) cancel = i;
    }
    std::weak_ptr<UIAlertController> weak = std::static_pointer_cast<UIAlertController>(shared_from_this());
    auto actions = actions_;
    auto overlay = buildBox(title(), message.value_or(""), bs, textFields_, style_ == UIAlertControllerStyle::ActionSheet, cancel,
                            [weak, actions](std::size_t i) {
                                if (auto s = weak.lock()) s->actionTapped(actions[i]);
                            });
    overlay->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
    setView(overlay);
}

void UIAlertController::actionTapped(const std::shared_ptr<UIAlertAction>& action) {
    if (!action || !action->enabled) return;
    auto self = std::static_pointer_cast<UIAlertController>(shared_from_this());
    for (auto& f : textFields_) f->resignFirstResponder();
    dismissViewControllerAnimated(false);
    if (action->handler) action->handler(action);
}

// ---------------------------------------------------------------- UIMenuController

namespace {
std::shared_ptr<UIMenuController>& menuSlot() {
    static auto* m = new std::shared_ptr<UIMenuController>(std::make_shared<UIMenuController>());
    return *m;
}
}  // namespace

std::shared_ptr<UIMenuController> UIMenuController::sharedMenuController() { return menuSlot(); }
void UIMenuController::resetForTests() { menuSlot() = std::make_shared<UIMenuController>(); }

void UIMenuController::setTargetRect(CGRect rect, const std::shared_ptr<UIView>& inView) {
    target_ = rect;
    targetView_ = inView;
}

void UIMenuController::setMenuVisible(bool visible, bool) {
    auto& nc = NSNotificationCenter::defaultCenter();
    if (!visible) {
        if (!visible_) return;
        nc.post(UIMenuControllerWillHideMenuNotification);
        visible_ = false;
        shown_.clear();
        if (bar_) UIAlertPresentation::removeOverlay(bar_);
        bar_.reset();
        nc.post(UIMenuControllerDidHideMenuNotification);
        return;
    }
    // Only items the first responder can perform are offered.
    shown_.clear();
    auto fr = UIResponder::currentFirstResponder();
    for (auto& item : menuItems)
        if (fr && fr->canPerformAction(item.get() ? item->action : "", nullptr)) shown_.push_back(item);
    if (shown_.empty()) return;
    nc.post(UIMenuControllerWillShowMenuNotification);
    visible_ = true;
    CGRect screen = UIScreen::mainScreen()->bounds();
    auto holder = std::make_shared<UIView>(screen);
    holder->setBackgroundColor(UIColor::clearColor());
    CGRect t = target_;
    if (auto v = targetView_.lock()) t = v->convertRect(target_, nullptr);
    CGFloat x = 0;
    auto bar = std::make_shared<UIView>();
    // Opaque, as the phone's: nothing under the menu (a time line, a title) shows through it.
    bar->setBackgroundColor(UIColor::colorWithWhite(0.13, 1));
    bar->layer().cornerRadius = 8;
    std::weak_ptr<UIMenuController> weak = std::static_pointer_cast<UIMenuController>(shared_from_this());
    for (auto& item : shown_) {
        auto b = UIButton::buttonWithType(UIButtonType::Custom);
        b->setTitle(item->title);
        b->setTitleColor(UIColor::whiteColor());
        b->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        b->setContentEdgeInsets({0, 10, 0, 10});
        b->sizeToFit();
        b->setFrame({{x, 0}, {b->frame().size.width, 36}});
        std::weak_ptr<UIMenuItem> wi = item;
        b->addAction([weak, wi] {
            auto s = weak.lock();
            auto i = wi.lock();
            if (s && i) s->itemTapped(i);
        }, UIControlEventTouchUpInside);
        bar->addSubview(b);
        x += b->frame().size.width;
    }
    CGFloat bx = std::clamp(CGRectGetMidX(t) - x / 2, CGFloat(4), std::max<CGFloat>(4, screen.size.width - x - 4));
    CGFloat by = t.origin.y - 44 >= 20 ? t.origin.y - 44 : CGRectGetMaxY(t) + 8;
    bar->setFrame({{bx, by}, {x, 36}});
    holder->addSubview(bar);
    // Touches outside the menu fall through the holder to close it.
    holder->userInteractionEnabled = true;
    bar_ = holder;
    UIAlertPresentation::showOverlay(holder);
    nc.post(UIMenuControllerDidShowMenuNotification);
}

void UIMenuController::itemTapped(const std::shared_ptr<UIMenuItem>& item) {
    auto keep = item;
    setMenuVisible(false);
    if (keep->perform) keep->perform();
}
