#pragma once
// The talent certification check of the logged-in user: a busy HUD over the asking screen,
// "talent_check", then a pop-up (280 × 403) for the returned status over that screen, closed
// by a tap outside it. A failed request only hides the HUD.
//
// Least form: the check and a plain pop-up with the status; the certification pages of the
// pop-up are completed by the contests feature that owns it.
#include "platform/core/Object.h"

#include <memory>

class QMCommonViewController;
class UIView;

class QMTalentSharedInstance : public Object {
public:
    static std::shared_ptr<QMTalentSharedInstance> sharedInstance();
    void checkTalentWithViewControll(const std::shared_ptr<QMCommonViewController>& screen);
    // The pop-up shown last (nothing once closed).
    std::shared_ptr<UIView> popupView() const { return popup_.lock(); }

private:
    void showPopup(const std::shared_ptr<QMCommonViewController>& screen, long status);
    std::weak_ptr<UIView> popup_;
};
