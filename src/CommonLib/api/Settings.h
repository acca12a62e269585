#pragma once
// The palette of the call screens: the skin colour and the colours made from it, the answer and
// hang-up colours, text colours and the primary text font. Values made once live for the process.
#include "platform/graphics/UIColor.h"

#include <memory>
#include <vector>

class UIFont;

class Settings {
public:
    // Always "34495e"; remembered as the current skin colour.
    static UIColor skinColor();
    // Remembers the colour and stores it in the user defaults under "SkinColor" (hexadecimal text).
    static void setSkinColor(const UIColor& colour);
    static std::vector<UIColor> skinColorArray();
    static UIColor highlightedColor(const UIColor& colour);   // alpha 0.26
    static UIColor disabledColor(const UIColor& colour);      // alpha 0.54
    static UIColor highlightedSkinColor();
    static UIColor disabledSkinColor();
    static UIColor primaryTextColor();        // black at 0.87
    static UIColor secondaryTextColor();      // black at 0.54
    static UIColor disabledTextColor();       // black at 0.26
    static UIColor whiteDisabledTextColor();  // white at 0.5
    static UIColor dividersColor();           // black at 0.12
    static UIColor callEndColor();            // 252, 60, 64
    static UIColor callAnswerColor();         // 38, 214, 80
    static std::shared_ptr<const UIFont> primaryTextFont();   // system 18
    // The colour with another hue (saturation, brightness and alpha kept).
    static UIColor colorWithHueValue(const UIColor& colour, CGFloat hue);
    static CGFloat hueValueOfColor(const UIColor& colour);
    // The colour at a brightness (hue, saturation and alpha kept).
    static UIColor colorWithBrightnessValue(const UIColor& colour, CGFloat brightness);
    static CGFloat brightnessValueOfColor(const UIColor& colour);
};

inline constexpr const char* SettingsSkinColorChangedNotification = "SettingsSkinColorChangedNotification";
