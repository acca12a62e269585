#pragma once
// Application-frame sizes, versions, a readable device name and a colour from hex text.
#include "platform/graphics/UIColor.h"

#include <string>

class QMUtils {
public:
    // The main screen's application frame (the screen less the status bar), truncated.
    static int GetScreeWidth();
    static int GetScreeHeight();
    // The application frame's height less the 44-point navigation bar.
    static int getContentViewHeight();
    static std::string systemVersion();
    static std::string appVersion();
    // A readable name for the machine's model identifier ("iPhone6,1" -> "iPhone 5s (GSM)").
    static std::string devicePlatform();
    static std::string devicePlatform(const std::string& machine);
    // Six hexadecimal digits (after trimming, "0X" and "#"); anything else gives the clear colour.
    static UIColor colorWithHexString(const std::string& text);
};
