#include "src/app/window/LarkwellBanner.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/device/UILocalNotification.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/sdk/push/JPushLoopback.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

#include <set>

struct LarkwellBanner::Impl {
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UILabel> textLabel;
    double shownAt = 0;
    long pushShown = 0;   // newest push banner shown so far
    std::set<const UILocalNotification*> localShown;
    std::string text;

    void hide() {
        if (window) {
            window->setHidden(true);
            window->resignKeyWindow();
        }
        window.reset();
        textLabel.reset();
        text.clear();
    }

    void show(const std::string& title, const std::string& body, std::function<void()> open) {
        hide();
        const CGRect screen = UIScreen::mainScreen()->bounds();
        window = std::make_shared<UIWindow>(CGRect{{8, 24}, {screen.size.width - 16, 72}});
        window->windowLevel = UIWindowLevelAlert + 1;
        window->setBackgroundColor(UIColor::colorWithWhite(0.97, 0.98));
        window->layer().cornerRadius = 12;
        window->layer().borderWidth = 1;
        window->layer().borderColor = UIColor::colorWithWhite(0.8, 1);
        window->setClipsToBounds(true);
        auto titleLabel = std::make_shared<UILabel>(CGRect{{14, 8}, {screen.size.width - 44, 20}});
        titleLabel->setText(title);
        titleLabel->setFont(UIFont::boldSystemFontOfSize(14));
        titleLabel->setTextColor(UIColor::darkGrayColor());
        window->addSubview(titleLabel);
        textLabel = std::make_shared<UILabel>(CGRect{{14, 28}, {screen.size.width - 44, 38}});
        textLabel->setText(body);
        textLabel->setFont(UIFont::systemFontOfSize(14));
        textLabel->setTextColor(UIColor::blackColor());
        textLabel->setNumberOfLines(2);
        window->addSubview(textLabel);
        // The whole banner is the one thing to tap.
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(window->bounds());
        button->addAction(
            [this, open] {
                hide();
                if (open) open();
            },
            UIControlEventTouchUpInside);
        window->addSubview(button);
        // Shown above the app without taking the key window from it.
        auto key = UIApplication::sharedApplication().keyWindow();
        window->makeKeyAndVisible();
        if (key) key->makeKeyWindow();
        text = body;
        shownAt = Clock::uptime();
    }
};

LarkwellBanner::LarkwellBanner() : impl_(std::make_unique<Impl>()) {}
LarkwellBanner::~LarkwellBanner() { impl_->hide(); }

void LarkwellBanner::update() {
    auto& impl = *impl_;
    if (impl.window && Clock::uptime() - impl.shownAt >= kShownFor) impl.hide();
    // Newest first: a push, else a local notification, not shown before.
    auto pushes = JPushBanners::shown();
    if (!pushes.empty() && pushes.back().id > impl.pushShown) {
        const JPushBanner banner = pushes.back();
        impl.pushShown = banner.id;
        impl.show(banner.title, banner.text, [id = banner.id] { JPushBanners::open(id); });
        return;
    }
    auto locals = LocalNotificationTestHandle::delivered();
    // What an active app got went straight to it: never a banner later.
    if (UIApplication::sharedApplication().applicationState() == UIApplicationState::Active)
        for (const auto& note : locals) impl.localShown.insert(note.get());
    if (!locals.empty() && !impl.localShown.count(locals.back().get()) &&
        UIApplication::sharedApplication().applicationState() != UIApplicationState::Active) {
        auto note = locals.back();
        impl.localShown.insert(note.get());
        impl.show("Larkwell", note->alertBody, [note] { LocalNotificationTestHandle::open(note); });
    }
}

std::shared_ptr<UIWindow> LarkwellBanner::window() const { return impl_->window; }
std::string LarkwellBanner::text() const { return impl_->text; }
