#pragma once
// The palette of the call screens: the skin colour and the colours made from it.
// Least form: the skin colour and its choices; the statistics panel's issue completes the rest.
#include "platform/graphics/UIColor.h"

#include <vector>

class Settings {
public:
    // Always "34495e"; remembered as the current skin colour.
    static UIColor skinColor();
    // Remembers the colour and stores it in the user defaults under "SkinColor" (hexadecimal text).
    static void setSkinColor(const UIColor& colour);
    static std::vector<UIColor> skinColorArray();
    // The colour at a brightness (hue and saturation kept).
    static UIColor colorWithBrightnessValue(const UIColor& colour, CGFloat brightness);
};

inline constexpr const char* SettingsSkinColorChangedNotification = "SettingsSkinColorChangedNotification";
