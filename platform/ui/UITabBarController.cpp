#include "platform/ui/UITabBarController.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>

UITabBar::UITabBar() { setBackgroundColor(UIColor::colorWithRed(247 / 255.0, 247 / 255.0, 247 / 255.0, 1)); }

void UITabBar::setItems(std::vector<std::shared_ptr<UITabBarItem>> items, bool) {
    items_ = std::move(items);
    // An item whose look changes later (a tab that changes title and pictures) lays the bar out again.
    for (const auto& item : items_)
        if (item) item->bar = std::static_pointer_cast<UIView>(shared_from_this());
    if (!selectedItem() && !items_.empty()) selected_ = items_.front();
    setNeedsLayout();
}

void UITabBar::tapped(std::size_t index) {
    if (index >= items_.size()) return;
    auto item = items_[index];
    if (auto d = delegate.lock()) d->tabBarDidSelectItem(*this, *item);
    else setSelectedItem(item);
}

void UITabBar::layoutSubviews() {
    UIView::layoutSubviews();
    for (auto& b : buttons_) b->removeFromSuperview();
    buttons_.clear();
    if (items_.empty()) return;
    CGFloat w = bounds().size.width / CGFloat(items_.size()), h = bounds().size.height;
    CGFloat step = w, left = 0;
    if (itemWidth > 0) {
        // Items of the set width, the spacing between them, the group centred.
        CGFloat n = CGFloat(items_.size());
        w = itemWidth;
        step = itemWidth + itemSpacing;
        left = (bounds().size.width - (n * itemWidth + (n - 1) * itemSpacing)) / 2;
    }
    auto sel = selectedItem();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto& item = items_[i];
        auto b = std::make_shared<UIButton>(CGRect{{left + step * CGFloat(i), 0}, {w, h}});
        bool selected = item == sel;
        b->setSelected(selected);
        auto img = selected && item->selectedImage ? item->selectedImage : item->image;
        if (img) b->setImage(img);
        b->setTitle(item->title);
        auto attrs = item->titleTextAttributesForState(selected ? UIControlStateSelected : UIControlStateNormal);
        UIColor colour = selected ? tintColor().value_or(UIColor::blueColor()) : UIColor::grayColor();
        if (attrs && attrs->foregroundColor) colour = *attrs->foregroundColor;
        b->setTitleColor(colour);
        b->setTitleColor(colour, UIControlStateSelected);
        b->titleLabel()->setFont(attrs && attrs->font ? *attrs->font : UIFont::systemFontOfSize(10));
        // Image above the title, as tab bars stack them.
        CGSize is = img ? img->size() : CGSizeZero;
        CGSize ts = b->titleLabel()->sizeThatFits({0, 0});
        b->setImageEdgeInsets({-(ts.height + 2) / 2, ts.width / 2, (ts.height + 2) / 2, -ts.width / 2});
        b->setTitleEdgeInsets({(is.height + 2) / 2, -is.width / 2, -(is.height + 2) / 2, is.width / 2});
        b->accessibilityLabel = item->title;
        std::weak_ptr<UITabBar> weak = std::static_pointer_cast<UITabBar>(shared_from_this());
        b->addAction([weak, i] { if (auto s = weak.lock()) s->tapped(i); }, UIControlEventTouchUpInside);
        addSubview(b);
        buttons_.push_back(b);
    }
}

std::shared_ptr<UITabBar> UITabBarController::tabBar() {
    if (!tabBar_) {
        tabBar_ = std::make_shared<UITabBar>();
        tabBar_->delegate = std::static_pointer_cast<UITabBarController>(shared_from_this());
        tabBar_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    }
    return tabBar_;
}

void UITabBarController::loadView() {
    auto v = std::make_shared<UIView>(UIScreen::mainScreen()->bounds());
    CGRect b = v->bounds();
    content_ = std::make_shared<UIView>(b);
    content_->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    v->addSubview(content_);
    auto bar = tabBar();
    bar->setFrame({{0, b.size.height - UITabBarHeight}, {b.size.width, UITabBarHeight}});
    v->addSubview(bar);
    setView(v);
    show(selectedIndex_);
}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> vcs, bool) {
    auto old = selectedViewController();
    for (auto& c : controllers_)
        if (std::find(vcs.begin(), vcs.end(), c) == vcs.end()) {
            c->willMoveToParentViewController(nullptr);
            if (auto v = c->viewIfLoaded(); v && v->superview() == content_) {
                if (isAppeared()) c->beginAppearanceTransition(false, false);
                v->removeFromSuperview();
                if (isAppeared()) c->endAppearanceTransition();
            }
            c->removeFromParentViewController();
        }
    controllers_ = std::move(vcs);
    std::vector<std::shared_ptr<UITabBarItem>> items;
    for (auto& c : controllers_) {
        addChildViewController(c);
        c->didMoveToParentViewController(sharedAs<UIViewController>());
        items.push_back(c->tabBarItem());
    }
    tabBar()->setItems(items);
    if (selectedIndex_ >= controllers_.size()) selectedIndex_ = 0;
    if (isViewLoaded()) show(selectedIndex_);
}

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const {
    return selectedIndex_ < controllers_.size() ? controllers_[selectedIndex_] : nullptr;
}

void UITabBarController::setSelectedViewController(const std::shared_ptr<UIViewController>& vc) {
    auto it = std::find(controllers_.begin(), controllers_.end(), vc);
    if (it != controllers_.end()) setSelectedIndex(NSUInteger(it - controllers_.begin()));
}

void UITabBarController::setSelectedIndex(NSUInteger index) {
    if (index >= controllers_.size()) return;
    if (!isViewLoaded()) {
        selectedIndex_ = index;
        return;
    }
    show(index);
}

void UITabBarController::show(NSUInteger index) {
    if (index >= controllers_.size()) return;
    auto to = controllers_[index];
    auto from = selectedViewController();
    bool onScreen = appearance() == Appearance::Appeared;
    auto tv = to->view();
    if (from == to && tv->superview() == content_) return;
    selectedIndex_ = index;
    tabBar()->setSelectedItem(to->tabBarItem());
    switching_ = true;
    if (onScreen && from && from != to) from->beginAppearanceTransition(false, false);
    tv->setFrame(content_->bounds());
    tv->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    if (onScreen) to->beginAppearanceTransition(true, false);
    content_->addSubview(tv);
    if (from && from != to) {
        if (auto fv = from->viewIfLoaded(); fv && fv->superview() == content_) fv->removeFromSuperview();
    }
    if (onScreen && from && from != to) from->endAppearanceTransition();
    if (onScreen) to->endAppearanceTransition();
    switching_ = false;
    tv->layoutIfNeeded();
}

void UITabBarController::tabBarDidSelectItem(UITabBar&, UITabBarItem& item) {
    for (std::size_t i = 0; i < controllers_.size(); ++i) {
        if (controllers_[i]->tabBarItem().get() != &item) continue;
        auto vc = controllers_[i];
        if (auto d = delegate.lock(); d && !d->tabBarControllerShouldSelectViewController(*this, vc)) return;
        if (i == selectedIndex_) {
            // A second tap on the selected tab pops its navigation stack to the root.
            if (auto nav = std::dynamic_pointer_cast<UINavigationController>(vc)) nav->popToRootViewControllerAnimated(true);
        } else {
            setSelectedIndex(i);
        }
        if (auto d = delegate.lock()) d->tabBarControllerDidSelectViewController(*this, vc);
        return;
    }
}

std::vector<std::shared_ptr<UIViewController>> UITabBarController::childrenForAppearance() const {
    if (switching_) return {};
    if (auto s = selectedViewController()) return {s};
    return {};
}

void UITabBarController::layoutChildren() {
    if (auto s = selectedViewController(); s && s->isViewLoaded()) {
        s->viewIfLoaded()->setFrame(content_->bounds());
        s->layoutChildren();
    }
}

UIStatusBarStyle UITabBarController::preferredStatusBarStyle() const {
    auto s = selectedViewController();
    return s ? s->preferredStatusBarStyle() : UIStatusBarStyle::Default;
}
bool UITabBarController::shouldAutorotate() const {
    auto s = selectedViewController();
    return s ? s->shouldAutorotate() : true;
}
UIInterfaceOrientationMask UITabBarController::supportedInterfaceOrientations() const {
    auto s = selectedViewController();
    return s ? s->supportedInterfaceOrientations() : UIInterfaceOrientationMaskPortrait;
}
