#pragma once
// Reset hooks for the shared instances of platform/ui/kit (the web image cache and manager,
// the status HUD, the SMS composer). Include this header in a test program that uses the kit; TestResets runs
// the hooks before and after every test.
#include "platform/ui/kit/MFMessageComposeViewController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "platform/ui/kit/WebImage.h"
#include "tests/support/TestResets.h"

inline const bool kitResetsRegistered = TestResets::add("ui-kit", [] {
    ImageCache::resetForTests();
    StatusHUD::resetForTests();
    MessageComposeTestHandle::reset();
});
