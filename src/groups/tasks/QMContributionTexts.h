#pragma once
// What the contribution rows and screens share: their labels and round avatars, avatar taps,
// the time texts in China time, and the reading of a reply's status with its failure HUDs.
#include "platform/core/JsonFwd.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"

#include <functional>
#include <memory>
#include <string>

class QMCommonViewController;
class UIImageView;
class UILabel;
class UIView;

namespace QMContributionTexts {

std::shared_ptr<UILabel> label(const UIFontPtr& font, const UIColor& color);
// A 40-point avatar with a 20-point corner radius, clipped, "common_default_photo" until set.
std::shared_ptr<UIImageView> avatarView();
// Makes the view take taps and run `action` on each.
void onTap(const std::shared_ptr<UIView>& view, std::function<void()> action);
// A moment (seconds since 1970) in "Asia/Shanghai" with a 24-hour pattern.
std::string shanghaiTime(long long seconds, const char* pattern);
// Whether the reply's "status" is 1; otherwise the screen shows "no_status_code_error" (no
// status) or the reply's "msg" in its text HUD.
bool accepted(QMCommonViewController& screen, const Json& reply);
// A failed request: the screen's text HUD with "network_error".
void showRequestFailure(QMCommonViewController& screen);

}  // namespace QMContributionTexts
